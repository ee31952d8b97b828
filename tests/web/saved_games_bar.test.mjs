// The bar of saved games: files of any size, names the prompt can take,
// downloads that are current across tabs, deletion, and a bar that keeps
// every control reachable however many games are saved.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { kFastClockDir, savedFile, savedValues, startSite } from './support/game_page.mjs';

let site;
before(async () => { site = await startSite(kFastClockDir); });
after(async () => { await site?.close(); });

async function freshGame(options) {
  const game = await site.open(options);
  await game.waitForMainScreen();
  return game;
}

const position = (money) => [3, 250, 1, 310, 0, 207, 12, 33, 9, 41, 180, 299, 160, money];

async function download(game, name) {
  const [file] = await Promise.all([
    game.page.waitForEvent('download'),
    game.page.click(`#saved-list a:text-is("${name}")`),
  ]);
  return readFile(await file.path());
}

test('a file of 4.5 MB whose first 14 lines are a saved game loads as in the terminal, and the game goes on', async () => {
  const game = await freshGame();
  const tail = Buffer.alloc(4.5 * 1024 * 1024, '7\r\n');
  const message = await game.upload('huge', Buffer.concat([savedFile(position(4321)), tail]));
  assert.match(message, /введите huge/);
  await game.load('huge', 4321);
  await game.type('n');
  await game.page.waitForFunction(() => window.quelmoth.screenText()[0].includes('Дата:2.1.2003'));
  assert.deepEqual(game.errors, []);
});

test('a file over the bound is refused with a message that names the bound, and nothing is stored', async () => {
  const game = await freshGame();
  const message = await game.upload('video.mp4', Buffer.alloc(5000001, 1));
  assert.match(message, /больше 5 000 000 байт, а сохранённая игра занимает не больше 112 байт/);
  assert.match(message, /не загружен/);
  assert.equal(await game.page.evaluate(() => window.quelmoth.readSaved('video.mp')), null);
  assert.equal(await game.page.locator('#saved-list a').count(), 0);
});

test('two tabs: the download gives the file as saved last in either tab, and the list follows the other tab', async () => {
  const a = await freshGame();
  const b = await a.newTab();
  await b.waitForMainScreen();
  await a.type('vx\r');
  await a.waitForMainScreen();
  await b.type('nnn');
  await b.page.waitForFunction(() => window.quelmoth.screenText()[0].includes('Дата:4.1.2003'));
  const saved = savedFile(savedValues(await b.mainScreen()));
  await b.type('vx\r');
  await b.waitForMainScreen();
  await b.page.bringToFront();
  assert.deepEqual(await download(b, 'x'), saved);
  await a.page.bringToFront();
  assert.deepEqual(await download(a, 'x'), saved);
  // A name saved in B shows in A's list without a reload.
  await b.type('vy\r');
  await a.page.waitForSelector('#saved-list a:text-is("y")');
});

test('a saved game is deleted after a confirmation, and kept when the player says no', async () => {
  const game = await freshGame();
  for (const name of ['gone', 'stay']) {
    await game.type(`v${name}\r`);
    await game.page.waitForSelector(`#saved-list a:text-is("${name}")`);
  }
  const answers = [false, true];
  const questions = [];
  game.page.on('dialog', (dialog) => {
    questions.push(dialog.message());
    return answers.shift() ? dialog.accept() : dialog.dismiss();
  });
  const remove = game.page.getByRole('button', { name: 'Удалить «gone»' });
  await remove.click();
  assert.notEqual(await game.page.evaluate(() => window.quelmoth.readSaved('gone')), null);
  // The second time from the keyboard: Enter on the focused ✕.
  await remove.focus();
  await game.page.keyboard.press('Enter');
  await game.page.waitForFunction(() => window.quelmoth.readSaved('gone') === null);
  assert.equal(questions.length, 2);
  assert.match(questions[0], /«gone»/);
  assert.deepEqual(await game.page.locator('#saved-list a').allTextContents(), ['stay']);
  assert.match(await game.status(), /«gone» удалена/);
  // The keyboard stays in the list, on the next game.
  assert.equal(await game.page.evaluate(() => document.activeElement.textContent), 'stay');
});

// A file's name on the computer, the games already saved (name: money),
// and the name the page saves it under, with the reason it gives.
const kNames = [
  ['partie123.sav', {}, 'partie12', /8 знаков/],
  ['ünï.txt', {}, '_n_.txt', /заменены на _/],
  ['Ход 2.sav', {}, 'Ход 2.sa', /8 знаков/],
  ['known', { known: 500 }, 'known~1', /«known» уже у другой игры/],
  ['longname.sav', { longname: 500 }, 'longna~1', /«longname» уже у другой игры/],
  ['same', { same: 777 }, 'same', /уже сохранён как «same»/],
];

test('an uploaded name is one the prompt can take and replaces no other game; the message says what to type', async () => {
  for (const [fileName, existing, expected, reason] of kNames) {
    const game = await freshGame();
    await game.page.evaluate((games) => {
      for (const [name, bytes] of Object.entries(games)) window.quelmoth.replaceSaved(name, bytes);
    }, Object.fromEntries(Object.entries(existing).map(([name, money]) => [name, savedFile(position(money)).toString('latin1')])));
    const message = await game.upload(fileName, savedFile(position(777)));
    assert.match(message, reason, fileName);
    assert.match(message, new RegExp(`введите ${expected.replace('.', '\\.')}$`), fileName);
    await game.load(expected, 777);
    for (const [name, money] of Object.entries(existing)) {
      const kept = await game.page.evaluate((n) => window.quelmoth.readSaved(n), name);
      assert.equal(kept, savedFile(position(money)).toString('latin1'), `${fileName}: ${name} kept`);
    }
    await game.page.context().close();
  }
});

// Each control of the bar, once scrolled to, is in the window and is what
// a tap at its middle reaches.
async function unreachable(page) {
  return page.evaluate(() => {
    const missed = [];
    for (const control of document.querySelectorAll('#files button, #files a')) {
      control.scrollIntoView({ block: 'nearest' });
      const box = control.getBoundingClientRect();
      const x = box.left + box.width / 2;
      const y = box.top + box.height / 2;
      const inside = box.width > 0 && x >= 0 && y >= 0 && x <= innerWidth && y <= innerHeight;
      if (!inside || !control.contains(document.elementFromPoint(x, y))) missed.push(control.textContent);
    }
    return missed;
  });
}

test('with 25 saved games the bar wraps on a phone and a desktop, and every control stays reachable', async () => {
  const windows = [
    { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
    { viewport: { width: 1280, height: 900 } },
  ];
  for (const window of windows) {
    const game = await freshGame(window);
    await game.page.evaluate(() => {
      for (let i = 1; i <= 25; ++i) window.quelmoth.replaceSaved(`игра${String(i).padStart(2, '0')}`, '1\r\n');
    });
    assert.equal(await game.page.locator('#saved-list a').count(), 25);
    const label = JSON.stringify(window.viewport);
    const upload = await game.page.locator('#upload-button').boundingBox();
    assert.ok(upload.y + upload.height <= window.viewport.height && upload.x + upload.width <= window.viewport.width, label);
    assert.deepEqual(await unreachable(game.page), [], label);
    assert.ok(await game.page.locator('#screen-box').isVisible(), `${label}: the screen still shows`);
    await game.page.context().close();
  }
});
