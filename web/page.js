// The page's side of the web build, run before the game's own JavaScript (emcc --pre-js): the
// options from the page's address, the loading bar, the save kept in the browser's storage, and
// what a scripted run reports to the web test (window.skyvolleyResult).

(function setUpPage() {
  const kSaveRoot = "/save";  // the browser's storage (IndexedDB) is mounted here
  const kRunDir = "/run";     // a scripted run's script and events, in memory only
  const query = new URLSearchParams(location.search);
  const printed = [];
  const canvas = document.getElementById("canvas");
  const notice = (text) => {
    const box = document.getElementById("notice");
    if (box) {
      box.textContent = text;
      box.style.display = "block";
    }
  };

  // Only these options come from the address, each checked for its form; CLI11 checks the rest.
  const args = ["--content", "/content", "--data-dir", kSaveRoot + "/skyvolley"];
  const count = (name) => (/^[0-9]{1,19}$/.test(query.get(name) || "") ? query.get(name) : null);
  if (count("seed")) args.push("--seed", count("seed"));
  if (count("frames")) args.push("--frames", count("frames"));
  if (count("max-seconds")) args.push("--max-seconds", count("max-seconds"));
  if (/^[a-z-]{1,32}$/.test(query.get("bot") || "")) args.push("--bot", query.get("bot"));
  // shot=FRAME saves what that frame shows (the web test compares it with the desktop's); the
  // file's name is the page's own, in memory, read back through skyvolleyPicture(FRAME).
  const shots = query.getAll("shot").filter((frame) => /^[1-9][0-9]{0,8}$/.test(frame));
  for (const frame of shots.slice(0, 8)) {
    args.push("--screenshot", frame + ":" + kRunDir + "/shot-" + frame + ".png");
  }
  // A script is a file next to the page, named plainly (no folders, no other host).
  const scriptName = query.get("script");
  const script = /^[A-Za-z0-9_-][A-Za-z0-9_.-]{0,63}\.json$/.test(scriptName || "") ? scriptName : null;
  const scripted = script !== null || query.has("bot");
  if (script) args.push("--script", kRunDir + "/script.json");
  // events=1 records the events of a played page too (the web test's touch check).
  if (scripted || query.get("events") === "1") args.push("--events", kRunDir + "/events.jsonl");
  if (scripted) {
    // The size a headless desktop run has, so both lay the field out alike.
    canvas.style.width = "540px";
    canvas.style.height = "960px";
  }

  const times = { start: performance.now(), firstFrame: null, frames: [] };
  window.skyvolleyTimes = times;

  const save = {
    mounted: false,
    changed: false,
    writing: false,
    again: false,
    refused: null,  // why the browser's storage cannot be used, when it cannot
    refuse(why) {
      if (save.refused) return;
      save.refused = why;
      notice("This browser does not keep the game's progress (" + why + "): it plays, but " +
             "forgets cash and choices when the page closes.");
    },
    // Writes the folder to IndexedDB; one write at a time, a change meanwhile writes again.
    write() {
      if (!save.mounted || save.refused) return;
      if (save.writing) {
        save.again = true;
        return;
      }
      save.writing = true;
      save.changed = false;
      FS.syncfs(false, (error) => {
        save.writing = false;
        if (error) save.refuse("storage full or refused");
        if (save.again) {
          save.again = false;
          save.write();
        }
      });
    },
    saveIfChanged() {
      if (save.changed) save.write();
    },
  };
  Module.skyvolleySave = save;

  // Marks the save as changed whenever a file under the save folder is written or removed.
  const watch = (name, pathOf) => {
    const original = FS[name];
    FS[name] = function () {
      const path = pathOf.apply(null, arguments);
      if (typeof path === "string" && path.startsWith(kSaveRoot + "/")) save.changed = true;
      return original.apply(this, arguments);
    };
  };

  Module.arguments = args;
  Module.canvas = canvas;
  Module.print = (line) => {
    printed.push(line);
    console.log(line);
  };
  Module.printErr = (line) => console.warn(line);
  Module.setStatus = (text) => {
    const status = document.getElementById("status");
    const fill = document.getElementById("fill");
    const progress = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || "");
    if (fill && progress) fill.style.width = (100 * progress[1] / progress[2]).toFixed(1) + "%";
    if (status && text) status.textContent = text.replace(/\(.*\)/, "").trim() || "Loading…";
  };
  Module.preRun = Module.preRun || [];
  Module.preRun.push(() => {
    FS.mkdir(kRunDir);
    FS.mkdir(kSaveRoot);
    watch("write", (stream) => stream && stream.path);
    watch("truncate", (path) => path);
    watch("ftruncate", (fd) => (FS.getStream(fd) || {}).path);
    watch("unlink", (path) => path);
    watch("rename", (from) => from);
    try {
      if (typeof indexedDB === "undefined") throw new Error("no IndexedDB");
      FS.mount(IDBFS, {}, kSaveRoot);
      save.mounted = true;
      addRunDependency("skyvolley-save");
      FS.syncfs(true, (error) => {
        if (error) save.refuse("storage refused");
        removeRunDependency("skyvolley-save");
      });
    } catch (error) {
      save.refuse("no storage");
    }
    if (script) {
      addRunDependency("skyvolley-script");
      fetch(script)
        .then((response) => (response.ok ? response.text() : Promise.reject(response.status)))
        .then((text) => FS.writeFile(kRunDir + "/script.json", text))
        .catch((error) => console.warn("script " + script + ": " + error))
        .finally(() => removeRunDependency("skyvolley-script"));
    }
  });

  // Written out when the page goes away or into the background, whatever was pending.
  const flush = () => save.write();
  addEventListener("pagehide", flush);
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "hidden") flush();
  });
  // No long-press menu on the game.
  addEventListener("contextmenu", (event) => event.preventDefault());

  Module.skyvolleyStarted = () => {
    times.firstFrame = performance.now() - times.start;
    const loading = document.getElementById("loading");
    if (loading) loading.style.display = "none";
    canvas.focus();
  };
  Module.skyvolleyFrame = (milliseconds) => {
    if (times.frames.length < 100000) times.frames.push(milliseconds);
  };
  // What the run has written to its events file so far ("" without one).
  const readEvents = () => {
    try {
      return FS.readFile(kRunDir + "/events.jsonl", { encoding: "utf8" });
    } catch (error) {
      return "";
    }
  };
  window.skyvolleyEvents = readEvents;
  // The picture a shot=FRAME saved, as base64 PNG (null before the frame or without it).
  window.skyvolleyPicture = (frame) => {
    try {
      const bytes = FS.readFile(kRunDir + "/shot-" + frame + ".png");
      let text = "";
      for (let i = 0; i < bytes.length; i += 0x8000) {
        text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      }
      return btoa(text);
    } catch (error) {
      return null;
    }
  };
  Module.skyvolleyExited = (status) => {
    const events = readEvents();
    window.skyvolleyResult = { status, printed, events, saveRefused: save.refused };
  };
})();
