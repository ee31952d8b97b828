// Blinking cells blink on the page itself, as the PC did: the profit
// marker on the main screen must show even where nothing else blinks.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { setTimeout as sleep } from 'node:timers/promises';
import { kFastClockDir, savedFile, startSite } from './support/game_page.mjs';

// Pistols sell at 300 and cost 250: the pistols' sale price blinks; rifles
// sell at 299 and cost 310: steady.
const kProfitOnPistols = [3, 250, 1, 310, 0, 207, 12, 33, 9, 41, 300, 299, 160, 987];

let site;
before(async () => { site = await startSite(kFastClockDir); });
after(async () => { await site?.close(); });

// The pixels of `length` cells from (column, row), as a PNG.
async function cellsImage(page, column, row, length) {
  const box = await page.locator('#screen-box').boundingBox();
  const w = box.width / 80;
  const h = box.height / 25;
  return page.screenshot({ clip: { x: box.x + (column - 1) * w, y: box.y + (row - 1) * h, width: length * w, height: h } });
}

test('a blinking sale price shows and hides within half a second; a steady one stays', async () => {
  const game = await site.open();
  await game.waitForMainScreen();
  await game.page.setInputFiles('#upload', { name: 'profit', mimeType: 'text/plain', buffer: savedFile(kProfitOnPistols) });
  await game.page.waitForSelector('#saved-list a:text-is("profit")');
  await game.type('lprofit\r');
  await game.page.waitForFunction(() => window.quelmoth.screenText()[6].includes('Пистолеты:300'));
  assert.ok(await game.page.evaluate(() => window.quelmoth.cellAttribute(65, 7) & 0x80), 'the model marks it blinking');
  assert.ok(!(await game.page.evaluate(() => window.quelmoth.cellAttribute(65, 9) & 0x80)));

  // The PC shows a blinking cell for 229 ms and hides it for 229 ms. The
  // style sheet's animation does that, without any script: its period is
  // what says "within half a second", since on a busy machine a shot can
  // take longer than the whole period.
  const periods = await game.page.evaluate(() =>
    document.getElementById('blinking').getAnimations().map((a) => [a.playState, a.effect.getComputedTiming().duration]));
  assert.equal(periods.length, 1, 'one animation blinks the blinking cells');
  assert.equal(periods[0][0], 'running');
  assert.ok(periods[0][1] <= 500, `a whole blink takes ${periods[0][1]} ms`);

  // Shots until both looks have come, however long each shot takes: the
  // pauses between them vary, so that shots taking just a period each
  // cannot all fall into the same phase. The steady price must look the
  // same in every shot.
  const blinkingShots = new Set();
  const steadyShots = new Set();
  const deadline = Date.now() + 30000;
  for (let shot = 0; shot < 6 || (blinkingShots.size < 2 && Date.now() < deadline); ++shot) {
    blinkingShots.add((await cellsImage(game.page, 65, 7, 13)).toString('base64'));
    steadyShots.add((await cellsImage(game.page, 65, 9, 9)).toString('base64'));
    await sleep(50 + 70 * (shot % 5));
  }
  assert.equal(blinkingShots.size, 2, 'the blinking price shows and hides');
  assert.equal(steadyShots.size, 1, 'the steady price stays');
});
