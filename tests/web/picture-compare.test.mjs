// The web test's PNG reader and picture comparison, on 5 x 5 pictures in tests/web/pictures/:
//   base.png          written by ImageMagick (RGBA, its own row filters, gAMA, cHRM, bKGD)
//   base-rgb.png      the same pixels as RGB, no alpha
//   base-filters.png  the same pixels, row y filtered with filter type y (none, sub, up, average,
//                     Paeth), the data split over two IDAT chunks
//   near.png          pixel (2, 1) 3 greener
//   far.png           pixel (3, 2) at alpha 100 instead of 255
//
//   node --test tests/web/
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { test } from "node:test";
import { fileURLToPath } from "node:url";
import { crc32 } from "node:zlib";

import { comparePictures } from "./picture-compare.mjs";
import { decodePng, encodePng } from "./png.mjs";

const here = fileURLToPath(new URL(".", import.meta.url));
const file = (name) => readFileSync(join(here, "pictures", name));
const picture = (name) => decodePng(file(name));

// The pixels the fixtures were made from.
function basePixels() {
  const data = [];
  for (let y = 0; y < 5; y++) {
    for (let x = 0; x < 5; x++) {
      data.push((x * 53 + y * 31) % 256, (x * 17 + y * 97 + 40) % 256,
                (x * 89 + y * y * 47 + x * y * 151) % 256, 255);
    }
  }
  return Uint8Array.from(data);
}

test("every encoding of the same pixels reads as those pixels", () => {
  for (const name of ["base.png", "base-rgb.png", "base-filters.png"]) {
    const read = picture(name);
    assert.deepEqual([read.width, read.height], [5, 5], name);
    assert.deepEqual(read.data, basePixels(), name);
  }
  const far = picture("far.png");
  assert.equal(far.data[(2 * 5 + 3) * 4 + 3], 100, "far.png's alpha");
  const written = decodePng(encodePng(far));
  assert.deepEqual(written.data, far.data, "what encodePng writes reads back the same");
});

test("a file that is not a whole PNG is refused with where it stopped", () => {
  const good = file("base-filters.png");
  const badCrc = Buffer.from(good);
  badCrc[45] ^= 0xff;  // a byte of the first IDAT's data (which starts at byte 41)
  const deep = Buffer.from(good);
  deep[24] = 16;  // IHDR's bit depth
  deep.writeUInt32BE(crc32(deep.subarray(12, 29)), 29);  // a valid header that asks for 16 bits
  const cases = [
    [Buffer.from("GIF89a not a png"), /no PNG signature/],
    [good.subarray(0, good.length - 20), /cut short|past the end/],
    [badCrc, /chunk IDAT at byte 33: CRC does not match/],
    [deep, /bit depth 16/],
  ];
  for (const [bytes, message] of cases) assert.throws(() => decodePng(bytes), message);
});

test("identical, within tolerance and beyond it", () => {
  const base = picture("base.png");
  const cases = [
    // other picture, channel, share → matches, pixels beyond, largest difference
    ["base-filters.png", 0, 0, true, 0, 0],
    ["near.png", 3, 0, true, 0, 3],     // 3 apart is within 3
    ["near.png", 2, 0, false, 1, 3],    // and beyond 2
    ["far.png", 16, 0, false, 1, 155],  // an alpha difference counts like a colour's
    ["far.png", 16, 1 / 25, true, 1, 155],     // one pixel in 25 is within a share of 4 %
    ["far.png", 16, 0.999 / 25, false, 1, 155],  // and beyond anything less
  ];
  for (const [other, channel, share, matches, beyond, largest] of cases) {
    const result = comparePictures(base, picture(other), { channel, share });
    const what = `${other} at ${channel} / ${share}`;
    assert.equal(result.matches, matches, what);
    assert.equal(result.beyond, beyond, what);
    assert.equal(result.largest, largest, what);
  }
  const far = comparePictures(base, picture("far.png"), { channel: 16, share: 0 });
  assert.deepEqual(far.box, { left: 3, top: 2, right: 3, bottom: 2 });
  assert.equal(far.why, "1 pixels (4.000 %, at most 0.000 % allowed) differ by more than 16 in a " +
                        "channel, within x 3..3, y 2..2; largest difference 155");
  const small = { width: 4, height: 5, data: new Uint8Array(80) };
  assert.equal(comparePictures(base, small, { channel: 255, share: 1 }).why,
               "sizes differ: 5 x 5 and 4 x 5");
});

test("from the command line: a failure writes the difference picture, a match the pair", () => {
  const dir = mkdtempSync(join(tmpdir(), "picture-compare-"));
  try {
    const compare = (other, ...options) => spawnSync(process.execPath,
      [join(here, "picture-compare.mjs"), join(here, "pictures", "base.png"),
       join(here, "pictures", other), ...options], { encoding: "utf8" });

    const diffFile = join(dir, "diff.png");
    const failed = compare("far.png", "--channel", "16", "--share", "0", "--diff", diffFile);
    assert.equal(failed.status, 1, failed.stderr);
    assert.match(failed.stdout, /does not match .*x 3\.\.3, y 2\.\.2.*red in .*diff\.png/);
    const diff = decodePng(readFileSync(diffFile));
    const at = (x, y) => Array.from(diff.data.subarray((y * 5 + x) * 4, (y * 5 + x) * 4 + 4));
    assert.deepEqual(at(3, 2), [255, 0, 0, 255], "the differing pixel is red");
    assert.deepEqual(at(1, 0), [255, 220, 0, 255], "the frame two pixels outside it is yellow");
    const [r, g, b] = at(2, 2);
    assert.ok(r === g && g === b && r < 128, `a matching pixel is dim grey: ${at(2, 2)}`);

    const pairFile = join(dir, "pair.png");
    const matched = compare("near.png", "--channel", "3", "--share", "0", "--pair", pairFile);
    assert.equal(matched.status, 0, matched.stderr);
    const pair = decodePng(readFileSync(pairFile));
    assert.deepEqual([pair.width, pair.height], [5 + 12 + 5, 5]);

    assert.equal(compare("far.png", "--channel", "300", "--share", "0").status, 2);
    const unreadable = compare("missing.png", "--channel", "1", "--share", "0");
    assert.equal(unreadable.status, 2);
    assert.match(unreadable.stderr, /missing\.png/);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});
