// The page with the fast clock: the intro comes to the main screen, keys
// reach the game with the terminal's codes, Esc ends the game.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { kFastClockDir, startSite } from './support/game_page.mjs';

let site;
// The main screen's first line, with the version the build stamped into the
// page's service worker: the game and the page come from one version.
let title;
before(async () => {
  const worker = await readFile(join(kFastClockDir, 'service_worker.js'), 'utf8');
  title = `Quelmoth. version ${worker.match(/^const kGameVersion = '([^']+)';$/m)[1]}`;
  site = await startSite(kFastClockDir);
});
after(async () => { await site?.close(); });

test('the intro ends on the main screen of 1.1.2003', async () => {
  const game = await site.open();
  await game.waitForMainScreen();
  const row = await game.row(1);
  assert.equal(row.slice(0, title.length), title);
  assert.match(row.slice(title.length), /^ +Деньги:\d+ +Дата:1\.1\.2003/);
  assert.equal((await game.row(19)).trimEnd(), 'Выход.(ESC)                                 Пистолеты:' +
    (await game.mainScreen()).stock[0]);
  assert.deepEqual(game.errors, []);
});

test('keys with no character reach the game as the BIOS codes: Ctrl-Left is 0 and the code of s', async () => {
  const game = await site.open();
  await game.waitForMainScreen();
  // F1 gives 0, then 59, the code of ';': neither is a command, so nothing happens.
  await game.page.keyboard.press('F1');
  await game.page.keyboard.press('Control+ArrowLeft');
  await game.waitForText('Что продаем?');
  await game.type('\x1b');
  await game.waitForMainScreen();
  assert.equal((await game.mainScreen()).date, '2.1.2003');  // leaving the sale still costs the day
});

test('Esc on the main screen ends the game and leaves the screen as it was', async () => {
  const game = await site.open();
  await game.waitForMainScreen();
  const before = await game.screen();
  await game.type('\x1b');
  await game.page.waitForFunction(() => window.quelmoth.ended);
  assert.deepEqual(await game.screen(), before);
  await game.type('n');  // the game is over: no key is taken any more
  assert.deepEqual(await game.screen(), before);
});

// Windows of several sizes and pixel densities: the canvas holds exactly as
// many pixels as the screen shows, so nothing is stretched or smoothed, and
// each cell is a whole number of pixels, twice as tall as wide.
const kWindows = [
  { viewport: { width: 640, height: 480 }, deviceScaleFactor: 1 },
  { viewport: { width: 1280, height: 900 }, deviceScaleFactor: 1 },
  { viewport: { width: 700, height: 500 }, deviceScaleFactor: 2 },
  { viewport: { width: 1000, height: 700 }, deviceScaleFactor: 1.5 },
];

async function checkScreenFits(page, { viewport, deviceScaleFactor }) {
  const shown = await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const box = canvas.getBoundingClientRect();
    return { pixels: [canvas.width, canvas.height], css: [box.width, box.height] };
  });
  const label = `${viewport.width}x${viewport.height} at ${deviceScaleFactor}: ${JSON.stringify(shown)}`;
  assert.ok(Math.abs(shown.css[0] * deviceScaleFactor - shown.pixels[0]) < 0.01, label);
  assert.ok(Math.abs(shown.css[1] * deviceScaleFactor - shown.pixels[1]) < 0.01, label);
  const [cellWidth, cellHeight] = [shown.pixels[0] / 80, shown.pixels[1] / 25];
  assert.ok(Number.isInteger(cellWidth) && cellHeight === 2 * cellWidth, label);
  assert.ok(shown.css[0] <= viewport.width && shown.css[1] <= viewport.height, label);
  assert.ok(shown.css[0] > viewport.width * 0.8 || shown.css[1] > viewport.height * 0.8, `${label}: fills the window`);
}

test('the screen scales to the window in whole device pixels, also when the window changes', async () => {
  for (const window of kWindows) {
    const game = await site.open(window);
    await game.waitForMainScreen();
    await checkScreenFits(game.page, window);
    await game.page.context().close();
  }
  const game = await site.open(kWindows[0]);
  await game.waitForMainScreen();
  const before = await game.page.evaluate(() => document.getElementById('screen').width);
  await game.page.setViewportSize(kWindows[1].viewport);
  await game.page.waitForFunction((width) => document.getElementById('screen').width !== width, before);
  await checkScreenFits(game.page, { viewport: kWindows[1].viewport, deviceScaleFactor: 1 });
  assert.equal((await game.row(1)).slice(0, title.length), title);
});
