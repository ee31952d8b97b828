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

// Windows of several sizes and pixel densities: the 8x16 font is drawn at
// the largest whole number of device pixels a font pixel that fits the
// space the page gives the screen, and the canvas holds exactly as many
// pixels as the screen shows, so nothing is stretched or smoothed; a space
// too small even for the font's own size shows it shrunk to fit.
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
    const area = document.getElementById('screen-area');
    return { pixels: [canvas.width, canvas.height], css: [box.width, box.height], space: [area.clientWidth, area.clientHeight] };
  });
  const label = `${viewport.width}x${viewport.height} at ${deviceScaleFactor}: ${JSON.stringify(shown)}`;
  const [width, height] = shown.css.map((css) => css * deviceScaleFactor);
  const scale = shown.pixels[0] / 640;
  assert.ok(Number.isInteger(scale) && shown.pixels[1] === 400 * scale, label);
  assert.ok(shown.css[0] <= shown.space[0] && shown.css[1] <= shown.space[1], label);
  const fits = (s) => 640 * s <= shown.space[0] * deviceScaleFactor && 400 * s <= shown.space[1] * deviceScaleFactor;
  if (fits(1)) {
    assert.ok(Math.abs(width - shown.pixels[0]) < 0.01 && Math.abs(height - shown.pixels[1]) < 0.01, label);
    assert.ok(!fits(scale + 1), `${label}: one scale more would fit`);
  } else {
    assert.equal(scale, 1, label);
    assert.ok(width < 640 && Math.abs(width / height - 640 / 400) < 0.01, `${label}: shrunk to fit`);
  }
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
