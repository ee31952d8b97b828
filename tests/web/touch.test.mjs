// A phone without a keyboard: keys on the screen, a text field that opens
// the phone's own keyboard, and a portrait layout with room for both.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { kFastClockDir, savedFile, startSite } from './support/game_page.mjs';

const kPhone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const kKeyNames = ['b', 's', 'p', 'n', 'v', 'l', 'Esc', '0', '1', '2', '3', '4', '5', '6', '7', '8', '9', '-', 'Enter', 'Backspace'];

let site;
before(async () => { site = await startSite(kFastClockDir); });
after(async () => { await site?.close(); });

async function phoneGame(options = kPhone) {
  const game = await site.open(options);
  await game.waitForMainScreen();
  return game;
}

const key = (game, name) => game.page.getByRole('button', { name, exact: true });

test('a phone has a button for each key, named as the key; tapping n is the next day', async () => {
  const game = await phoneGame();
  for (const name of kKeyNames) assert.equal(await key(game, name).count(), 1, name);
  await key(game, 'n').tap();
  await game.page.waitForFunction(() => window.quelmoth.screenText()[0].includes('Дата:2.1.2003'));
  assert.deepEqual(game.errors, []);
});

test('the keys play a whole deal: b, a digit, the quantity with a mistake, Backspace, Enter', async () => {
  const game = await phoneGame();
  // 987 in money, pistols at 250.
  await game.upload('known', savedFile([3, 250, 1, 310, 0, 207, 12, 33, 9, 41, 180, 299, 160, 987]));
  for (const name of ['l', 'k', 'n', 'o', 'w', 'n']) await game.type(name);
  await key(game, 'Enter').tap();
  await game.page.waitForFunction(() => window.quelmoth.screenText()[0].includes('Деньги:987 '));
  for (const name of ['b', '1']) await key(game, name).tap();
  await game.waitForText('Сколько покупаем:');
  for (const name of ['2', '5', 'Backspace', 'Enter']) await key(game, name).tap();
  await game.waitForMainScreen();
  const after = await game.mainScreen();
  assert.equal(after.money, 987 - 2 * 250);
  assert.equal(after.stock[0], 3 + 2);
});

test('the text field types into the game: a Cyrillic file name saves under that name', async () => {
  const game = await phoneGame();
  await key(game, 'v').tap();
  await game.waitForText('Введите имя файла:');
  const field = game.page.getByRole('textbox', { name: 'Набрать текст для игры' });
  await field.tap();
  // As a phone's keyboard types: one input event a character.
  await field.pressSequentially('поход', { delay: 20 });
  assert.equal(await field.inputValue(), '', 'the field hands each character on');
  await key(game, 'Enter').tap();
  await game.page.waitForSelector('#saved-list a:text-is("поход")');
});

test('in portrait the screen fills the width and the keys fit below it without scrolling', async () => {
  for (const deviceScaleFactor of [3, 2, 1]) {
    const game = await phoneGame({ ...kPhone, deviceScaleFactor });
    const label = `at ${deviceScaleFactor}`;
    const screen = await game.page.locator('#screen-box').boundingBox();
    // The font at a whole number of device pixels a pixel (or shrunk from
    // one): one more, and 80 cells would not fit.
    const scale = (await game.page.evaluate(() => document.getElementById('screen').width)) / 640;
    assert.ok(Number.isInteger(scale) && (scale + 1) * 640 > 390 * deviceScaleFactor, `${label}: ${screen.width}`);
    for (const name of kKeyNames) {
      const box = await key(game, name).boundingBox();
      assert.ok(box.y >= screen.y + screen.height && box.y + box.height <= 844, `${label}: ${name} at ${box.y}`);
    }
    assert.ok(await game.page.evaluate(() => document.documentElement.scrollHeight <= innerHeight), `${label}: no scrolling`);
    await game.page.context().close();
  }
});

test('a desktop shows no touch keys until asked, and then the same keys', async () => {
  const game = await site.open();
  await game.waitForMainScreen();
  assert.equal(await key(game, 'n').count(), 0);
  await game.page.getByRole('button', { name: 'Клавиши на экране' }).click();
  await key(game, 'n').click();
  await game.page.waitForFunction(() => window.quelmoth.screenText()[0].includes('Дата:2.1.2003'));
  // The click gave the focus back to the game: Enter is the game's, not another click.
  await game.type('v\r');
  await game.waitForText('File not saved!');
});
