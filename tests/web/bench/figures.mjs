// The page's figures: what it loads, how soon the first screen shows, and
// the processor time it takes while the game waits (for a key, with the
// cursor blinking, with a blinking price, through the intro's pause),
// beside a blank page and a page that toggles one small element every
// 229 ms, all in one browser, each measured after the same settling time.
// Run by scripts/bench-web; prints, asserts nothing.
import { readFileSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { browserMsPerSecond } from '../support/browser_cpu.mjs';
import { kFastClockDir, kWebDir, savedFile, startSite } from '../support/game_page.mjs';
import { serveFolder } from '../support/static_server.mjs';

const kSettleMs = 12000;
const kWindowMs = 10000;

// The files the service worker keeps are the files the page loads.
function sizes() {
  const worker = readFileSync(join(kWebDir, 'service_worker.js'), 'utf8');
  const files = JSON.parse(`[${/^const kFiles = \[(.*)\];$/m.exec(worker)[1].replaceAll("'", '"')}]`).filter((f) => f !== './');
  let total = 0;
  for (const file of ['service_worker.js', ...files]) {
    const bytes = statSync(join(kWebDir, file)).size;
    total += bytes;
    console.log(`  ${file.padEnd(22)} ${String(bytes).padStart(8)} bytes`);
  }
  console.log(`  ${'total'.padEnd(22)} ${String(total).padStart(8)} bytes (budget 1572864)`);
}

// Per second of the window: the tab's script and main-thread task time
// (Chromium's ScriptDuration and TaskDuration), and the processor time of
// the whole browser.
let blankMs = null;
async function figures(game, goal) {
  const cdp = await game.page.context().newCDPSession(game.page);
  await cdp.send('Performance.enable');
  const metrics = async () =>
    Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
  const before = await metrics();
  const browserMs = await browserMsPerSecond(kWindowMs);
  const after = await metrics();
  const perSecond = (ms) => (ms / (kWindowMs / 1000)).toFixed(1).padStart(6);
  const scriptMs = (after.ScriptDuration - before.ScriptDuration) * 1000;
  const taskMs = (after.TaskDuration - before.TaskDuration) * 1000;
  blankMs ??= browserMs;
  // `goal`: undefined for none of this, null to say only how far over.
  const over = goal === undefined ? '' : `, ${(browserMs - blankMs).toFixed(1)} over the blank page${goal === null ? '' : ` (goal ${goal})`}`;
  return `whole browser ${browserMs.toFixed(1).padStart(6)} ms/s (tab's script ${perSecond(scriptMs)}, main thread ${perSecond(taskMs)})${over}`;
}

const kOneElement = `<!doctype html><div id="d" style="position:absolute;width:16px;height:16px;background:#fff"></div>
<script>setInterval(() => { d.style.visibility = d.style.visibility === 'hidden' ? 'visible' : 'hidden'; }, 229);</script>`;

async function loadPosition(game, name, values) {
  await game.upload(name, savedFile(values));
  await game.load(name, values[13]);
}

async function firstScreenMs(game) {
  await game.page.waitForFunction(() => window.quelmoth.screenText().some((row) => row.trim() !== ''), null, { polling: 'raf' });
  return game.page.evaluate(() => Math.round(performance.now()));
}

console.log('What the page loads (build/web/):');
sizes();

// One browser for every figure, so that each is measured beside the same
// references; one tab at a time, each settled for the same time.
const site = await startSite(kFastClockDir);
const shipped = await serveFolder(kWebDir);
const line = (label, text) => console.log(`  ${label.padEnd(40)} ${text}`);
try {
  console.log(`\nProcessor time over ${kWindowMs / 1000} s, from ${kSettleMs / 1000} s after the tab opened or took its last key unless the line says otherwise:`);
  const blank = await site.open({ blank: true });
  await sleep(kSettleMs);
  line('a blank page (reference)', await figures(blank));
  await blank.page.setContent(kOneElement);
  await sleep(kSettleMs);
  line('one element toggled every 229 ms (ref.)', await figures(blank, null));
  await blank.page.context().close();

  const game = await site.open();
  await game.waitForMainScreen();
  await loadPosition(game, 'steady', [3, 250, 1, 310, 0, 207, 12, 33, 9, 41, 180, 299, 160, 987]);
  line('main screen, 0-10 s after the key', await figures(game, null));
  await sleep(kSettleMs - kWindowMs);
  line('main screen, waiting for a key', await figures(game, 5));
  await loadPosition(game, 'blinks', [3, 250, 1, 310, 0, 207, 12, 33, 9, 41, 300, 299, 160, 988]);
  await sleep(kSettleMs);
  line('the same with a blinking price', await figures(game, 35));
  await game.page.context().close();

  const intro = await site.open({ url: shipped.url });
  const first = await firstScreenMs(intro);
  await intro.waitForRain();
  await sleep(kSettleMs);
  line('the intro\'s 34 s pause (shipped page)', await figures(intro, null));
  console.log(`\nFirst screen (the rain) ${first} ms after the page began to load.`);
} finally {
  await site.close();
  await shipped.close();
}
