// PNG files to RGBA pixels and back, with node's own zlib (no npm package), for the web test's
// picture comparison. Reads what the game's screenshots are (8-bit RGB or RGBA, not interlaced,
// any row filters); writes RGBA with no row filter.
//
//   const picture = decodePng(readFileSync("menu.png"));  // { width, height, data }
//   writeFileSync("copy.png", encodePng(picture));
//
// A file it cannot read throws an Error naming the part and the value that stopped it.
import { crc32, deflateSync, inflateSync } from "node:zlib";

const kSignature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
const kChannels = { 2: 3, 6: 4 };  // colour type → samples a pixel: RGB, RGBA

function chunks(file) {
  if (file.length < kSignature.length || !file.subarray(0, 8).equals(kSignature)) {
    throw new Error("not a PNG file (no PNG signature)");
  }
  const found = [];
  for (let at = 8; at < file.length;) {
    if (at + 12 > file.length) throw new Error(`chunk at byte ${at}: cut short`);
    const length = file.readUInt32BE(at);
    const type = file.toString("latin1", at + 4, at + 8);
    if (at + 12 + length > file.length) {
      throw new Error(`chunk ${type} at byte ${at}: ${length} bytes long, past the end`);
    }
    const data = file.subarray(at + 8, at + 8 + length);
    const stored = file.readUInt32BE(at + 8 + length);
    const computed = crc32(file.subarray(at + 4, at + 8 + length));
    if (stored !== computed) throw new Error(`chunk ${type} at byte ${at}: CRC does not match`);
    found.push({ type, data });
    at += 12 + length;
    if (type === "IEND") break;
  }
  return found;
}

function paeth(left, up, upLeft) {
  const p = left + up - upLeft;
  const toLeft = Math.abs(p - left);
  const toUp = Math.abs(p - up);
  const toUpLeft = Math.abs(p - upLeft);
  if (toLeft <= toUp && toLeft <= toUpLeft) return left;
  return toUp <= toUpLeft ? up : upLeft;
}

export function decodePng(file) {
  const all = chunks(Buffer.from(file));
  if (all.length === 0 || all[0].type !== "IHDR" || all[0].data.length !== 13) {
    throw new Error("the first chunk is not a 13-byte IHDR");
  }
  const header = all[0].data;
  const width = header.readUInt32BE(0);
  const height = header.readUInt32BE(4);
  const [depth, colour, , , interlace] = header.subarray(8, 13);
  if (width === 0 || height === 0 || width * height > 1 << 26) {
    throw new Error(`IHDR: size ${width} x ${height} is outside 1 .. 2^26 pixels`);
  }
  if (depth !== 8) throw new Error(`IHDR: bit depth ${depth} (only 8 is read)`);
  const channels = kChannels[colour];
  if (!channels) throw new Error(`IHDR: colour type ${colour} (only 2, RGB, and 6, RGBA)`);
  if (interlace !== 0) throw new Error(`IHDR: interlace method ${interlace} (only 0 is read)`);

  const stride = width * channels;
  const compressed = Buffer.concat(all.filter((c) => c.type === "IDAT").map((c) => c.data));
  const packed = inflateSync(compressed);
  if (packed.length !== height * (stride + 1)) {
    throw new Error(`IDAT: ${packed.length} bytes of rows, ${height * (stride + 1)} expected`);
  }
  const samples = new Uint8Array(height * stride);
  for (let y = 0; y < height; y++) {
    const filter = packed[y * (stride + 1)];
    const row = packed.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const out = y * stride;
    for (let x = 0; x < stride; x++) {
      const left = x >= channels ? samples[out + x - channels] : 0;
      const up = y > 0 ? samples[out - stride + x] : 0;
      const upLeft = x >= channels && y > 0 ? samples[out - stride + x - channels] : 0;
      let predicted;
      switch (filter) {
        case 0: predicted = 0; break;
        case 1: predicted = left; break;
        case 2: predicted = up; break;
        case 3: predicted = (left + up) >> 1; break;
        case 4: predicted = paeth(left, up, upLeft); break;
        default: throw new Error(`IDAT: row ${y} has filter type ${filter} (0 to 4 exist)`);
      }
      samples[out + x] = (row[x] + predicted) & 0xff;
    }
  }

  if (channels === 4) return { width, height, data: samples };
  const data = new Uint8Array(width * height * 4).fill(255);
  for (let i = 0; i < width * height; i++) data.set(samples.subarray(i * 3, i * 3 + 3), i * 4);
  return { width, height, data };
}

function chunk(type, data) {
  const body = Buffer.concat([Buffer.from(type, "latin1"), data]);
  const length = Buffer.alloc(4);
  length.writeUInt32BE(data.length);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(body));
  return Buffer.concat([length, body, crc]);
}

export function encodePng({ width, height, data }) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header.set([8, 6, 0, 0, 0], 8);  // 8-bit RGBA, deflate, no interlace
  const rows = Buffer.alloc(height * (width * 4 + 1));
  for (let y = 0; y < height; y++) {
    rows.set(data.subarray(y * width * 4, (y + 1) * width * 4), y * (width * 4 + 1) + 1);
  }
  return Buffer.concat([kSignature, chunk("IHDR", header), chunk("IDAT", deflateSync(rows)),
                        chunk("IEND", Buffer.alloc(0))]);
}
