// Checks what tests/web/drive.mjs saw of the page's full-screen button (OUT_DIR/result.json):
//
//   node tests/web/check-full-screen.mjs OUT_DIR
//
// prints a line a check and exits 1 when one fails.
import { readFileSync } from "node:fs";

const result = JSON.parse(readFileSync(`${process.argv[2]}/result.json`, "utf8"));
let failed = 0;
const check = (ok, what) => {
  console.log(`web-test: ${ok ? "ok  " : "FAIL"} ${what}`);
  if (!ok) failed++;
};

// Where the button may be: outside the 540 x 960 field, or in its bottom right corner, below
// and right of every control the game draws there (the store's Back button ends at y 905 left
// of x 373, the upgrade panel's price buttons at y 880).
const clear = ([topLeft, bottomRight]) =>
  bottomRight.x <= 0 || topLeft.x >= 540 || bottomRight.y <= 0 || topLeft.y >= 960 ||
  (topLeft.x >= 460 && topLeft.y >= 880);

for (const [name, seen] of Object.entries(result.fullScreen)) {
  const [width, height] = seen.window;
  const [left, top, right, bottom] = seen.before.box;
  const inField = seen.inField.map(({ x, y }) => `${x.toFixed(0)}, ${y.toFixed(0)}`).join(" to ");
  check(seen.before.shown && !seen.before.full && left >= 0 && top >= 0 && right <= width &&
        bottom <= height && right - left >= 44 && bottom - top >= 44,
        `${name} (${width} x ${height}): a full-screen button of at least 44 x 44 in the window`);
  check(clear(seen.inField), `${name}: it is clear of the field's controls (at ${inField})`);
  check(seen.tapped?.full && !seen.tapped.shown,
        `${name}: a finger's tap puts the page in full screen and hides the button`);
  check(seen.after && !seen.after.full && seen.after.shown,
        `${name}: leaving full screen brings the button back`);
}
check(!result.installedButton.shown, "opened from the home screen, the page shows no such button");
check(!result.refused.button.shown, "without the Fullscreen API, the page shows no such button");
process.exit(failed ? 1 : 0);
