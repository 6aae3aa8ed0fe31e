// Compares two pictures of the same frame (the web build's and the desktop's) within a
// tolerance: a pixel differs when any of its channels (R, G, B, A) is more than `channel` apart,
// and the pictures match when at most `share` of their pixels differ. Two renderers never round
// alike (software WebGL against Mesa, their texture filtering and blending), so a few levels on
// edges are expected; a moved or missing element is not.
//
//   node tests/web/picture-compare.mjs WEB.png DESKTOP.png --channel 16 --share 0.002 \
//       [--diff DIFF.png] [--pair PAIR.png]
//
// prints what it measured and exits 0 when they match, 1 when not (the diff picture then shows
// the differing pixels in red over a dimmed copy of the first, framed in yellow), 2 when a file
// cannot be read.
import { readFileSync, writeFileSync } from "node:fs";
import { fileURLToPath } from "node:url";

import { decodePng, encodePng } from "./png.mjs";

// The largest channel difference of pixel i.
function pixelDifference(a, b, i) {
  let largest = 0;
  for (let c = i * 4; c < i * 4 + 4; c++) {
    largest = Math.max(largest, Math.abs(a.data[c] - b.data[c]));
  }
  return largest;
}

// What differs between a and b: the pixels beyond the channel tolerance, their share and the
// box round them, the largest difference, and whether that is within `share`.
export function comparePictures(a, b, { channel, share }) {
  if (a.width !== b.width || a.height !== b.height) {
    const why = `sizes differ: ${a.width} x ${a.height} and ${b.width} x ${b.height}`;
    return { matches: false, why };
  }
  let beyond = 0;
  let largest = 0;
  const box = { left: a.width, top: a.height, right: -1, bottom: -1 };
  for (let y = 0; y < a.height; y++) {
    for (let x = 0; x < a.width; x++) {
      const difference = pixelDifference(a, b, y * a.width + x);
      largest = Math.max(largest, difference);
      if (difference > channel) {
        beyond++;
        box.left = Math.min(box.left, x);
        box.top = Math.min(box.top, y);
        box.right = Math.max(box.right, x);
        box.bottom = Math.max(box.bottom, y);
      }
    }
  }
  const measured = beyond / (a.width * a.height);
  const result = { matches: measured <= share, beyond, share: measured, largest };
  if (beyond > 0) result.box = box;
  if (!result.matches) {
    result.why = `${beyond} pixels (${(100 * measured).toFixed(3)} %, at most ` +
                 `${(100 * share).toFixed(3)} % allowed) differ by more than ${channel} in a ` +
                 `channel, within x ${box.left}..${box.right}, y ${box.top}..${box.bottom}; ` +
                 `largest difference ${largest}`;
  }
  return result;
}

// The pixels of a beyond the channel tolerance in red, the others a dimmed grey copy of a; a
// yellow frame two pixels outside `box` (comparePictures' box) finds a few lone red pixels.
export function differencePicture(a, b, channel, box) {
  const data = new Uint8Array(a.data.length);
  for (let i = 0; i < a.width * a.height; i++) {
    const grey = (a.data[i * 4] * 0.3 + a.data[i * 4 + 1] * 0.59 + a.data[i * 4 + 2] * 0.11) * 0.35;
    const red = pixelDifference(a, b, i) > channel;
    data.set(red ? [255, 0, 0, 255] : [grey, grey, grey, 255], i * 4);
  }
  if (box) {
    const [left, top, right, bottom] = [box.left - 2, box.top - 2, box.right + 2, box.bottom + 2];
    const mark = (x, y) => {
      if (x < 0 || y < 0 || x >= a.width || y >= a.height) return;
      data.set([255, 220, 0, 255], (y * a.width + x) * 4);
    };
    for (let x = left; x <= right; x++) [top, bottom].forEach((y) => mark(x, y));
    for (let y = top; y <= bottom; y++) [left, right].forEach((x) => mark(x, y));
  }
  return { width: a.width, height: a.height, data };
}

// The pictures next to one another, top-aligned, with a dark gap between.
export function sideBySide(pictures, gap = 12) {
  const width = pictures.reduce((sum, p) => sum + p.width, 0) + gap * (pictures.length - 1);
  const height = Math.max(...pictures.map((p) => p.height));
  const data = new Uint8Array(width * height * 4);
  for (let i = 0; i < width * height; i++) data.set([24, 24, 28, 255], i * 4);
  let left = 0;
  for (const p of pictures) {
    for (let y = 0; y < p.height; y++) {
      data.set(p.data.subarray(y * p.width * 4, (y + 1) * p.width * 4), (y * width + left) * 4);
    }
    left += p.width + gap;
  }
  return { width, height, data };
}

function main(argv) {
  const [first, second, ...rest] = argv;
  const option = (name) => {
    const at = rest.indexOf(name);
    return at >= 0 ? rest[at + 1] : undefined;
  };
  const channel = Number(option("--channel"));
  const share = Number(option("--share"));
  if (!first || !second || !(channel >= 0 && channel <= 255) || !(share >= 0 && share <= 1)) {
    console.error("usage: picture-compare.mjs A.png B.png --channel 0..255 --share 0..1 " +
                  "[--diff DIFF.png] [--pair PAIR.png]");
    return 2;
  }
  let a, b;
  try {
    a = decodePng(readFileSync(first));
  } catch (error) {
    console.error(`picture-compare: ${first}: ${error.message}`);
    return 2;
  }
  try {
    b = decodePng(readFileSync(second));
  } catch (error) {
    console.error(`picture-compare: ${second}: ${error.message}`);
    return 2;
  }
  const result = comparePictures(a, b, { channel, share });
  if (option("--pair") && !result.why?.startsWith("sizes")) {
    writeFileSync(option("--pair"), encodePng(sideBySide([a, b])));
  }
  if (result.matches) {
    console.log(`${first} matches ${second}: ${result.beyond} pixels ` +
                `(${(100 * result.share).toFixed(3)} %) differ by more than ${channel}, ` +
                `largest difference ${result.largest}`);
    return 0;
  }
  let where = "";
  if (option("--diff") && result.box) {
    writeFileSync(option("--diff"), encodePng(differencePicture(a, b, channel, result.box)));
    where = `; the differing pixels are red in ${option("--diff")}`;
  }
  console.log(`${first} does not match ${second}: ${result.why}${where}`);
  return 1;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  process.exitCode = main(process.argv.slice(2));
}
