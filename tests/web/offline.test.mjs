// The page without a network: a service worker keeps its files after one
// visit, a new build replaces them, the manifest makes it installable, and
// from disk it says how to serve it.
import { after, test } from 'node:test';
import assert from 'node:assert/strict';
import { cp, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { kFastClockDir, startSite } from './support/game_page.mjs';

const sites = [];
after(async () => { for (const site of sites) await site.close(); });

async function siteOn(folder) {
  const site = await startSite(folder);
  sites.push(site);
  return site;
}

// The page's own worker controls the tab, so its files are kept.
async function waitForWorker(game) {
  await game.page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30000 });
}

test('after one visit the page reloads without its server and reaches the main screen', async () => {
  const site = await siteOn(kFastClockDir);
  const game = await site.open();
  await game.waitForMainScreen();
  await waitForWorker(game);
  await site.stopServing();
  await game.page.reload();
  await game.waitForMainScreen();
  await game.type('n');
  await game.page.waitForFunction(() => window.quelmoth.screenText()[0].includes('Дата:2.1.2003'));
  assert.deepEqual(game.errors, []);
});

test('the manifest names the game, its icons, colours and standalone display, and the browser can install it', async () => {
  const site = await siteOn(kFastClockDir);
  const game = await site.open();
  await game.waitForMainScreen();
  await waitForWorker(game);
  const cdp = await game.page.context().newCDPSession(game.page);
  const manifest = await cdp.send('Page.getAppManifest');
  assert.deepEqual(manifest.errors, []);
  const fields = JSON.parse(manifest.data);
  assert.equal(fields.name, 'Quelmoth');
  assert.equal(fields.display, 'standalone');
  assert.ok(fields.background_color && fields.theme_color);
  assert.deepEqual(fields.icons.map((icon) => icon.sizes), ['192x192', '512x512']);
  // The tests' browser profile is off the record, which no page can change.
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors.map((error) => error.errorId).filter((id) => id !== 'in-incognito'), []);
});

test('a new build replaces the kept one on the next visit, and the visit after plays it, also offline', async () => {
  const folder = await mkdtemp(join(tmpdir(), 'quelmoth-page-'));
  try {
    await cp(kFastClockDir, folder, { recursive: true });
    const site = await siteOn(folder);
    const game = await site.open();
    await game.waitForMainScreen();
    await waitForWorker(game);
    // A new build: another page and another stamp in the worker.
    const page = join(folder, 'index.html');
    await writeFile(page, (await readFile(page, 'utf8')).replace('<title>Quelmoth</title>', '<title>Quelmoth 2</title>'));
    const worker = join(folder, 'service_worker.js');
    await writeFile(worker, (await readFile(worker, 'utf8')).replace(/const kVersion = '[^']*'/, "const kVersion = 'next'"));

    await game.page.reload();
    await game.waitForMainScreen();
    assert.equal(await game.page.title(), 'Quelmoth', 'this visit still plays the kept build');
    await game.page.waitForFunction(() => document.getElementById('status').textContent.includes('новая версия'), null, { timeout: 30000 });
    // The old build's cache goes once the new worker is active.
    let kept = [];
    for (const deadline = Date.now() + 30000; Date.now() < deadline; await sleep(100)) {
      kept = await game.page.evaluate(() => caches.keys());
      if (kept.length === 1 && kept[0].endsWith(' next')) break;
    }
    assert.deepEqual(kept.map((name) => name.split(' ').pop()), ['next']);

    await site.stopServing();
    await game.page.reload();
    await game.waitForMainScreen();
    assert.equal(await game.page.title(), 'Quelmoth 2');
  } finally {
    await rm(folder, { recursive: true, force: true });
  }
});

test('opened from disk, the page says in one line that it needs a server and how to start one', async () => {
  const site = await siteOn(kFastClockDir);
  const game = await site.open({ blank: true });
  await game.page.goto(`file://${join(kFastClockDir, 'index.html')}`);
  const shown = (await game.page.locator('body').innerText()).trim();
  assert.equal(shown.split('\n').length, 1, shown);
  // What works with no more than the built folder and Python.
  assert.match(shown, /в папке, где лежит index\.html, выполните python3 -m http\.server 8000 --bind 127\.0\.0\.1/);
  assert.doesNotMatch(shown, /scripts\/web/);
  assert.match(shown, /веб-сервер/);
});
