// The page for screen readers and the keyboard alone: the screen's text in
// the accessibility tree, Tab out of the game and back, the upload as a
// button, and a line that says what to press before the first key.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { kFastClockDir, startSite } from './support/game_page.mjs';

let site;
before(async () => { site = await startSite(kFastClockDir); });
after(async () => { await site?.close(); });

// Every name and value a screen reader can find, from Chromium's own tree.
async function accessibleTexts(page) {
  const cdp = await page.context().newCDPSession(page);
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  return nodes.filter((node) => !node.ignored).flatMap((node) => [node.name?.value, node.value?.value]).filter(Boolean);
}

test('the accessibility tree holds the main screen\'s text, and follows the screen', async () => {
  const game = await site.open();
  await game.waitForMainScreen();
  await game.page.waitForFunction(() => document.getElementById('screen-text').textContent.includes('Выход.'));
  const texts = (await accessibleTexts(game.page)).join('\n');
  for (const words of ['Выход.', 'Деньги', 'Товары на складе:']) assert.ok(texts.includes(words), words);
  // It is polite and says what changed: a new day changes the date's row.
  assert.equal(await game.page.getAttribute('#screen-text', 'aria-live'), 'polite');
  await game.type('n');
  await game.page.waitForFunction(() => document.getElementById('screen-text').textContent.includes('Дата:2.1.2003'));
  // The canvases are the text's picture, not more content.
  const canvases = await game.page.locator('canvas').count();
  assert.ok(canvases >= 2);
  assert.equal(await game.page.locator('canvas[aria-hidden="true"]').count(), canvases);
});

test('Tab leaves the game\'s screen for the page\'s controls, reaches the upload button, and Shift-Tab comes back', async () => {
  const game = await site.open();
  await game.waitForMainScreen();
  const focused = () => game.page.evaluate(() => document.activeElement.id || document.activeElement.textContent);
  const chooser = game.page.waitForEvent('filechooser');
  assert.equal(await focused(), 'screen-box');
  let presses = 0;
  while ((await focused()) === 'screen-box' && presses < 10) {
    await game.page.keyboard.press('Tab');
    ++presses;
  }
  assert.notEqual(await focused(), 'screen-box', 'ten presses of Tab leave the screen');
  assert.notEqual(await focused(), '', 'the focus is on a control, not the page');
  // The upload button is one of the controls Tab reaches; Enter opens the file chooser.
  while ((await focused()) !== 'upload-button' && presses < 20) {
    await game.page.keyboard.press('Tab');
    ++presses;
  }
  assert.equal(await focused(), 'upload-button');
  await game.page.keyboard.press('Enter');
  assert.ok(await chooser);
  // The game still takes its keys while a control has the focus.
  await game.type('n');
  await game.page.waitForFunction(() => window.quelmoth.screenText()[0].includes('Дата:2.1.2003'));
  while ((await focused()) !== 'screen-box' && presses < 40) {
    await game.page.keyboard.press('Shift+Tab');
    ++presses;
  }
  assert.equal(await focused(), 'screen-box');
});

test('before the first key the line under the screen says what to press and that sound starts with it', async () => {
  const game = await site.open();
  await game.waitForMainScreen();
  const hint = await game.status();
  assert.match(hint, /b, s, p, n, v, l, Esc/);
  assert.match(hint, /звук/i);
  const line = await game.page.locator('#status').boundingBox();
  const screen = await game.page.locator('#screen-box').boundingBox();
  assert.ok(line.y >= screen.y + screen.height, 'under the screen');
  await game.type('n');
  await game.page.waitForFunction((text) => document.getElementById('status').textContent !== text, hint);
});
