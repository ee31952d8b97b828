// Saved games in the browser's storage: through a reload, out as a
// download and in from the computer, byte for byte the terminal's files,
// with the game's own messages when something is wrong.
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

async function save(game, name) {
  await game.type(`v${name}\r`);
  await game.waitForMainScreen();
}

test('a save, a reload and a load give back the same values, and the download is the file byte for byte', async () => {
  const game = await freshGame();
  await game.type('n');  // a day on, so the date is not the one a new game has
  await game.page.waitForFunction(() => window.quelmoth.screenText()[0].includes('Дата:2.1.2003'));
  const saved = await game.mainScreen();
  await save(game, 'партия1');  // a Cyrillic name, as typed at the prompt
  await game.page.waitForSelector('#saved-list a:text-is("партия1")');

  const [download] = await Promise.all([
    game.page.waitForEvent('download'),
    game.page.click('#saved-list a:text-is("партия1")'),
  ]);
  assert.equal(download.suggestedFilename(), 'партия1');
  assert.deepEqual(await readFile(await download.path()), savedFile(savedValues(saved)));
  // The keys are the game's again after the click, Enter included.
  await game.type('v\r');
  await game.waitForText('File not saved!');  // an empty name
  assert.equal(await game.status(), 'Игра не сохранена: имя файла пустое.');
  await game.type('\r');
  await game.waitForMainScreen();

  await game.page.reload();
  await game.waitForMainScreen();
  assert.equal((await game.mainScreen()).date, '1.1.2003');  // a new game
  await game.type('lпартия1\r');
  await game.waitForMainScreen();
  const loaded = await game.mainScreen();
  assert.deepEqual(savedValues(loaded), savedValues(saved));
  assert.equal(loaded.date, '1.1.2003');  // the date is not in the file
  assert.deepEqual(game.errors, []);
});

test('a file from the computer that is no saved game gives "File is damaged!" and changes nothing', async () => {
  const game = await freshGame();
  const before = await game.mainScreen();
  await game.page.setInputFiles('#upload', {
    name: 'screenshot.png', mimeType: 'image/png', buffer: Buffer.from('\x89PNG\r\n\x1a\n...', 'latin1'),
  });
  await game.page.waitForSelector('#saved-list a:text-is("screensh")');  // the 8 characters the prompt takes
  await game.type('lscreensh\r');
  await game.waitForText('File is damaged!');
  assert.equal((await game.row(1)).trimEnd(), 'File is damaged!');
  await game.type('\r');
  await game.waitForMainScreen();
  assert.deepEqual(await game.mainScreen(), before);
});

test('a name the storage does not hold gives "File not found!"', async () => {
  const game = await freshGame();
  await game.type('lnosuch\r');
  await game.waitForText('File not found!');
  await game.type('\r');
  await game.waitForMainScreen();
});

// Full storage and storage the browser refuses fail the same way for the
// game (setItem throws), each with its reason for the player.
const kStorageFailures = [
  ['full', 'QuotaExceededError', /^Игра «keep» не сохранена: хранилище браузера для этой страницы заполнено/],
  ['refused', 'SecurityError', /^Игра «keep» не сохранена: браузер не даёт этой странице хранить данные/],
];
for (const [what, error, why] of kStorageFailures) {
  test(`storage that is ${what} gives "File not saved!" and keeps the old file`, async () => {
    const game = await freshGame();
    await save(game, 'keep');
    const kept = await game.page.evaluate(() => window.quelmoth.readSaved('keep'));
    await game.page.evaluate((name) => {
      Storage.prototype.setItem = () => { throw new DOMException('no room', name); };
    }, error);
    await game.type('n');
    await game.type('vkeep\r');
    await game.waitForText('File not saved!');
    // The line under the screen says why.
    assert.match(await game.status(), why);
    assert.equal(await game.page.evaluate(() => window.quelmoth.readSaved('keep')), kept);
    await game.type('\r');
    await game.waitForMainScreen();
  });
}

test('an uploaded saved game from the terminal loads, and what is loaded saves back identically', async () => {
  const game = await freshGame();
  // Blank lines and a word after a number, as the terminal's reader allows.
  const bytes = Buffer.from('3\r\n\r\n250\r\n1 rifles\r\n310\r\n0\r\n207\r\n12\r\n33\r\n9\r\n41\r\n180\r\n299\r\n160\r\n-25\r\n', 'latin1');
  await game.page.setInputFiles('#upload', { name: 'term', mimeType: 'text/plain', buffer: bytes });
  await game.page.waitForSelector('#saved-list a:text-is("term")');
  await game.type('lterm\r');
  await game.page.waitForFunction(() => window.quelmoth.screenText()[0].includes('Деньги:-25 '));
  const shown = await game.mainScreen();
  assert.deepEqual(savedValues(shown), [3, 250, 1, 310, 0, 207, 12, 33, 9, 41, 180, 299, 160, -25]);
  await save(game, 'again');
  const stored = await game.page.evaluate(() => window.quelmoth.readSaved('again'));
  assert.deepEqual(Buffer.from(stored, 'latin1'), savedFile(savedValues(shown)));
});
