// The page with the fast clock: the intro comes to the main screen, keys
// reach the game with the terminal's codes, Esc ends the game.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { kFastClockDir, startSite } from './support/game_page.mjs';

let site;
before(async () => { site = await startSite(kFastClockDir); });
after(async () => { await site.close(); });

test('the intro ends on the main screen of 1.1.2003', async () => {
  const game = await site.open();
  await game.waitForMainScreen();
  assert.match(await game.row(1), /^Quelmoth\. version 1\.01 +Деньги:\d+ +Дата:1\.1\.2003/);
  assert.equal((await game.row(19)).trimEnd(), 'Выход.(ESC)                                 Пистолеты:' +
    (await game.mainScreen()).stock[0]);
  assert.deepEqual(game.errors, []);
});

test('keys with no character reach the game as the BIOS codes: Ctrl-Left is 0 and the code of s', async () => {
  const game = await site.open();
  await game.waitForMainScreen();
  // F1 gives 0, 59: neither is a command, so nothing happens.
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
