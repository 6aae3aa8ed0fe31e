// Drives the web build in Debian's headless chromium through chromedriver's WebDriver protocol
// (plain HTTP, no browser download, no npm package) for scripts/web-test.
//
//   node drive.mjs DRIVER_URL PAGE_URL OUT_DIR [--views]
//
// 1. The page with no options: the time to its first frame; a picture of the menu.
// 2. The scripted run (RUNS[0]) to its end: its summary line and its events.
// 3. The same run after a reload: the cash the first one earned is still there.
// 4. A bot's run (RUNS[2]): its summary and events, the game's own work per frame, a picture
//    taken during the run.
// 5. Offline (the network cut off): a reload plays from what the service worker kept.
// 6. Storage refused (IndexedDB fails to open, as in some private modes): the page says so and
//    the scripted run still plays to its end.
// Each run's options are the desktop's (scripts/web-test plays the same three in one data
// folder). Writes OUT_DIR/result.json and the pictures; the shell script compares.
// --views adds the menu as a phone shows it (500 x 844 at 3 device pixels a CSS pixel) and as a
// desktop browser does (1280 x 800): web-phone.png, web-desktop.png.
import { writeFileSync } from "node:fs";

const [driverUrl, pageUrl, outDir, views] = process.argv.slice(2);
const kRuns = ["?seed=7&script=run.json&frames=600", "?seed=7&script=run.json&frames=600",
                      "?seed=7&bot=greedy&max-seconds=120"];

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

// A new browser of that window size (the page gets the window less about 143 px of the
// headless browser's own frame) and device scale; its session id.
async function open(width, height, scale) {
  const args = [`--window-size=${width},${height + 143}`, `--force-device-scale-factor=${scale}`,
                "--headless=new", "--hide-scrollbars", "--enable-unsafe-swiftshader"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const session = await call("POST", "/session", {
    capabilities: { alwaysMatch: { browserName: "chrome", "goog:chromeOptions": {
      binary: "/usr/bin/chromium", args } } },
  });
  return session.sessionId;
}

// The menu as a browser of that size shows it, saved as `file`.
async function view(file, width, height, scale) {
  const id = await open(width, height, scale);
  try {
    await call("POST", `/session/${id}/url`, { url: pageUrl });
    await sleep(8000);  // the page, the boot card, then the menu
    const png = await call("GET", `/session/${id}/screenshot`);
    writeFileSync(`${outDir}/${file}`, Buffer.from(png, "base64"));

    // 5. Offline.
    const cdp = (cmd, params) => call("POST", `/session/${id}/goog/cdp/execute`, { cmd, params });
    await cdp("Network.enable", {});
    await cdp("Network.emulateNetworkConditions",
              { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    await call("POST", `/session/${id}/url`, { url: pageUrl });
    result.offlineFirstFrameMs = await waitFor("its first frame offline",
      "return window.skyvolleyTimes && window.skyvolleyTimes.firstFrame", 60);
    await cdp("Network.emulateNetworkConditions",
              { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });

    // 6. Storage refused: every IndexedDB open fails as a browser that refuses storage fails it.
    await cdp("Page.enable", {});
    await cdp("Page.addScriptToEvaluateOnNewDocument", { source: `
      indexedDB.open = function () {
        const request = { error: new DOMException("storage refused", "UnknownError") };
        setTimeout(() => request.onerror && request.onerror.call(request, { preventDefault() {} }));
        return request;
      };` });
    await call("POST", `/session/${id}/url`, { url: pageUrl + kRuns[0] });
    result.refused = await waitFor("the end of the run without storage", "return window.skyvolleyResult", 300);
    result.refused.notice = await run(`const box = document.getElementById("notice");
      return box.style.display === "block" ? box.textContent : "";`);
  } finally {
    await call("DELETE", `/session/${id}`).catch(() => {});
  }
}

async function main() {
  if (views === "--views") {
    await view("web-phone.png", 500, 844, 3);  // chromium opens no narrower window
    await view("web-desktop.png", 1280, 800, 1);
  }
  const id = await open(540, 960, 1);
  const run = (script, ...values) => call("POST", `/session/${id}/execute/sync`, { script, args: values });
  const picture = async (file) =>
    writeFileSync(`${outDir}/${file}`, Buffer.from(await call("GET", `/session/${id}/screenshot`), "base64"));
  const waitFor = async (what, script, seconds) => {
    for (const end = Date.now() + seconds * 1000; Date.now() < end; await sleep(100)) {
      const value = await run(script);
      if (value !== null && value !== undefined && value !== false) return value;
    }
    throw new Error(`the page did not get to ${what} within ${seconds} s`);
  };
  const result = {};
  try {
    // 1. The menu.
    await call("POST", `/session/${id}/url`, { url: pageUrl });
    result.firstFrameMs = await waitFor("its first frame", "return window.skyvolleyTimes && window.skyvolleyTimes.firstFrame", 60);
    result.transferred = await run(`return performance.getEntriesByType("resource")
      .map((e) => ({ name: e.name.split("/").pop(), bytes: e.transferSize }));`);
    await sleep(5000);  // the boot card, then the menu
    await picture("web-menu.png");

    // 2, 3, 4. The runs, one page load each, in one browser profile (one save).
    result.runs = [];
    for (const [index, options] of kRuns.entries()) {
      await call("POST", `/session/${id}/url`, { url: pageUrl + options });
      const bot = options.includes("bot=");
      if (bot) {
        await waitFor("frame 700 of the run", "return window.skyvolleyTimes.frames.length > 700", 120);
        await picture("web-run.png");
      }
      result.runs.push(await waitFor(`the end of run ${index + 1}`, "return window.skyvolleyResult", 300));
      if (bot) {
        const frames = await run("return window.skyvolleyTimes.frames");
        const sorted = frames.slice(300).sort((a, b) => a - b);
        result.frameMs = { median: sorted[Math.floor(sorted.length / 2)],
                           p95: sorted[Math.floor(sorted.length * 0.95)],
                           max: sorted[sorted.length - 1], frames: frames.length,
                           seconds: (await run("return performance.now() - window.skyvolleyTimes.start")) / 1000 };
      }
      await sleep(500);  // the last write into IndexedDB finishes before the page goes
    }

    // 5. Offline.
    const cdp = (cmd, params) => call("POST", `/session/${id}/goog/cdp/execute`, { cmd, params });
    await cdp("Network.enable", {});
    await cdp("Network.emulateNetworkConditions",
              { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    await call("POST", `/session/${id}/url`, { url: pageUrl });
    result.offlineFirstFrameMs = await waitFor("its first frame offline",
      "return window.skyvolleyTimes && window.skyvolleyTimes.firstFrame", 60);
    await cdp("Network.emulateNetworkConditions",
              { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });

    // 6. Storage refused: every IndexedDB open fails as a browser that refuses storage fails it.
    await cdp("Page.enable", {});
    await cdp("Page.addScriptToEvaluateOnNewDocument", { source: `
      indexedDB.open = function () {
        const request = { error: new DOMException("storage refused", "UnknownError") };
        setTimeout(() => request.onerror && request.onerror.call(request, { preventDefault() {} }));
        return request;
      };` });
    await call("POST", `/session/${id}/url`, { url: pageUrl + kRuns[0] });
    result.refused = await waitFor("the end of the run without storage", "return window.skyvolleyResult", 300);
    result.refused.notice = await run(`const box = document.getElementById("notice");
      return box.style.display === "block" ? box.textContent : "";`);
  } finally {
    await call("DELETE", `/session/${id}`).catch(() => {});
  }
  writeFileSync(`${outDir}/result.json`, JSON.stringify(result, null, 1));
}

main().catch((error) => {
  console.error(`web-test: ${error.message}`);
  process.exit(1);
});
