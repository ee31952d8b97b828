// Controls large enough to hit: axe-core's target-size rule on a desktop
// and a phone, 44x44 CSS px for every on-screen key, and one first-level
// heading that names the page.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { kFastClockDir, startSite } from './support/game_page.mjs';
import { axeFindings } from './support/axe.mjs';

let site;
before(async () => { site = await startSite(kFastClockDir); });
after(async () => { await site?.close(); });

const kDesktop = { viewport: { width: 1280, height: 900 } };
const kPhone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// A page with saved games in its bar, so that their links and ✕ are checked too.
async function gameWithSaves(options) {
  const game = await site.open(options);
  await game.waitForMainScreen();
  await game.page.evaluate(() => {
    for (const name of ['один', 'два', 'g3']) window.quelmoth.replaceSaved(name, '1\r\n');
  });
  return game;
}

for (const [what, options, keysShown] of [['a desktop', kDesktop, false], ['a desktop with the keys', kDesktop, true], ['a 390x844 phone', kPhone, true]]) {
  test(`${what}: no target-size violation, one first-level heading`, async () => {
    const game = await gameWithSaves(options);
    const toggle = game.page.getByRole('button', { name: 'Клавиши на экране' });
    if ((await toggle.getAttribute('aria-pressed')) !== String(keysShown)) await toggle.click();
    const found = await axeFindings(game.page, ['target-size', 'page-has-heading-one']);
    assert.deepEqual(found, { violations: [], incomplete: [] });
    assert.equal(await game.page.getByRole('heading', { level: 1 }).count(), 1);
    await game.page.context().close();
  });
}

test('every on-screen key is at least 44x44 CSS px on a phone, upright and sideways, and on a desktop', async () => {
  const windows = [kPhone, { ...kPhone, viewport: { width: 844, height: 390 } }, { ...kPhone, viewport: { width: 640, height: 360 }, deviceScaleFactor: 2 }, kDesktop];
  for (const options of windows) {
    const game = await site.open(options);
    await game.waitForMainScreen();
    const toggle = game.page.getByRole('button', { name: 'Клавиши на экране' });
    if ((await toggle.getAttribute('aria-pressed')) !== 'true') await toggle.click();
    const sizes = await game.page.locator('#touch-keys button, #typing').evaluateAll((elements) =>
      elements.map((element) => { const box = element.getBoundingClientRect(); return [element.textContent || element.id, box.width, box.height]; }));
    assert.equal(sizes.length, 21, JSON.stringify(options.viewport));
    for (const [name, width, height] of sizes) assert.ok(width >= 44 && height >= 44, `${JSON.stringify(options.viewport)}: ${name} is ${width}x${height}`);
    await game.page.context().close();
  }
});
