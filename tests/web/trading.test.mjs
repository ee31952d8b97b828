// Buying, selling and production from a known position: a saved game
// loaded from the computer, then each deal at the prices shown before it.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { kFastClockDir, savedFile, startSite } from './support/game_page.mjs';

// Stock 3, 1, 0, 12, 9; buy prices 250, 310, 207, 33, 41; sale prices
// 180, 299, 160; money 987.
const kKnown = [3, 250, 1, 310, 0, 207, 12, 33, 9, 41, 180, 299, 160, 987];

let site;
before(async () => { site = await startSite(kFastClockDir); });
after(async () => { await site?.close(); });

async function gameAtKnownPosition() {
  const game = await site.open();
  await game.waitForMainScreen();
  await game.page.setInputFiles('#upload', { name: 'known', mimeType: 'text/plain', buffer: savedFile(kKnown) });
  await game.page.waitForFunction(() => document.getElementById('saved-list').textContent.includes('known'));
  await game.type('lknown\r');
  await game.page.waitForFunction(() => window.quelmoth.screenText()[0].includes('Деньги:987'));
  return game;
}

// One trading screen: its key, the good's digit, the quantity typed.
async function deal(game, command, good, quantity, prompt) {
  await game.type(command + good);
  await game.waitForText(prompt);
  await game.type(`${quantity}\r`);
  await game.waitForMainScreen();
}

test('a purchase, a sale and a production change the money and the stock shown', async () => {
  const game = await gameAtKnownPosition();
  const start = await game.mainScreen();
  assert.deepEqual(start.stock, [3, 1, 0, 12, 9]);

  await deal(game, 'b', '1', 2, 'Сколько покупаем:');
  const bought = await game.mainScreen();
  assert.equal(bought.money, 987 - 2 * 250);
  assert.deepEqual(bought.stock, [5, 1, 0, 12, 9]);

  await deal(game, 's', '1', 1, 'Сколько продаем:');
  const sold = await game.mainScreen();
  assert.equal(sold.money, bought.money + bought.sell[0]);  // at the price shown before the sale
  assert.deepEqual(sold.stock, [4, 1, 0, 12, 9]);

  // One pistol takes 5 elerium 115 and 5 metal; production costs no day.
  await deal(game, 'p', '1', 1, 'Сколько производим:');
  const produced = await game.mainScreen();
  assert.equal(produced.money, sold.money);
  assert.equal(produced.date, sold.date);
  assert.deepEqual(produced.stock, [5, 1, 0, 7, 4]);
  assert.deepEqual(game.errors, []);
});

test('a quantity above the limit is refused with the message and Enter', async () => {
  const game = await gameAtKnownPosition();
  await game.type('b2');
  await game.waitForText('Сколько покупаем:');
  await game.type('4\r');  // 987 buys 3 rifles at 310
  await game.waitForText('Вы не можете купить столько единиц оружия!');
  await game.type('\r');
  await game.waitForText('Что покупаем?');
  await game.type('\x1b');
  await game.waitForMainScreen();
  const after = await game.mainScreen();
  assert.equal(after.money, 987);
  assert.deepEqual(after.stock, [3, 1, 0, 12, 9]);
});
