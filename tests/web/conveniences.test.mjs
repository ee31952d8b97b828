// What players expect of a page: paste types keys, a small window says so
// instead of clipping the screen, and the shades and blocks look like the
// PC's.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { kFastClockDir, startSite } from './support/game_page.mjs';

let site;
before(async () => { site = await startSite(kFastClockDir); });
after(async () => { await site?.close(); });

async function freshGame(options) {
  const game = await site.open(options);
  await game.waitForMainScreen();
  return game;
}

// The paste event a browser sends for Ctrl+V or its menu's Paste.
function paste(game, text) {
  return game.page.evaluate((t) => {
    const data = new DataTransfer();
    data.setData('text/plain', t);
    document.getElementById('screen-box').dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
  }, text);
}

test('a paste types its text as keys, in order, a line break as Enter', async () => {
  const game = await freshGame();
  await paste(game, 'nn\nvвставка\r\n');
  await game.page.waitForSelector('#saved-list a:text-is("вставка")');
  assert.equal((await game.mainScreen()).date, '3.1.2003');
  // Ctrl+V itself is no key for the game: only the pasted text is.
  await game.page.keyboard.press('Control+v');
  await game.type('n');
  await game.page.waitForFunction(() => window.quelmoth.screenText()[0].includes('Дата:4.1.2003'));
});

test('a paste larger than the queue is cut with a message that says how much went in', async () => {
  const game = await freshGame();
  await paste(game, 'x'.repeat(5000));
  const message = await game.status();
  const [, typed, of, left] = /поместилось знаков — (\d+) из (\d+), не вставлено — (\d+)/.exec(message) || [];
  assert.equal(Number(of), 5000, message);
  assert.ok(Number(typed) > 0 && Number(typed) <= 4096, message);
  assert.equal(Number(typed) + Number(left), 5000, message);
});

test('keys pressed past the queue\'s bound are counted in a message, not dropped unsaid', async () => {
  const game = await freshGame();
  // Faster than any game takes them: all in one go, while the game cannot run.
  await game.page.evaluate(() => {
    for (let i = 0; i < 5000; ++i) window.dispatchEvent(new KeyboardEvent('keydown', { key: 'x', code: 'KeyX' }));
  });
  assert.match(await game.status(), /держит 4096 нажатий\), пропущено нажатий: 904\./);
});

test('a window too small for 80x25 of the smallest cells shows the terminal\'s notice and holds the game', async () => {
  // A dense screen: its device pixels would hold 80 columns of the smallest
  // cells, its CSS pixels do not.
  const game = await site.open({ viewport: { width: 300, height: 400 }, deviceScaleFactor: 2 });
  const notice = game.page.locator('#size-notice');
  await notice.waitFor();
  assert.ok(!(await game.page.locator('#screen-box').isVisible()));
  const lines = (await notice.textContent()).split('\n');
  // The size is counted in cells of 4x8 CSS px, in the space the screen has.
  const space = await game.page.evaluate(() => {
    const area = document.getElementById('screen-area');
    const style = getComputedStyle(area);
    const width = area.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
    const height = area.clientHeight - parseFloat(style.paddingTop) - parseFloat(style.paddingBottom);
    return `${Math.floor(width / 4)}x${Math.floor(height / 8)}`;
  });
  assert.equal(lines[0], `Увеличьте окно хотя бы до 80x25 (сейчас ${space})`);
  assert.equal(lines[1], `Please enlarge the window to at least 80x25 (now ${space})`);
  // The game waits behind the notice, and so do the keys; both go on once
  // the screen shows again.
  await game.type('n');
  await new Promise((resolve) => setTimeout(resolve, 500));
  assert.ok(!(await game.text()).includes('Товары на складе:'), 'the intro waits');
  await game.page.setViewportSize({ width: 800, height: 600 });
  await game.page.locator('#screen-box').waitFor();
  assert.ok(!(await notice.isVisible()));
  await game.waitForMainScreen();
  await game.page.waitForFunction(() => window.quelmoth.screenText()[0].includes('Дата:2.1.2003'));
});

// ░ ▒ ▓ drawn by the page's own painter, from the game's table of their
// dots, on a canvas of cells: every pixel is the foreground or the
// background, none a blend, and a quarter, half and three quarters of them
// are lit.
test('the shades are the PC\'s dot patterns, not see-through blocks', async () => {
  const game = await freshGame();
  const shares = await game.page.evaluate(async () => {
    const { CellPainter } = await import('./screen_painter.js');
    const tables = window.quelmoth.glyphTables();
    const results = [];
    for (const [cellWidth, cellHeight] of [[8, 16], [12, 24], [16, 32]]) {
      const canvas = document.createElement('canvas');
      canvas.width = 4 * cellWidth;
      canvas.height = cellHeight;
      const ctx = canvas.getContext('2d');
      ctx.fillStyle = '#000000';
      ctx.fillRect(0, 0, canvas.width, canvas.height);
      const painter = new CellPainter(ctx, cellWidth, cellHeight, tables);
      [0xB0, 0xB1, 0xB2].forEach((code, i) => painter.drawGlyph(code, '#ffffff', i * cellWidth, 0));
      const pixels = ctx.getImageData(0, 0, canvas.width, cellHeight).data;
      const cells = [0, 0, 0];
      let blends = 0;
      for (let y = 0; y < cellHeight; ++y) {
        for (let x = 0; x < 3 * cellWidth; ++x) {
          const value = pixels[4 * (y * canvas.width + x)];
          if (value === 255) cells[Math.floor(x / cellWidth)] += 1;
          else if (value !== 0) blends += 1;
        }
      }
      results.push({ cellWidth, blends, shares: cells.map((lit) => lit / (cellWidth * cellHeight)) });
    }
    return results;
  });
  for (const { cellWidth, blends, shares: [light, medium, dark] } of shares) {
    assert.equal(blends, 0, `cell ${cellWidth}: no blended pixel`);
    assert.deepEqual([light, medium, dark], [0.25, 0.5, 0.75], `cell ${cellWidth}`);
  }
});

// █ ▀ ▄ ▌ ▐ ■ from the game's table of the PC font's rectangles: whole
// device pixels even in a cell of odd width, two halves fill their cell
// between them without overlap, and ■ stands clear of the cell's edges.
test('the blocks are whole pixels and two halves fill a cell', async () => {
  const game = await freshGame();
  const results = await game.page.evaluate(async () => {
    const { CellPainter } = await import('./screen_painter.js');
    const tables = window.quelmoth.glyphTables();
    // A cell each; the last two hold ▀ with ▄ and ▌ with ▐.
    const cells = [[0xDB], [0xDF], [0xDC], [0xDD], [0xDE], [0xFE], [0xDF, 0xDC], [0xDD, 0xDE]];
    return [[8, 16], [9, 18], [13, 26]].map(([cellWidth, cellHeight]) => {
      const canvas = document.createElement('canvas');
      canvas.width = cells.length * cellWidth;
      canvas.height = cellHeight;
      const ctx = canvas.getContext('2d');
      ctx.fillStyle = '#000000';
      ctx.fillRect(0, 0, canvas.width, canvas.height);
      const painter = new CellPainter(ctx, cellWidth, cellHeight, tables);
      cells.forEach((codes, i) => codes.forEach((code) => painter.drawGlyph(code, '#ffffff', i * cellWidth, 0)));
      const pixels = ctx.getImageData(0, 0, canvas.width, cellHeight).data;
      const lit = cells.map(() => 0);
      const onEdge = cells.map(() => false);
      let blends = 0;
      for (let y = 0; y < cellHeight; ++y) {
        for (let x = 0; x < canvas.width; ++x) {
          const value = pixels[4 * (y * canvas.width + x)];
          const cell = Math.floor(x / cellWidth);
          const edge = x % cellWidth === 0 || x % cellWidth === cellWidth - 1 || y === 0 || y === cellHeight - 1;
          if (value === 255) {
            lit[cell] += 1;
            if (edge) onEdge[cell] = true;
          } else if (value !== 0) {
            blends += 1;
          }
        }
      }
      return { cellWidth, cellHeight, blends, lit, squareOnEdge: onEdge[5] };
    });
  });
  for (const { cellWidth, cellHeight, blends, lit, squareOnEdge } of results) {
    const [full, upper, lower, left, right, square, upperAndLower, leftAndRight] = lit;
    const all = cellWidth * cellHeight;
    const at = `cell ${cellWidth}x${cellHeight}`;
    assert.equal(blends, 0, `${at}: no blended pixel`);
    assert.equal(full, all, `${at}: █`);
    assert.deepEqual([upperAndLower, upper + lower], [all, all], `${at}: ▀ and ▄`);
    assert.deepEqual([leftAndRight, left + right], [all, all], `${at}: ▌ and ▐`);
    assert.ok(square > 0 && !squareOnEdge, `${at}: ■ inside the cell`);
  }
});
