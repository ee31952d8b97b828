// The page as shipped, with its real clock: the intro's rain and pauses
// take their time, and keys typed meanwhile wait and run afterwards. About
// 70 seconds; it runs beside the other files.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { kWebDir, startSite } from './support/game_page.mjs';

let site;
before(async () => { site = await startSite(kWebDir); });
after(async () => { await site?.close(); });

// Every oscillator the page starts and stops, with its wave and frequency.
function recordTones() {
  window.tones = [];
  const start = OscillatorNode.prototype.start;
  const stop = OscillatorNode.prototype.stop;
  OscillatorNode.prototype.start = function (...args) {
    window.tones.push({ type: this.type, hertz: this.frequency.value, on: performance.now(), off: null });
    return start.apply(this, args);
  };
  OscillatorNode.prototype.stop = function (...args) {
    window.tones[window.tones.length - 1].off = performance.now();
    return stop.apply(this, args);
  };
}

test('keys typed during the intro\'s pause and during the tone run afterwards, in order', { timeout: 150000 }, async () => {
  const game = await site.open({ initScript: recordTones });
  // The rain fills the screen in light green, then the game pauses 34 s.
  await game.waitForRain();
  assert.equal(await game.page.evaluate(() => window.quelmoth.cellAttribute(1, 1) & 0x0F), 10);
  await game.type('n');
  await game.waitForText('Welcome to Quelmoth!', 60000);
  assert.equal((await game.row(1)).trimEnd(), `${' '.repeat(29)}Welcome to Quelmoth!`);
  await game.type('n');
  await game.waitForMainScreen(60000);
  // Both presses of n were kept: two days on from 1.1.2003.
  await game.page.waitForFunction(() => window.quelmoth.screenText()[0].includes('Дата:3.1.2003'));

  // b sounds the tone for half a second before the buy screen opens; the
  // 1 typed meanwhile chooses the pistols once it is open.
  await game.type('b1');
  await game.waitForText('Сколько покупаем:', 30000);
  assert.match(await game.text(), /Вы можете купить -?\d+ пистолетов\./);

  // Two tones so far, each a 200 Hz square wave for half a second: after b
  // and after the 1. The first key press made sound possible.
  const tones = await game.page.evaluate(() => window.tones);
  assert.equal(tones.length, 2);
  for (const tone of tones) {
    assert.equal(tone.type, 'square');
    assert.equal(tone.hertz, 200);
    assert.ok(tone.off - tone.on >= 495, `the tone lasted ${tone.off - tone.on} ms`);
  }
  assert.deepEqual(game.errors, []);
});
