// The console's 80x25 cells on a canvas in the game's PC font (8x16
// bitmaps, console/pc_font.h, read from the game's memory), each font pixel
// a square of whole device pixels in one of the cell's two PC colours. The
// pixels are written straight into the canvas: no font, no smoothing, so
// every pixel on the screen is one of the 16 colours.

export const kColumns = 80;
export const kRows = 25;
export const kFontWidth = 8;
export const kFontHeight = 16;
// The smallest cell shown, in device pixels; a space that cannot hold 80x25
// of them gets the small-window notice instead of a clipped screen.
export const kMinCellWidth = 4;
export const kMinCellHeight = 8;
const kBlinkBit = 0x80;
const kFontBytes = 256 * kFontHeight;

// The font's 256 glyphs, 16 rows each, top row first, the leftmost pixel
// the highest bit: a copy, so that the game's memory may grow under it.
export function readFont(bytes, at) {
  return bytes.slice(at, at + kFontBytes);
}

// How the screen fits `width` x `height` device pixels: the cells are drawn
// at `scale` device pixels a font pixel, and the screen takes `shown`
// device pixels of the page. That is the drawing itself at the largest
// whole-number scale that fits; where not even scale 1 fits, the drawing
// at scale 1 shrunk by the browser (nearest pixel, so still only PC
// colours) down to cells no smaller than the smallest. Null when even
// those do not fit.
export function cellSizeFor(width, height) {
  const scale = Math.floor(Math.min(width / (kColumns * kFontWidth), height / (kRows * kFontHeight)));
  if (scale >= 1) {
    const shown = { width: kColumns * kFontWidth * scale, height: kRows * kFontHeight * scale };
    return { scale, width: kFontWidth * scale, height: kFontHeight * scale, shown };
  }
  // Cells of the font's shape, 1:2, in whole device pixels.
  let h = Math.floor(Math.min(height / kRows, (2 * width) / kColumns));
  h -= h % 2;
  if (h < kMinCellHeight) return null;
  return { scale: 1, width: kFontWidth, height: kFontHeight, shown: { width: (kColumns * h) / 2, height: kRows * h } };
}

// A small canvas laid over the screen at (x, y) device pixels of it, its
// pixels shown `shrink` device pixels each: its CSS size is its size in
// pixels, and the transform takes it to device pixels. CSS pixels hold
// only 1/64 of a pixel, which is no whole device pixel at 150%, but a
// transform holds any number.
export function placeOver(canvas, x, y, shrink, ratio) {
  canvas.style.width = `${canvas.width}px`;
  canvas.style.height = `${canvas.height}px`;
  canvas.style.transform = `translate(${x / ratio}px, ${y / ratio}px) scale(${shrink / ratio})`;
}

// A PC colour as the canvas's pixel words hold it: red in the lowest byte,
// opaque.
export function pixelWord(rgb) {
  return (0xFF000000 | ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF)) >>> 0;
}

// Cells drawn into a buffer of pixel words the size of a canvas, then put
// onto it in one piece: the part that changed.
export class CellBitmap {
  constructor(ctx, columns, rows, scale, font) {
    this.ctx = ctx;
    this.scale = scale;
    this.font = font;
    this.cellWidth = kFontWidth * scale;
    this.cellHeight = kFontHeight * scale;
    this.image = ctx.createImageData(columns * this.cellWidth, rows * this.cellHeight);
    this.words = new Uint32Array(this.image.data.buffer);
    this.dirty = null;  // { left, top, right, bottom } in pixels, exclusive
  }

  // The glyph of code page 866 `code` at cell (column, row): its pixels in
  // `fore`, the rest in `back` (pixel words; 0 is transparent).
  drawCell(column, row, code, fore, back) {
    const { scale, words, cellWidth, cellHeight } = this;
    const stride = this.image.width;
    const left = column * cellWidth;
    const top = row * cellHeight;
    for (let y = 0; y < kFontHeight; ++y) {
      const bits = this.font[code * kFontHeight + y];
      const first = (top + y * scale) * stride + left;
      for (let x = 0; x < kFontWidth; ++x) {
        words.fill(bits & (0x80 >> x) ? fore : back, first + x * scale, first + (x + 1) * scale);
      }
      // The font pixel's other device rows repeat its first.
      for (let s = 1; s < scale; ++s) words.copyWithin(first + s * stride, first, first + cellWidth);
    }
    const d = this.dirty;
    this.dirty = d
      ? { left: Math.min(d.left, left), top: Math.min(d.top, top), right: Math.max(d.right, left + cellWidth), bottom: Math.max(d.bottom, top + cellHeight) }
      : { left, top, right: left + cellWidth, bottom: top + cellHeight };
  }

  // The drawn cells onto the canvas.
  put() {
    const d = this.dirty;
    if (!d) return;
    this.dirty = null;
    this.ctx.putImageData(this.image, 0, 0, d.left, d.top, d.right - d.left, d.bottom - d.top);
  }
}

// The screen canvas and, above it, a second canvas that holds only the
// glyphs of blinking cells, cut to the rectangle around them: showing and
// hiding it repaints no more of the page than those cells.
export class ScreenPainter {
  constructor(screenCanvas, blinkCanvas) {
    this.screenCanvas = screenCanvas;
    this.blinkCanvas = blinkCanvas;
    this.screen = screenCanvas.getContext('2d');
    this.blinking = blinkCanvas.getContext('2d');
    this.font = new Uint8Array(kFontBytes);
    this.colours = [];  // PC colour 0..15 -> pixel word
    // What the canvas shows, one character and attribute a cell; 0xFFFF
    // never matches a cell, so the next paint draws everything.
    this.painted = new Uint16Array(kColumns * kRows).fill(0xFFFF);
    this.blinkBox = null;  // { left, top, right, bottom } in cells, inclusive
    this.scale = 1;
    this.bitmap = null;
    this.placing = { cellWidth: kFontWidth, ratio: 1 };  // the shown cell's width in device pixels
  }

  // How the screen is shown: `shownWidth` device pixels across, at
  // `ratio` device pixels a CSS pixel.
  place(shownWidth, ratio) {
    this.placing = { cellWidth: shownWidth / kColumns, ratio };
    placeOver(this.screenCanvas, 0, 0, shownWidth / this.screenCanvas.width, ratio);
    this.blinkBox = null;
    this.painted.fill(0xFFFF);
  }

  // The game's font (readFont) and its palette, 0xRRGGBB by PC colour.
  setTables(font, paletteRgb) {
    this.font = font;
    this.colours = Array.from(paletteRgb, pixelWord);
    this.resize(this.scale);
  }

  // A new scale: everything is drawn again at the next paint.
  resize(scale) {
    this.scale = scale;
    this.screenCanvas.width = kColumns * kFontWidth * scale;
    this.screenCanvas.height = kRows * kFontHeight * scale;
    this.bitmap = new CellBitmap(this.screen, kColumns, kRows, scale, this.font);
    this.blinkBox = null;
    this.painted.fill(0xFFFF);
  }

  // Draws the cells of `cells` (character, attribute, row by row) that
  // differ from what the canvas shows. Returns whether any cell blinks.
  paint(cells) {
    let blinkChanged = false;
    let box = null;
    for (let i = 0; i < kColumns * kRows; ++i) {
      const ch = cells[2 * i];
      const attr = cells[2 * i + 1];
      const column = i % kColumns;
      const row = (i - column) / kColumns;
      if (attr & kBlinkBit) {
        box = box
          ? { left: Math.min(box.left, column), top: box.top, right: Math.max(box.right, column), bottom: row }
          : { left: column, top: row, right: column, bottom: row };
      }
      const both = ch | (attr << 8);
      const before = this.painted[i];
      if (before === both) continue;
      this.painted[i] = both;
      if ((before !== 0xFFFF && before & (kBlinkBit << 8)) || attr & kBlinkBit) blinkChanged = true;
      const back = this.colours[(attr >> 4) & 0x07];
      // A blinking cell's glyph is on the blinking canvas.
      this.bitmap.drawCell(column, row, ch, attr & kBlinkBit ? back : this.colours[attr & 0x0F], back);
    }
    this.bitmap.put();
    const sameBox = (a, b) => (a === b) || (a && b && a.left === b.left && a.top === b.top && a.right === b.right && a.bottom === b.bottom);
    if (blinkChanged || !sameBox(box, this.blinkBox)) this.paintBlinking(cells, box);
    return box !== null;
  }

  paintBlinking(cells, box) {
    this.blinkBox = box;
    const canvas = this.blinkCanvas;
    if (!box) {
      canvas.width = 0;
      canvas.height = 0;
      return;
    }
    const columns = box.right - box.left + 1;
    const rows = box.bottom - box.top + 1;
    canvas.width = columns * kFontWidth * this.scale;
    canvas.height = rows * kFontHeight * this.scale;
    const { cellWidth, ratio } = this.placing;
    placeOver(canvas, Math.round(box.left * cellWidth), Math.round(box.top * 2 * cellWidth),
      cellWidth / (kFontWidth * this.scale), ratio);
    const bitmap = new CellBitmap(this.blinking, columns, rows, this.scale, this.font);
    for (let row = box.top; row <= box.bottom; ++row) {
      for (let column = box.left; column <= box.right; ++column) {
        const i = row * kColumns + column;
        const attr = cells[2 * i + 1];
        // Transparent around the glyph, and over cells that do not blink.
        const fore = attr & kBlinkBit ? this.colours[attr & 0x0F] : 0;
        bitmap.drawCell(column - box.left, row - box.top, cells[2 * i], fore, 0);
      }
    }
    bitmap.put();
  }
}
