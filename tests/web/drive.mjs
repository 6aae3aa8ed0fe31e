// Drives the web build in Debian's headless chromium through chromedriver's WebDriver protocol
// (plain HTTP, no browser download, no npm package) for scripts/web-test.
//
//   node drive.mjs DRIVER_URL PAGE_URL OUT_DIR
//
// 1. The page with no options: the time to its first frame; a picture of the menu.
// 2. The scripted run (run.json, seed 7) to its end: its summary line, its events, the game's
//    own work per frame, a picture taken during the run.
// 3. The same run after a reload: the cash the first one earned is still there.
// Writes OUT_DIR/result.json and the pictures; the shell script compares with the desktop.
import { writeFileSync } from "node:fs";

const [driverUrl, pageUrl, outDir] = process.argv.slice(2);
const kRun = "?seed=7&script=run.json&frames=2400";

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

async function main() {
  const args = ["--headless=new", "--window-size=540,960", "--hide-scrollbars",
                "--enable-unsafe-swiftshader", "--autoplay-policy=no-user-gesture-required"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const session = await call("POST", "/session", {
    capabilities: { alwaysMatch: { browserName: "chrome", "goog:chromeOptions": {
      binary: "/usr/bin/chromium", args } } },
  });
  const id = session.sessionId;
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

    // 2. The scripted run.
    await call("POST", `/session/${id}/url`, { url: pageUrl + kRun });
    await waitFor("frame 900 of the run", "return window.skyvolleyTimes && window.skyvolleyTimes.frames.length > 900", 120);
    await picture("web-run.png");
    result.first = await waitFor("the end of the run", "return window.skyvolleyResult", 300);
    const frames = await run("return window.skyvolleyTimes.frames");
    const sorted = frames.slice(300).sort((a, b) => a - b);
    result.frameMs = { median: sorted[Math.floor(sorted.length / 2)],
                       p95: sorted[Math.floor(sorted.length * 0.95)], frames: frames.length };
    result.elapsedMs = await run("return performance.now() - window.skyvolleyTimes.start");

    // 3. A reload keeps the save.
    await sleep(1000);  // the last write into IndexedDB finishes
    await call("POST", `/session/${id}/url`, { url: pageUrl + kRun + "&again=1" });
    result.second = await waitFor("the end of the second run", "return window.skyvolleyResult", 300);
  } finally {
    await call("DELETE", `/session/${id}`).catch(() => {});
  }
  writeFileSync(`${outDir}/result.json`, JSON.stringify(result, null, 1));
}

main().catch((error) => {
  console.error(`web-test: ${error.message}`);
  process.exit(1);
});
