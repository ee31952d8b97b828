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

  // The PC shows a blinking cell for 229 ms and hides it for 229 ms; the
  // page does it by a timer at each change, and nothing animates between
  // them (an animation would draw a frame every 16 ms).
  assert.deepEqual(await game.page.evaluate(() => document.getAnimations().length), 0);
  const changes = await game.page.evaluate(() => new Promise((resolve) => {
    const layer = document.getElementById('blinking');
    const times = [];
    let shown = layer.style.visibility;
    new MutationObserver(() => {
      if (layer.style.visibility === shown) return;
      shown = layer.style.visibility;
      times.push(performance.now());
    }).observe(layer, { attributes: true, attributeFilter: ['style'] });
    setTimeout(() => resolve(times), 2000);
  }));
  const gaps = changes.slice(1).map((t, i) => t - changes[i]).sort((a, b) => a - b);
  assert.ok(gaps.length >= 4, `${changes.length} changes in 2 s`);
  const median = gaps[Math.floor(gaps.length / 2)];
  assert.ok(median > 150 && median < 350, `the blinking price changes every ${median} ms`);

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
