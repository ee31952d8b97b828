// A game waiting for a key costs next to nothing: the cursor stops
// blinking 10 s after the last key, and the audio context sleeps between
// tones.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { kFastClockDir, startSite } from './support/game_page.mjs';

let site;
before(async () => { site = await startSite(kFastClockDir); });
after(async () => { await site?.close(); });

test('the cursor blinks after a key and rests, shown, from 10 s after it', { timeout: 60000 }, async () => {
  const game = await site.open();
  await game.waitForMainScreen();
  // Each change of the cursor's visibility, in ms after the key.
  await game.page.evaluate(() => {
    const cursor = document.getElementById('cursor');
    window.cursorChanges = [];
    let shown = cursor.style.visibility;
    new MutationObserver(() => {
      if (cursor.style.visibility === shown) return;
      shown = cursor.style.visibility;
      window.cursorChanges.push([performance.now() - window.keyAt, shown]);
    }).observe(cursor, { attributes: true, attributeFilter: ['style'] });
    window.addEventListener('keydown', () => { window.keyAt = performance.now(); }, { capture: true });
  });
  await game.type('x');  // no command: the screen stays as it is
  await new Promise((resolve) => setTimeout(resolve, 12500));
  const changes = await game.page.evaluate(() => window.cursorChanges);
  const early = changes.filter(([at]) => at < 2000);
  assert.ok(early.length >= 10, `${early.length} changes in the first 2 s: it blinks`);
  const [lastAt, lastState] = changes[changes.length - 1];
  assert.equal(lastState, 'visible', 'it rests shown');
  assert.ok(lastAt >= 9800 && lastAt < 10500, `the last change ${lastAt} ms after the key`);
});

test('the audio context is suspended once a tone has ended', async () => {
  const game = await site.open({
    initScript: () => {
      window.tonesStarted = 0;
      const start = OscillatorNode.prototype.start;
      OscillatorNode.prototype.start = function (...args) {
        window.tonesStarted += 1;
        return start.apply(this, args);
      };
    },
  });
  await game.waitForMainScreen();
  await game.type('b');  // the buy screen opens with a tone
  await game.waitForText('Что покупаем?');
  await game.type('\x1b');
  await game.waitForMainScreen();
  assert.ok(await game.page.evaluate(() => window.tonesStarted) >= 1);
  await game.page.waitForFunction(() => window.quelmoth.audioState === 'suspended');
});
