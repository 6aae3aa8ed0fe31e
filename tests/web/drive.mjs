// Drives the web build in Debian's headless chromium through chromedriver's WebDriver protocol
// (plain HTTP, no browser download, no npm package) for scripts/web-test.
//
//   node drive.mjs DRIVER_URL PAGE_URL OUT_DIR [--views]
//
// 1. A phone's window (500 x 844, chromium opens none narrower, at 3 device pixels a point):
//    a picture of the menu; a finger taps More apps (a new tab is asked for), then Play at its
//    place in the letterboxed field; the page hidden and shown again pauses the run; a finger
//    taps the full-screen button (headless chromium goes full screen), the page leaves full
//    screen again.
// 2. A 540 x 960 window: the time to the first frame; a picture of the menu.
// 3. The scripted run (RUNS[0]) to its end: its summary line and its events, the pictures of the
//    menu and of the game over.
// 4. The same run after a reload: the cash the first one earned is still there.
// 5. A bot's run (RUNS[2]): its summary and events, the game's own work per frame, a picture
//    taken during the run (of the page) and one of frame 640 (of the drawn frame).
// 6. Offline (the network cut off): a reload plays from what the service worker kept.
// 7. Opened from the home screen (installed): no full-screen button.
// 8. Storage refused (IndexedDB fails to open, as in some private modes) and no Fullscreen API:
//    the page says so, shows no full-screen button, and the scripted run still plays to its end.
// The runs' options are the desktop's (scripts/web-test plays the same three in one data
// folder). --views does the same in a landscape phone's window (844 x 390 at 3) and a desktop
// browser's (1280 x 800), with their pictures. Writes
// OUT_DIR/result.json and the pictures; the shell script compares.
import { writeFileSync } from "node:fs";

const [driverUrl, pageUrl, outDir, views] = process.argv.slice(2);
const kRuns = ["?seed=7&script=run.json&frames=600", "?seed=7&script=run.json&frames=600",
               "?seed=7&bot=greedy&max-seconds=120"];
// The frames of each run whose pictures the page saves as the desktop's --screenshot does (read
// back from the drawn frame, not a picture of the page), written as web-shot-NAME.png;
// scripts/web-test takes the desktop's pictures of the same frames.
const kPictures = [[{ frame: 230, name: "menu" }, { frame: 590, name: "game-over" }], [],
                   [{ frame: 640, name: "run" }]];

async function call(method, path, body) {
  const response = await fetch(driverUrl + path, {
    method,
    headers: { "Content-Type": "application/json" },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  const reply = await response.json();
  if (!response.ok) throw new Error(`${method} ${path}: ${JSON.stringify(reply.value)}`);
  return reply.value;
}

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// A browser whose page is width x height CSS pixels (the headless window keeps about 143 px
// for itself) at `scale` device pixels a point, with helpers bound to its session.
async function open(width, height, scale) {
  const args = [`--window-size=${width},${height + 143}`, `--force-device-scale-factor=${scale}`,
                "--headless=new", "--hide-scrollbars", "--enable-unsafe-swiftshader"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const session = await call("POST", "/session", {
    capabilities: { alwaysMatch: { browserName: "chrome", "goog:chromeOptions": {
      binary: "/usr/bin/chromium", args } } },
  });
  const id = session.sessionId;
  const browser = {
    go: (url) => call("POST", `/session/${id}/url`, { url }),
    run: (script) => call("POST", `/session/${id}/execute/sync`, { script, args: [] }),
    cdp: (cmd, params) => call("POST", `/session/${id}/goog/cdp/execute`, { cmd, params }),
    actions: (actions) => call("POST", `/session/${id}/actions`, { actions }),
    close: () => call("DELETE", `/session/${id}`).catch(() => {}),
    picture: async (file) => writeFileSync(`${outDir}/${file}`,
      Buffer.from(await call("GET", `/session/${id}/screenshot`), "base64")),
    waitFor: async (what, script, seconds) => {
      for (const end = Date.now() + seconds * 1000; Date.now() < end; await sleep(100)) {
        const value = await browser.run(script);
        if (value !== null && value !== undefined && value !== false) return value;
      }
      throw new Error(`the page did not get to ${what} within ${seconds} s`);
    },
  };
  return browser;
}

const firstFrame = "return window.skyvolleyTimes && window.skyvolleyTimes.firstFrame";
const runEnd = "return window.skyvolleyResult";

// The full-screen button as it is now: shown or not, the page full screen or not, its box.
const kButton = `const button = document.getElementById("fullscreen");
  const box = button.getBoundingClientRect();
  return { shown: !button.hidden && box.width > 0, full: !!document.fullscreenElement,
           box: [box.left, box.top, box.right, box.bottom] };`;

// A finger taps the full-screen button, then the page leaves full screen (as Escape or the
// system's back gesture make it): the button's state before, after the tap and after leaving.
async function tryFullScreen(browser) {
  const settled = async (wanted) => {
    for (const end = Date.now() + 5000; ; await sleep(100)) {
      const state = await browser.run(kButton);
      if (wanted(state) || Date.now() > end) return state;
    }
  };
  const before = await browser.run(kButton);
  if (!before.shown) return { before };
  const [left, top, right, bottom] = before.box;
  await browser.actions([{ type: "pointer", id: "finger", parameters: { pointerType: "touch" },
    actions: [{ type: "pointerMove", x: Math.round((left + right) / 2),
                y: Math.round((top + bottom) / 2) },
              { type: "pointerDown", button: 0 }, { type: "pause", duration: 80 },
              { type: "pointerUp", button: 0 }] }]);
  // The page's fullscreenchange handler hides the button a moment after the page is full screen.
  const tapped = await settled((state) => state.full && !state.shown);
  await browser.run("return document.exitFullscreen().catch(() => {})");
  const after = await settled((state) => !state.full && state.shown);
  return { before, tapped, after };
}

// The menu in a window of that size, saved as `file`; then a finger taps Play and drags, the
// page is hidden and shown, and a finger tries the full-screen button. Returns the events the
// page wrote meanwhile and what the button did, with its box in the field's 540 x 960 frame;
// what More apps asked window.open for goes into `opened`.
async function view(file, width, height, scale, opened) {
  const browser = await open(width, height, scale);
  try {
    await browser.go(pageUrl + "?events=1");
    await browser.waitFor("its first frame", firstFrame, 60);
    await sleep(6000);  // the boot card, then the menu
    await browser.picture(file);
    // The 9:16 field, as large as fits and centred; (x, y) in its 540 x 960 frame.
    const fieldWidth = Math.min(width, (height * 9) / 16);
    const fieldHeight = (fieldWidth * 16) / 9;
    const at = (x, y) => ({ x: Math.round((width - fieldWidth) / 2 + (x / 540) * fieldWidth),
                            y: Math.round((height - fieldHeight) / 2 + (y / 960) * fieldHeight) });
    const tap = (x, y) => browser.actions([{ type: "pointer", id: "finger",
      parameters: { pointerType: "touch" }, actions: [{ type: "pointerMove", ...at(x, y) },
        { type: "pointerDown", button: 0 }, { type: "pause", duration: 80 },
        { type: "pointerUp", button: 0 }] }]);
    // More apps: the page is asked for a new tab (recorded here, so nothing leaves the machine).
    await browser.run("window.open = (...args) => { window.skyvolleyOpened = args; return null; }");
    await tap(270, 672);
    await sleep(500);
    opened.push(await browser.run("return window.skyvolleyOpened || null"));
    const steps = [{ type: "pointerMove", ...at(270, 572) }, { type: "pointerDown", button: 0 },
                   { type: "pause", duration: 80 }, { type: "pointerUp", button: 0 },
                   { type: "pause", duration: 1000 }, { type: "pointerMove", ...at(270, 800) },
                   { type: "pointerDown", button: 0 },
                   { type: "pointerMove", duration: 500, ...at(120, 800) },
                   { type: "pointerUp", button: 0 }];
    await browser.actions([{ type: "pointer", id: "finger", parameters: { pointerType: "touch" },
                             actions: steps }]);
    await sleep(500);
    // The page hidden and shown again (as the browser tells it when the tab changes).
    const visibility = (hidden) => browser.run(`
      Object.defineProperty(document, "hidden", { value: ${hidden}, configurable: true });
      Object.defineProperty(document, "visibilityState",
                            { value: "${hidden ? "hidden" : "visible"}", configurable: true });
      document.dispatchEvent(new Event("visibilitychange"));`);
    await visibility(true);
    await visibility(false);
    await sleep(500);
    const events = await browser.run("return window.skyvolleyEvents()");
    const fullScreen = await tryFullScreen(browser);
    const [left, top, right, bottom] = fullScreen.before.box;
    const field = (x, y) => ({ x: ((x - (width - fieldWidth) / 2) * 540) / fieldWidth,
                               y: ((y - (height - fieldHeight) / 2) * 960) / fieldHeight });
    fullScreen.inField = [field(left, top), field(right, bottom)];
    fullScreen.window = [width, height];
    return { events, fullScreen };
  } finally {
    await browser.close();
  }
}

async function main() {
  const result = {};
  // 1. A phone.
  result.opened = [];
  const phone = await view("web-phone.png", 500, 844, 3, result.opened);
  result.touchEvents = phone.events;
  result.fullScreen = { phone: phone.fullScreen };
  if (views === "--views") {
    result.fullScreen.landscape = (await view("web-landscape.png", 844, 390, 3, [])).fullScreen;
    result.fullScreen.desktop = (await view("web-desktop.png", 1280, 800, 1, [])).fullScreen;
  }

  const browser = await open(540, 960, 1);
  try {
    // 2. The menu.
    await browser.go(pageUrl);
    result.firstFrameMs = await browser.waitFor("its first frame", firstFrame, 60);
    result.transferred = await browser.run(`return performance.getEntriesByType("resource")
      .map((e) => ({ name: e.name.split("/").pop(), bytes: e.transferSize }));`);
    await sleep(5000);  // the boot card, then the menu
    await browser.picture("web-menu.png");

    // 3, 4, 5. The runs, one page load each, in one browser profile (one save).
    result.runs = [];
    for (const [index, options] of kRuns.entries()) {
      const shots = kPictures[index].map((p) => `&shot=${p.frame}`).join("");
      await browser.go(pageUrl + options + shots);
      const bot = options.includes("bot=");
      if (bot) {
        await browser.waitFor("frame 700 of the run",
                              "return window.skyvolleyTimes.frames.length > 700", 120);
        await browser.picture("web-run.png");
      }
      result.runs.push(await browser.waitFor(`the end of run ${index + 1}`, runEnd, 300));
      for (const { frame, name } of kPictures[index]) {
        const picture = await browser.run(`return window.skyvolleyPicture(${frame})`);
        if (picture === null) throw new Error(`run ${index + 1} saved no frame ${frame} picture`);
        writeFileSync(`${outDir}/web-shot-${name}.png`, Buffer.from(picture, "base64"));
      }
      if (bot) {
        const frames = await browser.run("return window.skyvolleyTimes.frames");
        const sorted = frames.slice(300).sort((a, b) => a - b);
        const seconds = await browser.run(
          "return (performance.now() - window.skyvolleyTimes.start) / 1000");
        result.frameMs = { median: sorted[Math.floor(sorted.length / 2)],
                           p95: sorted[Math.floor(sorted.length * 0.95)],
                           max: sorted[sorted.length - 1], frames: frames.length, seconds };
      }
      await sleep(500);  // the last write into IndexedDB finishes before the page goes
    }

    // 6. Offline.
    const network = (offline) => browser.cdp("Network.emulateNetworkConditions",
      { offline, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    await browser.cdp("Network.enable", {});
    await network(true);
    await browser.go(pageUrl);
    result.offlineFirstFrameMs = await browser.waitFor("its first frame offline", firstFrame, 60);
    result.offlineWorker = await browser.run("return !!navigator.serviceWorker.controller");
    await network(false);

    // 7. Opened from the home screen: the page is in a window of its own (headless chromium
    //    cannot emulate the display mode, so matchMedia answers as an installed page's would).
    await browser.cdp("Page.enable", {});
    const installed = await browser.cdp("Page.addScriptToEvaluateOnNewDocument", { source: `
      const media = window.matchMedia;
      window.matchMedia = (query) => (/display-mode/.test(query)
        ? { matches: true, media: query, addEventListener() {} } : media.call(window, query));` });
    await browser.go(pageUrl);
    await browser.waitFor("its first frame when installed", firstFrame, 60);
    result.installedButton = await browser.run(kButton);
    await browser.cdp("Page.removeScriptToEvaluateOnNewDocument", installed);

    // 8. Storage refused in a browser without the Fullscreen API (as an iPhone's in private
    //    mode): every IndexedDB open fails as a browser that refuses storage fails it.
    await browser.cdp("Page.addScriptToEvaluateOnNewDocument", { source: `
      delete Element.prototype.requestFullscreen;
      delete Element.prototype.webkitRequestFullscreen;
      indexedDB.open = function () {
        const request = { error: new DOMException("storage refused", "UnknownError") };
        setTimeout(() => request.onerror && request.onerror.call(request, { preventDefault() {} }));
        return request;
      };` });
    await browser.go(pageUrl + kRuns[0]);
    result.refused = await browser.waitFor("the end of the run without storage", runEnd, 300);
    result.refused.notice = await browser.run(`const box = document.getElementById("notice");
      return box.style.display === "block" ? box.textContent : "";`);
    result.refused.button = await browser.run(kButton);
  } finally {
    await browser.close();
  }
  writeFileSync(`${outDir}/result.json`, JSON.stringify(result, null, 1));
}

main().catch((error) => {
  console.error(`web-test: ${error.message}`);
  process.exit(1);
});
