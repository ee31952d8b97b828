// What a game waiting for a key costs the machine: the processor time of
// the whole browser over 10 s from 12 s after the last key (the cursor
// rests from 10 s), beside a blank page measured just before in the same
// browser, 12 s after it opened. Its own browser, so that no other test's
// tab counts; about 50 seconds.
//
// With a blinking price the page draws a frame at each of the PC's 4.4
// phase changes a second, which costs about what a page toggling one
// small element costs (bench/figures.mjs prints both): 25 to 45 ms/s here
// depending on the machine's load, too close to its goal of 35 for a test
// that must not fail by chance.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { setTimeout as sleep } from 'node:timers/promises';
import { browserMsPerSecond } from './support/browser_cpu.mjs';
import { kFastClockDir, savedFile, startSite } from './support/game_page.mjs';

// A tab has settled 12 s after it opened or took its last key; the
// browser's own start is over by then too.
const kSettleMs = 12000;
const kWindowMs = 10000;

// Every sale price below its purchase price: nothing blinks.
const kSteady = [3, 250, 1, 310, 0, 207, 12, 33, 9, 41, 180, 299, 160, 987];

let site;
before(async () => { site = await startSite(kFastClockDir); });
after(async () => { await site?.close(); });

test('waiting for a key with nothing blinking costs at most 5 ms/s over a blank page', { timeout: 120000 }, async (t) => {
  const blank = await site.open({ blank: true });
  await sleep(kSettleMs);
  const blankMs = await browserMsPerSecond(kWindowMs);
  await blank.page.context().close();

  const game = await site.open();
  await game.waitForMainScreen();
  await game.upload('steady', savedFile(kSteady));
  await game.load('steady', kSteady[13]);
  const blinking = await game.page.evaluate(() => {
    let cells = 0;
    for (let row = 1; row <= 25; ++row) for (let column = 1; column <= 80; ++column) cells += window.quelmoth.cellAttribute(column, row) >> 7;
    return cells;
  });
  assert.equal(blinking, 0, 'nothing blinks');
  await sleep(kSettleMs);
  const waitingMs = await browserMsPerSecond(kWindowMs);
  t.diagnostic(`blank page ${blankMs.toFixed(1)} ms/s, the game waiting ${waitingMs.toFixed(1)} ms/s`);
  assert.ok(waitingMs <= blankMs + 5, `${waitingMs.toFixed(1)} ms/s beside a blank page's ${blankMs.toFixed(1)}`);
});
