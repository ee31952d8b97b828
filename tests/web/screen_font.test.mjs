// The screen's cells are the game's PC font, pixel for pixel: every font
// pixel a square of whole device pixels in the cell's foreground, every
// other pixel its background, as the browser shows it (read from a
// screenshot) at a laptop's size, at 150% and on a phone at 300%.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { kFastClockDir, startSite } from './support/game_page.mjs';
import { shownScreen } from './support/screen_pixels.mjs';

let site;
before(async () => { site = await startSite(kFastClockDir); });
after(async () => { await site?.close(); });

const kWindows = [
  { viewport: { width: 1366, height: 640 }, deviceScaleFactor: 1 },
  { viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1.5 },
  { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
];

// How a cell's device pixels differ from its glyph in its colours, with the
// cursor's underline over the glyph's two lowest rows and a blinking
// glyph shown or hidden allowed for: null when they do not.
function cellDifference(shown, column, row, scale) {
  const { png, rect, cells, font, palette, cursor } = shown;
  const i = row * 80 + column;
  const code = cells[2 * i];
  const attr = cells[2 * i + 1];
  const fore = palette[attr & 0x0F];
  const back = palette[(attr >> 4) & 0x07];
  const blinks = (attr & 0x80) !== 0;
  const underCursor = cursor.column === column + 1 && cursor.row === row + 1;
  const looks = { glyph: true, blank: blinks, cursorOn: underCursor, cursorOff: underCursor };
  let first = null;
  for (let y = 0; y < 16 * scale; ++y) {
    for (let x = 0; x < 8 * scale; ++x) {
      const fontRow = Math.floor(y / scale);
      const lit = (font[code * 16 + fontRow] & (0x80 >> Math.floor(x / scale))) !== 0;
      const glyph = lit ? fore : back;
      const seen = png.rgb(rect.left + column * 8 * scale + x, rect.top + row * 16 * scale + y);
      const underline = fontRow >= 14;
      if (seen !== glyph) looks.glyph = false;
      if (seen !== back) looks.blank = false;
      if (seen !== (underline ? fore : glyph)) looks.cursorOn = false;
      if (underline && seen !== glyph) looks.cursorOff = false;
      if (seen !== glyph && !first) first = `pixel ${x},${y} is #${seen.toString(16)}, not #${glyph.toString(16)}`;
    }
  }
  return Object.values(looks).some(Boolean) ? null : first;
}

test('every cell is its glyph of the PC font in its two colours, pixel for pixel', async () => {
  for (const window of kWindows) {
    const label = `${window.viewport.width}x${window.viewport.height} at ${window.deviceScaleFactor}`;
    const game = await site.open(window);
    await game.waitForMainScreen();
    const shown = await shownScreen(game, window.deviceScaleFactor);
    const scale = shown.drawn / 640;
    assert.ok(Number.isInteger(scale) && shown.rect.right - shown.rect.left === shown.drawn, `${label}: scale ${scale}`);
    const wrong = [];
    for (let row = 0; row < 25; ++row) {
      for (let column = 0; column < 80; ++column) {
        const difference = cellDifference(shown, column, row, scale);
        if (difference) wrong.push(`cell ${column + 1},${row + 1}: ${difference}`);
      }
    }
    assert.deepEqual(wrong.slice(0, 5), [], `${label}: ${wrong.length} cells differ from the font`);
    await game.page.context().close();
  }
});
