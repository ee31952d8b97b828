// What a screen reader hears of the game, recorded from the page's live
// regions: nothing of the intro's rain, the welcome line, the numbers a
// command changed with their labels, a typed character as itself, an error
// as its words, and the whole screen when asked.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { kFastClockDir, startSite } from './support/game_page.mjs';
import { heardSince, recordLiveRegions } from './support/live_regions.mjs';

let site;
before(async () => { site = await startSite(kFastClockDir); });
after(async () => { await site?.close(); });

const open = () => site.open({ initScript: recordLiveRegions });

// Waits until the live regions have said something that matches `pattern`;
// all that was heard until then.
async function hear(game, pattern, timeout = 10000) {
  const heard = [];
  const end = Date.now() + timeout;
  while (Date.now() < end) {
    heard.push(...await heardSince(game.page));
    if (heard.some((text) => pattern.test(text))) return heard;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  assert.fail(`never heard ${pattern}; heard ${JSON.stringify(heard)}`);
}

test('before the main screen a reader hears the welcome line and little else', async () => {
  for (let run = 0; run < 3; ++run) {
    const game = await open();
    await game.waitForMainScreen();
    // What was heard while the game's screen was not yet the main screen.
    const heard = await game.page.evaluate(() => window.heardWith
      .filter(({ screen }) => !screen.join('\n').includes('Товары на складе:')).map(({ text }) => text));
    const all = heard.join(' ');
    assert.ok(all.length <= 300, `${all.length} characters: ${all}`);
    assert.match(all, /Welcome to Quelmoth!/);
    await game.page.context().close();
  }
});

test('after n the changed numbers come with their labels', async () => {
  const game = await open();
  await game.waitForMainScreen();
  await hear(game, /Товары на складе:/);
  await game.type('n');
  const heard = await hear(game, /Дата: 2\.1\.2003/);
  const said = heard.find((text) => /Дата: 2\.1\.2003/.test(text));
  for (const part of said.split('. ')) {
    assert.match(part, /^(Дата: [\d.]+|Деньги: -?\d+|(Покупка|Продажа|Товары на складе), [а-яё0-9 ]+: -?\d+)$/, said);
  }
});

test('a buying dialogue: the menu, each digit typed, Backspace, and the refusal\'s words', async () => {
  const game = await open();
  await game.waitForMainScreen();
  await hear(game, /Товары на складе:/);
  await game.type('b');
  await hear(game, /Что покупаем\?/);
  await game.type('1');
  await hear(game, /Сколько покупаем:/);
  for (const [keys, said] of [['9', '9'], ['8', '8'], ['Backspace', 'стёрто 8'], ['9', '9']]) {
    await game.page.keyboard.press(keys);
    const heard = await hear(game, new RegExp(`^${said}$`));
    assert.ok(heard.every((text) => text.length <= 40), JSON.stringify(heard));
  }
  await game.type('\r');  // 999 of a weapon: more than the money buys
  await hear(game, /Вы не можете купить столько единиц оружия!/);
  await game.type('\r');
  await game.type('\x1b');
  await game.waitForMainScreen();
});

test('F2 and the button read the whole screen', async () => {
  const game = await open();
  await game.waitForMainScreen();
  await hear(game, /Товары на складе:/);
  await game.page.keyboard.press('F2');
  let heard = await hear(game, /Товары на складе:/);
  assert.match(heard.join('\n'), /Деньги:[\s\S]*Купить\.\(b\)[\s\S]*Выход\.\(ESC\)/);
  await game.page.getByRole('button', { name: 'Прочитать экран' }).click();
  heard = await hear(game, /Товары на складе:/);
  assert.match(heard.join('\n'), /Дата:1\.1\.2003/);
  // The click gave the keys back to the game.
  assert.equal(await game.page.evaluate(() => document.activeElement.id), 'screen-box');
});
