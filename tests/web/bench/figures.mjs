// The page's figures: what it loads, how soon the first screen shows, and
// the processor time it takes while the game waits (for a key, through a
// pause, with a blinking cell), beside a blank page in the same browser.
// Run by scripts/bench-web; prints, asserts nothing.
import { readFileSync, readdirSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { kFastClockDir, kWebDir, savedFile, startSite } from '../support/game_page.mjs';

const kWindowMs = 5000;
const kPageFiles = ['index.html', 'quelmoth.css', 'quelmoth_page.js', 'quelmoth.js', 'quelmoth.wasm'];

function sizes() {
  let total = 0;
  for (const file of kPageFiles) {
    const bytes = statSync(join(kWebDir, file)).size;
    total += bytes;
    console.log(`  ${file.padEnd(18)} ${String(bytes).padStart(8)} bytes`);
  }
  console.log(`  ${'total'.padEnd(18)} ${String(total).padStart(8)} bytes (budget 1572864)`);
}

// Processor time of every process this script started (the browser and
// its helpers), in clock ticks.
function browserTicks() {
  const children = new Map();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      children.set(Number(name), { parent: Number(fields[1]), ticks: Number(fields[11]) + Number(fields[12]) });
    } catch {
      // gone meanwhile
    }
  }
  let ticks = 0;
  const todo = [process.pid];
  while (todo.length > 0) {
    const pid = todo.pop();
    if (pid !== process.pid) ticks += children.get(pid)?.ticks || 0;
    for (const [child, info] of children) if (info.parent === pid) todo.push(child);
  }
  return ticks;
}

// Per second of the window: the tab's script time and main-thread task
// time (Chromium's ScriptDuration and TaskDuration), and the processor time
// of the whole browser.
async function idleFigures(game) {
  const cdp = await game.page.context().newCDPSession(game.page);
  await cdp.send('Performance.enable');
  const metrics = async () =>
    Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
  const before = await metrics();
  const ticks0 = browserTicks();
  await sleep(kWindowMs);
  const after = await metrics();
  const browserMs = ((browserTicks() - ticks0) * 1000) / 100;  // USER_HZ is 100 on Linux
  const perSecond = (ms) => (ms / (kWindowMs / 1000)).toFixed(2).padStart(6);
  const scriptMs = (after.ScriptDuration - before.ScriptDuration) * 1000;
  const taskMs = (after.TaskDuration - before.TaskDuration) * 1000;
  return `script ${perSecond(scriptMs)} ms/s, tab's main thread ${perSecond(taskMs)} ms/s, whole browser ${perSecond(browserMs)} ms/s`;
}

async function firstScreenMs(game) {
  await game.page.waitForFunction(() => window.quelmoth.screenText().some((row) => row.trim() !== ''), null, { polling: 'raf' });
  return game.page.evaluate(() => Math.round(performance.now()));
}

async function loadPosition(game, name, values) {
  await game.page.setInputFiles('#upload', { name, mimeType: 'text/plain', buffer: savedFile(values) });
  await game.page.waitForSelector(`#saved-list a:text-is("${name}")`);
  await game.type(`l${name}\r`);
  await game.page.waitForFunction((money) => window.quelmoth.screenText()[0].includes(`Деньги:${money} `), values[13]);
}

console.log('What the page loads (build/web/):');
sizes();

// One browser at a time, so that the processor time is that of one.
const fast = await startSite(kFastClockDir);
try {
  const blank = await fast.open();
  await blank.page.goto('about:blank');
  console.log(`\nProcessor time over ${kWindowMs / 1000} s:`);
  console.log(`  a blank page (reference):        ${await idleFigures(blank)}`);
  await blank.page.close();

  const game = await fast.open();
  await game.waitForMainScreen();
  await loadPosition(game, 'steady', [3, 250, 1, 310, 0, 207, 12, 33, 9, 41, 180, 299, 160, 987]);
  console.log(`  main screen, waiting for a key:  ${await idleFigures(game)}`);
  await loadPosition(game, 'blinks', [3, 250, 1, 310, 0, 207, 12, 33, 9, 41, 300, 299, 160, 988]);
  console.log(`  the same with a blinking price:  ${await idleFigures(game)}`);
  await game.page.close();
} finally {
  await fast.close();
}
const real = await startSite(kWebDir);
try {
  const intro = await real.open();
  const first = await firstScreenMs(intro);
  await intro.waitForRain();
  console.log(`  the intro's 34 s pause:          ${await idleFigures(intro)}`);
  console.log(`\nFirst screen (the rain) ${first} ms after the page began to load.`);
} finally {
  await real.close();
}
