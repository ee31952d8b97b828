// The game's screen as the browser shows it: a screenshot of the whole tab
// in device pixels, the rectangle the screen takes in it, and what the
// game says should be there (its cells, font, palette and cursor).
import { readPng } from './png_pixels.mjs';

export const kPcColours = [
  0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
  0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
];

export async function shownScreen(game, deviceScaleFactor) {
  const png = readPng(await game.page.screenshot());
  const box = await game.page.locator('#screen-box').boundingBox();
  const at = (v) => Math.round(v * deviceScaleFactor);
  const rect = { left: at(box.x), top: at(box.y), right: at(box.x + box.width), bottom: at(box.y + box.height) };
  const model = await game.page.evaluate(() => ({
    cells: window.quelmoth.screenCells(),
    font: window.quelmoth.pcFont(),
    palette: window.quelmoth.pcPalette().map((colour) => parseInt(colour.slice(1), 16)),
    cursor: window.quelmoth.cursorPosition(),
    drawn: document.getElementById('screen').width,
  }));
  return { png, rect, ...model };
}
