// Every pixel of the screen is one of the PC's 16 colours, as the browser
// shows it (read from a screenshot, not from the canvas): at a laptop's
// size, at 150%, on a phone at 300%, and on a phone too small for even
// the font's own size, where the browser shrinks the screen.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { kFastClockDir, startSite } from './support/game_page.mjs';
import { kPcColours, shownScreen } from './support/screen_pixels.mjs';

let site;
before(async () => { site = await startSite(kFastClockDir); });
after(async () => { await site?.close(); });

const kPhone = { isMobile: true, hasTouch: true };
const kWindows = [
  { viewport: { width: 1366, height: 640 }, deviceScaleFactor: 1 },
  { viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1.5 },
  { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, ...kPhone },
  { viewport: { width: 360, height: 740 }, deviceScaleFactor: 1.5, ...kPhone, shrunk: true },
];

test('every pixel of the screen and its edge is a PC colour', async () => {
  const colours = new Set(kPcColours);
  for (const window of kWindows) {
    const label = `${window.viewport.width}x${window.viewport.height} at ${window.deviceScaleFactor}`;
    const game = await site.open(window);
    await game.waitForMainScreen();
    const { png, rect, drawn } = await shownScreen(game, window.deviceScaleFactor);
    // The screen at a whole-number scale of the font's 640x400, or where
    // that cannot fit, the font's own size shrunk.
    const shownWidth = rect.right - rect.left;
    if (window.shrunk) {
      assert.ok(shownWidth < drawn && drawn === 640, `${label}: ${shownWidth} of ${drawn} pixels`);
    } else {
      assert.ok(shownWidth === drawn && drawn % 640 === 0, `${label}: ${shownWidth} of ${drawn} pixels`);
    }
    const strays = new Map();  // colour -> pixels
    // A pixel beyond each edge too: a blended edge would show there.
    for (let y = Math.max(0, rect.top - 1); y < Math.min(png.height, rect.bottom + 1); ++y) {
      for (let x = Math.max(0, rect.left - 1); x < Math.min(png.width, rect.right + 1); ++x) {
        const colour = png.rgb(x, y);
        if (!colours.has(colour)) strays.set(colour, (strays.get(colour) || 0) + 1);
      }
    }
    const named = [...strays].map(([colour, count]) => `${count} of #${colour.toString(16).padStart(6, '0')}`);
    assert.deepEqual(named, [], `${label}: pixels not of the PC's colours`);
    await game.page.context().close();
  }
});
