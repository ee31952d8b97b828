// Phones held sideways, as Chromium emulates them (touch, their device
// scale): the keys beside the screen leave rows of at least 8 CSS px, the
// keys play, and where even that is too small the notice says what helps
// on a phone and leaves the keys in reach.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { kFastClockDir, startSite } from './support/game_page.mjs';

let site;
before(async () => { site = await startSite(kFastClockDir); });
after(async () => { await site?.close(); });

const phone = (width, height, deviceScaleFactor) => ({ viewport: { width, height }, deviceScaleFactor, isMobile: true, hasTouch: true });
const key = (game, name) => game.page.getByRole('button', { name, exact: true });
const kKeyNames = ['b', 's', 'p', 'n', 'v', 'l', 'Esc', '0', '1', '2', '3', '4', '5', '6', '7', '8', '9', '-', 'Enter', 'Backspace'];

const overlap = (a, b) => a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;

for (const [width, height, scale] of [[844, 390, 3], [640, 360, 2], [640, 360, 3], [640, 360, 4]]) {
  test(`a ${width}x${height} phone at ${scale}x shows the main screen in rows of 8 CSS px or more, and tapping n is the next day`, async () => {
    const game = await site.open(phone(width, height, scale));
    await game.waitForMainScreen();
    const screen = await game.page.locator('#screen-box').boundingBox();
    assert.ok(screen.height / 25 >= 8, `a row is ${screen.height / 25} CSS px`);
    for (const name of kKeyNames) {
      const box = await key(game, name).boundingBox();
      assert.ok(box && !overlap(box, screen), `${name} stands clear of the screen`);
      assert.ok(box.x >= 0 && box.y >= 0 && box.x + box.width <= width && box.y + box.height <= height, `${name} is in the window`);
    }
    assert.ok(await game.page.evaluate(() => document.documentElement.scrollHeight <= innerHeight), 'no scrolling');
    await key(game, 'n').tap();
    await game.page.waitForFunction(() => window.quelmoth.screenText()[0].includes('Дата:2.1.2003'));
    assert.deepEqual(game.errors, []);
    await game.page.context().close();
  });
}

test('a phone too small for the screen says what helps there, never to enlarge its window, and keeps keys', async () => {
  const game = await site.open(phone(480, 320, 2));
  const notice = game.page.locator('#size-notice');
  await notice.waitFor();
  let words = await notice.textContent();
  assert.doesNotMatch(words, /Увеличьте|enlarge/);
  assert.match(words, /уберите кнопки/);
  // It counts the smallest cells, 4x8 CSS px, in the space the screen has.
  const [, columns, rows] = /помещается (\d+)x(\d+)/.exec(words);
  const space = await game.page.evaluate(() => {
    const area = document.getElementById('screen-area');
    const style = getComputedStyle(area);
    return {
      width: area.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight),
      height: area.clientHeight - parseFloat(style.paddingTop) - parseFloat(style.paddingBottom),
    };
  });
  assert.deepEqual([Number(columns), Number(rows)], [Math.floor(space.width / 4), Math.floor(space.height / 8)]);
  // Put away, the keys leave the text field and what a phone's keyboard lacks.
  await game.page.getByRole('button', { name: 'Клавиши на экране' }).tap();
  for (const name of ['Esc', 'Enter', 'Backspace']) assert.ok(await key(game, name).isVisible(), name);
  assert.ok(!(await key(game, 'n').isVisible()));
  assert.ok(await game.page.getByRole('textbox', { name: 'Набрать текст для игры' }).isVisible());
  await game.page.waitForFunction(() => !/уберите/.test(document.getElementById('size-notice').textContent));
  assert.doesNotMatch(await notice.textContent(), /Увеличьте|enlarge/);
  // Upright, it asks to turn the phone.
  await game.page.setViewportSize({ width: 310, height: 480 });
  await game.page.waitForFunction(() => /Поверните/.test(document.getElementById('size-notice').textContent));
});

test('with the keys put away a sideways phone plays with what is left', async () => {
  const game = await site.open(phone(640, 360, 2));
  await game.waitForMainScreen();
  await game.page.getByRole('button', { name: 'Клавиши на экране' }).tap();
  const screen = await game.page.locator('#screen-box').boundingBox();
  assert.ok(screen.height / 25 >= 8, `a row is ${screen.height / 25} CSS px`);
  const field = game.page.getByRole('textbox', { name: 'Набрать текст для игры' });
  await field.tap();
  await field.pressSequentially('n', { delay: 20 });
  await game.page.waitForFunction(() => window.quelmoth.screenText()[0].includes('Дата:2.1.2003'));
  await field.pressSequentially('vbeside', { delay: 20 });
  await key(game, 'Enter').tap();
  await game.page.waitForSelector('#saved-list a:text-is("beside")');
  // And they come back, all of them.
  await game.page.getByRole('button', { name: 'Клавиши на экране' }).tap();
  for (const name of kKeyNames) assert.ok(await key(game, name).isVisible(), name);
});
