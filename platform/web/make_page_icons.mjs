// Writes the page's icons, icon-192.png and icon-512.png, into the folder
// given as the argument: a PC text screen in small, a double frame around
// the three shades and a cursor, in the PC's colours. Drawn here from
// rectangles, so that no picture file needs to be kept in the sources.
//   node make_page_icons.mjs <folder>
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { deflateSync } from 'node:zlib';

const kBlue = [0x00, 0x00, 0xaa];
const kCyan = [0x55, 0xff, 0xff];
const kYellow = [0xff, 0xff, 0x55];
const kWhite = [0xff, 0xff, 0xff];

// The picture on a grid of 32x32 squares: [colour, x, y, width, height].
function shapes() {
  const frame = [];
  for (const inset of [3, 5]) {
    const length = 32 - 2 * inset;
    frame.push([kCyan, inset, inset, length, 1], [kCyan, inset, 31 - inset, length, 1],
      [kCyan, inset, inset, 1, length], [kCyan, 31 - inset, inset, 1, length]);
  }
  const shades = [];
  // ░ ▒ ▓ side by side, as dots on the grid.
  [[1, 0, 0, 0], [1, 0, 1, 0], [1, 1, 1, 0]].forEach((row, shade) => {
    for (let y = 0; y < 8; ++y) {
      for (let x = 0; x < 5; ++x) {
        const lit = shade === 1 ? (x + y) % 2 === 0 : row[(x + 2 * (y % 2)) % 4] === 1;
        if (lit) shades.push([kYellow, 8 + 6 * shade + x, 10 + y, 1, 1]);
      }
    }
  });
  return [...frame, ...shades, [kWhite, 8, 21, 4, 2]];
}

function picture(size) {
  const pixels = Buffer.alloc(size * size * 3);
  for (let i = 0; i < size * size; ++i) pixels.set(kBlue, 3 * i);
  const square = size / 32;
  for (const [colour, x, y, w, h] of shapes()) {
    for (let py = Math.round(y * square); py < Math.round((y + h) * square); ++py) {
      for (let px = Math.round(x * square); px < Math.round((x + w) * square); ++px) pixels.set(colour, 3 * (py * size + px));
    }
  }
  return pixels;
}

const kCrcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = kCrcTable[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
  const length = Buffer.alloc(4);
  length.writeUInt32BE(data.length);
  const body = Buffer.concat([Buffer.from(type, 'latin1'), data]);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(body));
  return Buffer.concat([length, body, crc]);
}

// An 8-bit RGB PNG, each row without a filter.
function png(size, pixels) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header.set([8, 2, 0, 0, 0], 8);
  const rows = Buffer.alloc(size * (3 * size + 1));
  for (let y = 0; y < size; ++y) pixels.copy(rows, y * (3 * size + 1) + 1, 3 * size * y, 3 * size * (y + 1));
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header), chunk('IDAT', deflateSync(rows, { level: 9 })), chunk('IEND', Buffer.alloc(0)),
  ]);
}

const folder = process.argv[2];
for (const size of [192, 512]) writeFileSync(join(folder, `icon-${size}.png`), png(size, picture(size)));
