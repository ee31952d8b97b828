// A player with a mouse and a keyboard: a click on any of the page's
// controls gives the keys back to the game, so that Enter at the game's
// prompt is the game's; the ring shows where the keys go.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { kFastClockDir, savedFile, startSite } from './support/game_page.mjs';

let site;
before(async () => { site = await startSite(kFastClockDir); });
after(async () => { await site?.close(); });

async function freshGame() {
  const game = await site.open();
  await game.waitForMainScreen();
  return game;
}

const focused = (game) => game.page.evaluate(() => document.activeElement.id || document.activeElement.textContent);

test('after a click on the keys toggle, v abc Enter saves abc', async () => {
  const game = await freshGame();
  const toggle = game.page.getByRole('button', { name: 'Клавиши на экране' });
  await toggle.click();
  assert.equal(await toggle.getAttribute('aria-pressed'), 'true');
  assert.equal(await focused(game), 'screen-box');
  await game.type('vabc\r');
  await game.page.waitForSelector('#saved-list a:text-is("abc")');
  assert.equal(await toggle.getAttribute('aria-pressed'), 'true', 'Enter did not toggle the keys again');
});

test('after deleting g1 with its control, l g2 Enter loads g2 and downloads nothing', async () => {
  const game = await freshGame();
  const downloads = [];
  game.page.on('download', (download) => downloads.push(download.suggestedFilename()));
  game.page.on('dialog', (dialog) => dialog.accept());
  // Two games told apart by their money.
  for (const [name, money] of [['g1', 111], ['g2', 222]]) {
    const bytes = savedFile([3, 250, 1, 310, 0, 207, 12, 33, 9, 41, 180, 299, 160, money]).toString('latin1');
    await game.page.evaluate(([n, b]) => window.quelmoth.replaceSaved(n, b), [name, bytes]);
  }
  await game.page.getByRole('button', { name: 'Удалить «g1»' }).click();
  await game.page.waitForFunction(() => window.quelmoth.readSaved('g1') === null);
  assert.equal(await focused(game), 'screen-box');
  await game.load('g2', 222);
  assert.deepEqual(downloads, []);
});

test('the upload, the screen reading and a download link give the focus back after a click', async () => {
  const game = await freshGame();
  await game.type('vlink\r');
  await game.page.waitForSelector('#saved-list a:text-is("link")');
  const chooser = game.page.waitForEvent('filechooser');
  await game.page.getByRole('button', { name: 'Загрузить файл с компьютера' }).click();
  await chooser;
  assert.equal(await focused(game), 'screen-box');
  await game.page.getByRole('button', { name: 'Прочитать экран' }).click();
  assert.equal(await focused(game), 'screen-box');
  const download = game.page.waitForEvent('download');
  await game.page.locator('#saved-list a:text-is("link")').click();
  await download;
  await game.page.waitForFunction(() => document.activeElement.id === 'screen-box');
});

test('a ring shows where the keys go: around the game\'s screen, or on the control Tab reached', async () => {
  const game = await freshGame();
  const outline = (selector) => game.page.locator(selector).evaluate((element) => {
    const style = getComputedStyle(element);
    return style.outlineStyle === 'none' ? 0 : parseFloat(style.outlineWidth);
  });
  assert.equal(await focused(game), 'screen-box');
  assert.ok(await outline('#screen-box') >= 2);
  await game.page.keyboard.press('Tab');
  const control = await game.page.evaluate(() => document.activeElement.id);
  assert.notEqual(control, 'screen-box');
  assert.equal(await outline('#screen-box'), 0);
  assert.ok(await outline(`#${control}`) >= 2, control);
});
