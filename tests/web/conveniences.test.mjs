// What players expect of a page: paste types keys, and a small window says
// so instead of clipping the screen.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { kFastClockDir, startSite } from './support/game_page.mjs';

let site;
before(async () => { site = await startSite(kFastClockDir); });
after(async () => { await site?.close(); });

async function freshGame(options) {
  const game = await site.open(options);
  await game.waitForMainScreen();
  return game;
}

// The paste event a browser sends for Ctrl+V or its menu's Paste.
function paste(game, text) {
  return game.page.evaluate((t) => {
    const data = new DataTransfer();
    data.setData('text/plain', t);
    document.getElementById('screen-box').dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
  }, text);
}

test('a paste types its text as keys, in order, a line break as Enter', async () => {
  const game = await freshGame();
  await paste(game, 'nn\nvвставка\r\n');
  await game.page.waitForSelector('#saved-list a:text-is("вставка")');
  assert.equal((await game.mainScreen()).date, '3.1.2003');
  // Ctrl+V itself is no key for the game: only the pasted text is.
  await game.page.keyboard.press('Control+v');
  await game.type('n');
  await game.page.waitForFunction(() => window.quelmoth.screenText()[0].includes('Дата:4.1.2003'));
});

test('a paste larger than the queue is cut with a message that says how much went in', async () => {
  const game = await freshGame();
  await paste(game, 'x'.repeat(5000));
  const message = await game.status();
  const [, typed, of, left] = /поместилось знаков — (\d+) из (\d+), не вставлено — (\d+)/.exec(message) || [];
  assert.equal(Number(of), 5000, message);
  assert.ok(Number(typed) > 0 && Number(typed) <= 4096, message);
  assert.equal(Number(typed) + Number(left), 5000, message);
});

test('keys pressed past the queue\'s bound are counted in a message, not dropped unsaid', async () => {
  const game = await freshGame();
  // Faster than any game takes them: all in one go, while the game cannot run.
  await game.page.evaluate(() => {
    for (let i = 0; i < 5000; ++i) window.dispatchEvent(new KeyboardEvent('keydown', { key: 'x', code: 'KeyX' }));
  });
  assert.match(await game.status(), /держит 4096 нажатий\), пропущено нажатий: 904\./);
});

test('a window too small for 80x25 of the smallest cells shows the terminal\'s notice and holds the game', async () => {
  const game = await site.open({ viewport: { width: 300, height: 400 } });
  const notice = game.page.locator('#size-notice');
  await notice.waitFor();
  assert.ok(!(await game.page.locator('#screen-box').isVisible()));
  const lines = (await notice.textContent()).split('\n');
  assert.match(lines[0], /^Увеличьте окно хотя бы до 80x25 \(сейчас \d+x\d+\)$/);
  assert.match(lines[1], /^Please enlarge the window to at least 80x25 \(now \d+x\d+\)$/);
  // The game waits behind the notice, and so do the keys; both go on once
  // the screen shows again.
  await game.type('n');
  await new Promise((resolve) => setTimeout(resolve, 500));
  assert.ok(!(await game.text()).includes('Товары на складе:'), 'the intro waits');
  await game.page.setViewportSize({ width: 800, height: 600 });
  await game.page.locator('#screen-box').waitFor();
  assert.ok(!(await notice.isVisible()));
  await game.waitForMainScreen();
  await game.page.waitForFunction(() => window.quelmoth.screenText()[0].includes('Дата:2.1.2003'));
});
