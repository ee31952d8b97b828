// The console's 80x25 cells on a canvas, in whole device pixels: cells twice
// as tall as wide, like the PC's 8x16 font. Letters come from the system's
// monospace font; box lines, blocks and shades are drawn by the game's table
// of their shapes, to the cell's edges, so that they join their neighbours
// as on the PC.

export const kColumns = 80;
export const kRows = 25;
// The smallest cell in device pixels; a window that cannot hold 80x25 of
// them gets the small-window notice instead of a clipped screen.
export const kMinCellWidth = 4;
export const kMinCellHeight = 8;
const kBlinkBit = 0x80;

// How the game draws each code (console/pc_glyph_shapes.h), read from its
// memory: 256 records of 11 bytes, the drawing, then the lines to the top,
// right, bottom and left edge (1 single, 2 double), then the block's left,
// top, width and height in the PC font's 8x16 pixels, then two rows of
// shade dots, the leftmost dot the highest bit.
const kShapeBytes = 11;
const kFont = 0;
const kBlank = 1;
const kBoxLines = 2;
const kBlock = 3;
const kShade = 4;

export function readGlyphShapes(bytes, at) {
  return Array.from({ length: 256 }, (_, code) => {
    const r = bytes.subarray(at + code * kShapeBytes, at + (code + 1) * kShapeBytes);
    return {
      drawing: r[0],
      lines: [r[1], r[2], r[3], r[4]],
      block: { left: r[5], top: r[6], width: r[7], height: r[8] },
      dotRows: [r[9], r[10]],
    };
  });
}

// Cell size in device pixels for `width` x `height` device pixels, or
// null when not even the smallest cells fit.
export function cellSizeFor(width, height) {
  let h = Math.floor(Math.min(height / kRows, (2 * width) / kColumns));
  h -= h % 2;
  if (h < kMinCellHeight) return null;
  return { width: h / 2, height: h };
}

// Draws single cells onto one 2D context at one cell size, by the game's
// tables: `glyphs` the character of each code, `shapes` how it is drawn.
export class CellPainter {
  constructor(ctx, cellWidth, cellHeight, { glyphs, shapes }) {
    this.ctx = ctx;
    this.w = cellWidth;
    this.h = cellHeight;
    this.glyphs = glyphs;
    this.shapes = shapes;
    // One PC pixel, at least one device pixel.
    this.dot = Math.max(1, Math.floor(cellWidth / 8));
    this.shadePatterns = new Map();  // "code colour" -> CanvasPattern
    ctx.font = fontFor(ctx, cellWidth, cellHeight);
    ctx.textAlign = 'center';
    ctx.textBaseline = 'middle';
  }

  // The glyph of code page 866 `code` in `colour` at (x, y), over what is there.
  drawGlyph(code, colour, x, y) {
    const { ctx, w, h } = this;
    const shape = this.shapes[code];
    ctx.fillStyle = colour;
    switch (shape.drawing) {
      case kBlank: return;
      case kShade:
        ctx.fillStyle = this.shadePattern(code, shape.dotRows, colour);
        ctx.fillRect(x, y, w, h);
        return;
      case kBoxLines: this.drawBox(shape.lines, x, y); return;
      case kBlock: this.drawBlock(shape.block, x, y); return;
      case kFont:
      default: ctx.fillText(this.glyphs[code], x + w / 2, y + h / 2);
    }
  }

  // A rectangle of the PC's 8x16 pixels, its edges on whole device pixels
  // so that no edge blends into the background.
  drawBlock({ left, top, width, height }, x, y) {
    const { w, h } = this;
    const across = (pc) => Math.round((pc * w) / 8);
    const down = (pc) => Math.round((pc * h) / 16);
    const x0 = x + across(left);
    const y0 = y + down(top);
    this.ctx.fillRect(x0, y0, x + across(left + width) - x0, y + down(top + height) - y0);
  }

  // Dots in the foreground colour, transparent between them, repeating
  // from the canvas's corner so that neighbouring shades join seamlessly.
  shadePattern(code, dotRows, colour) {
    const key = `${code} ${colour}`;
    let pattern = this.shadePatterns.get(key);
    if (pattern) return pattern;
    const tile = document.createElement('canvas');
    tile.width = 8 * this.dot;
    tile.height = 2 * this.dot;
    const tileCtx = tile.getContext('2d');
    tileCtx.fillStyle = colour;
    dotRows.forEach((row, y) => {
      for (let x = 0; x < 8; ++x) {
        if (row & (0x80 >> x)) tileCtx.fillRect(x * this.dot, y * this.dot, this.dot, this.dot);
      }
    });
    pattern = this.ctx.createPattern(tile, 'repeat');
    this.shadePatterns.set(key, pattern);
    return pattern;
  }

  drawBox([up, right, down, left], x, y) {
    const { ctx, w, h } = this;
    const t = Math.max(1, Math.round(w / 8));  // one PC pixel
    const cx = x + Math.floor(w / 2) - Math.floor(t / 2);
    const cy = y + Math.floor(h / 2) - Math.floor(t / 2);
    const gap = 2 * t;
    const vertical = (from, to, weight) => {
      if (weight === 1) ctx.fillRect(cx, from, t, to - from);
      if (weight === 2) {
        ctx.fillRect(cx - gap / 2 - t / 2, from, t, to - from);
        ctx.fillRect(cx + gap / 2 + t / 2, from, t, to - from);
      }
    };
    const horizontal = (from, to, weight) => {
      if (weight === 1) ctx.fillRect(from, cy, to - from, t);
      if (weight === 2) {
        ctx.fillRect(from, cy - gap / 2 - t / 2, to - from, t);
        ctx.fillRect(from, cy + gap / 2 + t / 2, to - from, t);
      }
    };
    vertical(y, cy + t, up);
    vertical(cy, y + h, down);
    horizontal(cx, x + w, right);
    horizontal(x, cx + t, left);
  }
}

// The system's monospace font, as large as fits a cell: no font file is
// shipped, and the browser draws the glyphs sharp at any size.
function fontFor(ctx, width, height) {
  const family = '"DejaVu Sans Mono", "Liberation Mono", "Courier New", monospace';
  let size = Math.floor(height * 0.9);
  ctx.font = `${size}px ${family}`;
  const advance = ctx.measureText('\u0416').width;  // Ж, the widest letter
  if (advance > width) size = Math.floor((size * width) / advance);
  return `${size}px ${family}`;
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
    this.tables = { glyphs: [], shapes: [] };
    this.palette = [];
    // What the canvas shows, one character and attribute a cell; 0xFFFF
    // never matches a cell, so the next paint draws everything.
    this.painted = new Uint16Array(kColumns * kRows).fill(0xFFFF);
    this.blinkBox = null;  // { left, top, right, bottom } in cells, inclusive
    this.cell = { width: 8, height: 16 };
  }

  // The game's tables: { glyphs, shapes } for CellPainter, and the palette.
  setTables(tables, palette) {
    this.tables = tables;
    this.palette = palette;
    this.painted.fill(0xFFFF);
  }

  // A new cell size: everything is drawn again at the next paint.
  resize(cell) {
    this.cell = cell;
    this.screenCanvas.width = cell.width * kColumns;
    this.screenCanvas.height = cell.height * kRows;
    this.screenPainter = new CellPainter(this.screen, cell.width, cell.height, this.tables);
    this.blinkBox = null;
    this.painted.fill(0xFFFF);
  }

  // Draws the cells of `cells` (character, attribute, row by row) that
  // differ from what the canvas shows. Returns whether any cell blinks.
  paint(cells) {
    const { width: w, height: h } = this.cell;
    const painter = this.screenPainter;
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
      const x = column * w;
      const y = row * h;
      this.screen.fillStyle = this.palette[(attr >> 4) & 0x07];
      this.screen.fillRect(x, y, w, h);
      // A blinking cell's glyph is on the blinking canvas.
      if (!(attr & kBlinkBit)) painter.drawGlyph(ch, this.palette[attr & 0x0F], x, y);
    }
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
    const { width: w, height: h } = this.cell;
    canvas.width = (box.right - box.left + 1) * w;
    canvas.height = (box.bottom - box.top + 1) * h;
    // Where the canvas stands over the screen, in shares of it, so that it
    // follows the screen's size in CSS pixels exactly.
    canvas.style.left = `${(box.left * 100) / kColumns}%`;
    canvas.style.top = `${(box.top * 100) / kRows}%`;
    canvas.style.width = `${((box.right - box.left + 1) * 100) / kColumns}%`;
    canvas.style.height = `${((box.bottom - box.top + 1) * 100) / kRows}%`;
    const painter = new CellPainter(this.blinking, w, h, this.tables);
    for (let row = box.top; row <= box.bottom; ++row) {
      for (let column = box.left; column <= box.right; ++column) {
        const i = row * kColumns + column;
        const attr = cells[2 * i + 1];
        if (attr & kBlinkBit) painter.drawGlyph(cells[2 * i], this.palette[attr & 0x0F], (column - box.left) * w, (row - box.top) * h);
      }
    }
  }
}
