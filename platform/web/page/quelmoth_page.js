// The page around the game: it paints the console's 80x25 cells, queues
// key events for the game, sounds the tone and keeps the saved games in the
// browser's storage. The game itself is the same C++ as in the terminal,
// compiled to WebAssembly (quelmoth.js, quelmoth.wasm); it calls the
// functions of `api` below.

import { Blinker } from './blinker.js';
import { FileBar } from './file_bar.js';
import { KeyQueue } from './key_queue.js';
import { listenForKeys } from './key_sources.js';
import { keepForOffline } from './offline.js';
import { readSaved, replaceSaved } from './saved_store.js';
import { ScreenPainter, cellSizeFor, kColumns, kMinCellHeight, kMinCellWidth, kRows, placeOver, readFont } from './screen_painter.js';
import { ScreenText } from './screen_text.js';
import { Tone } from './tone.js';
import { buildTouchKeys, looksLikeTouchOnly } from './touch_keys.js';

const byId = (id) => document.getElementById(id);
const area = byId('screen-area');
const screenBox = byId('screen-box');
const cursorBox = byId('cursor');
const notice = byId('size-notice');
const status = byId('status');
const touchKeys = byId('touch-keys');
const keysToggle = byId('keys-toggle');

const painter = new ScreenPainter(byId('screen'), byId('blinking'));
const blinker = new Blinker(cursorBox, byId('blinking'));
const screenText = new ScreenText(byId('screen-text'), kRows);
const tone = new Tone();

let game = null;  // the compiled game's memory, once it has opened the screen
let cellsAt = 0;  // where the screen model's 4000 bytes are in its memory
let glyphs = [];  // code page 866 code -> the character that shows it
let font = new Uint8Array(0);  // the game's PC font: 16 rows a code
let typeable = null;  // the characters the game's prompt takes
let palette = [];  // PC colour 0..15 -> CSS colour
let cursor = { column: 1, row: 1 };
let paintPending = false;
let ended = false;
let sizeNotice = () => '';  // (columns, rows) -> the terminal's notice, once the game offers it
let layoutKey = '';  // the scale, shown size and pixel ratio the canvas is laid out for
let shown = { width: 0, height: 0 };  // the screen's size on the page, in device pixels
let ratio = 1;  // device pixels a CSS pixel
let cursorColour = '';  // what the cursor's canvas is filled with
let cursorPlace = '';  // and where it stands

// ---- messages ---------------------------------------------------------------

// The line under the screen says what to do until the first key; after
// that it carries the page's messages.
let hintShown = true;
function report(message) {
  hintShown = false;
  status.textContent = message;
}

let droppedKeys = 0;
const queue = new KeyQueue({
  pressed: () => {
    droppedKeys = 0;  // a message counts one burst
    blinker.keyPressed();
    if (hintShown) report('');
  },
  dropped: (count) => {
    droppedKeys += count;
    report(`Очередь игры полна (она держит ${queue.limit} нажатий), пропущено нажатий: ${droppedKeys}.`);
  },
});

// ---- the screen ---------------------------------------------------------------

// The font as large as the space above the page's controls allows, at a
// whole number of device pixels a pixel (cellSizeFor); a space too small
// for the smallest cells shows the terminal's notice instead, and the game
// waits behind it as it does in a terminal.
function layout() {
  ratio = window.devicePixelRatio || 1;
  const width = area.clientWidth * ratio;
  const height = area.clientHeight * ratio;
  const cell = cellSizeFor(width, height);
  if (!cell) {
    showNotice(Math.floor(width / kMinCellWidth), Math.floor(height / kMinCellHeight));
    return;
  }
  hideNotice();
  shown = cell.shown;
  const key = `${cell.scale} ${shown.width} ${ratio}`;
  if (key !== layoutKey) {
    layoutKey = key;
    resizeScreen(cell.scale);
  }
  snapToDevicePixels();
}

function resizeScreen(scale) {
  painter.resize(scale);
  painter.place(shown.width, ratio);
  // The screen's box takes the space of the shown screen; the canvases in
  // it are placed on its device pixels (placeOver).
  screenBox.style.width = `${shown.width / ratio}px`;
  screenBox.style.height = `${shown.height / ratio}px`;
  // The PC's cursor is an underline on the cell's two lowest scan lines of
  // 16, in device pixels (placed by paint).
  cursorBox.width = Math.max(1, Math.round(shown.width / kColumns));
  cursorBox.height = Math.max(1, Math.round(shown.height / kRows / 8));
  cursorColour = '';
  cursorPlace = '';
  paint();
}

// Centring the screen may put its corner between two device pixels, or
// between two CSS pixels, from either of which the browser measures the
// boxes inside: the screen moves a little, onto the nearest corner that
// is a whole pixel of both (at 150%, every other CSS pixel).
function snapToDevicePixels() {
  screenBox.style.left = '0px';
  screenBox.style.top = '0px';
  const { left, top } = screenBox.getBoundingClientRect();
  screenBox.style.left = `${wholeOfBoth(left) - left}px`;
  screenBox.style.top = `${wholeOfBoth(top) - top}px`;
}

// The whole CSS pixel nearest `at` that is a whole device pixel too, or
// failing one near, the nearest whole device pixel.
function wholeOfBoth(at) {
  const whole = (v) => Math.abs(v - Math.round(v)) < 1e-6;
  for (let step = 0; step <= 8; ++step) {
    for (const p of [Math.round(at) - step, Math.round(at) + step]) {
      if (whole(p * ratio)) return p;
    }
  }
  return Math.round(at * ratio) / ratio;
}

// While the notice shows, the game is held: no key, and no pause ends.
let held = false;
const released = [];  // pauses waiting for the screen to show again
function showNotice(columns, rows) {
  notice.textContent = sizeNotice(columns, rows);
  if (held) return;
  held = true;
  layoutKey = '';
  screenBox.hidden = true;
  notice.hidden = false;
  queue.hold(true);
}

function hideNotice() {
  if (!held) return;
  held = false;
  screenBox.hidden = false;
  notice.hidden = true;
  queue.hold(false);
  for (const wake of released.splice(0)) wake();
}

function present(column, row) {
  cursor = { column, row };
  if (paintPending) return;
  paintPending = true;
  // The game paints only while it runs; the browser shows the result when
  // the game waits, which is when a player can look.
  requestAnimationFrame(() => {
    paintPending = false;
    paint();
  });
}

function paint() {
  if (!game || held) return;
  blinker.setAnyBlinking(painter.paint(game.HEAPU8.subarray(cellsAt, cellsAt + 2 * kColumns * kRows)));
  const under = game.HEAPU8[cellsAt + 2 * ((cursor.row - 1) * kColumns + cursor.column - 1) + 1];
  // On whole device pixels, as the cells are.
  const place = `${cursor.column} ${cursor.row}`;
  if (place !== cursorPlace) {
    cursorPlace = place;
    placeOver(cursorBox, Math.round(((cursor.column - 1) * shown.width) / kColumns),
      Math.round(((cursor.row - 1 + 14 / 16) * shown.height) / kRows), 1, ratio);
  }
  const colour = palette[under & 0x0F];
  if (colour !== cursorColour) {
    cursorColour = colour;
    const ctx = cursorBox.getContext('2d');
    ctx.fillStyle = colour;
    ctx.fillRect(0, 0, cursorBox.width, cursorBox.height);
  }
  screenText.update(screenRows());
}

function openScreen(memory, cells, glyphTable, paletteTable, fontTable) {
  game = memory;
  cellsAt = cells;
  glyphs = Array.from(game.HEAPU32.subarray(glyphTable >> 2, (glyphTable >> 2) + 256), (c) => String.fromCodePoint(c));
  typeable = new Set(glyphs.slice(0x20));
  const paletteRgb = game.HEAPU32.slice(paletteTable >> 2, (paletteTable >> 2) + 16);
  palette = Array.from(paletteRgb, (rgb) => `#${rgb.toString(16).padStart(6, '0')}`);
  font = readFont(game.HEAPU8, fontTable);
  painter.setTables(font, paletteRgb);
  layoutKey = '';
  layout();
}

// The screen as text, one string a row.
function screenRows() {
  if (!game) return [];
  const rows = [];
  for (let r = 0; r < kRows; ++r) {
    let line = '';
    for (let c = 0; c < kColumns; ++c) line += glyphs[game.HEAPU8[cellsAt + 2 * (r * kColumns + c)]];
    rows.push(line);
  }
  return rows;
}

function cellAttribute(column, row) {
  return game ? game.HEAPU8[cellsAt + 2 * ((row - 1) * kColumns + column - 1) + 1] : 0;
}

// A pause of the game: the tab is the browser's meanwhile, and the pause
// lasts while the notice holds the game.
async function sleep(ms) {
  await new Promise((resolve) => setTimeout(resolve, ms));
  while (held) await new Promise((resolve) => released.push(resolve));
}

// ---- the page's controls --------------------------------------------------------

const focusGame = () => screenBox.focus({ preventScroll: true });

const fileBar = new FileBar(
  { list: byId('saved-list'), uploadButton: byId('upload-button'), upload: byId('upload') },
  { typeable: () => typeable && ((ch) => typeable.has(ch)), report, focusGame });

function showTouchKeys(shown) {
  touchKeys.hidden = !shown;
  keysToggle.setAttribute('aria-pressed', String(shown));
}

function gameEnded() {
  ended = true;
  report('Игра окончена. Обновите страницу, чтобы начать снова.');
}

function start() {
  if (location.protocol === 'file:') return;  // the page's line says how to serve it
  buildTouchKeys(byId('touch-key-rows'), queue, screenBox);
  showTouchKeys(looksLikeTouchOnly());
  keysToggle.addEventListener('click', () => {
    keysToggle.dataset.chosen = 'yes';  // the player's choice stays
    showTouchKeys(touchKeys.hidden);
  });
  listenForKeys({ queue, typing: byId('typing'), isEnded: () => ended, keyDown: () => tone.unlock(), report });
  window.addEventListener('pointerdown', (event) => {
    tone.unlock();
    if (event.pointerType === 'touch' && touchKeys.hidden && !keysToggle.dataset.chosen) showTouchKeys(true);
  });
  new ResizeObserver(layout).observe(area);
  window.addEventListener('resize', layout);
  layout();
  focusGame();
  // quelmoth.js, the compiled game, defines createQuelmoth.
  window.createQuelmoth({ page: api, onAbort: () => report('Игра остановилась с ошибкой.') });
  keepForOffline(report);
}

const api = {
  openScreen, present, sleep, toneOn: (hertz) => tone.on(hertz), toneOff: () => tone.off(), gameEnded,
  takeKey: () => queue.take(),
  keyArrived: () => queue.arrived(),
  readSaved,
  replaceSaved: (name, bytes) => {
    const saved = replaceSaved(name, bytes);
    if (saved) fileBar.render();
    return saved;
  },
  useFrontEndRules: ({ keyQueueLimit, blinkPhaseMs, cursorBlinkPhaseMs }) => {
    queue.limit = keyQueueLimit;
    blinker.setPhases(blinkPhaseMs, cursorBlinkPhaseMs);
  },
  offerSizeNotice: (words) => {
    sizeNotice = words;
    if (held) layout();
  },
  // For tests and the curious: the screen model as the game holds it.
  screenText: screenRows,
  cellAttribute,
  cursorPosition: () => ({ ...cursor }),
  // The screen model's 4000 bytes, character and attribute of each cell.
  screenCells: () => (game ? Array.from(game.HEAPU8.subarray(cellsAt, cellsAt + 2 * kColumns * kRows)) : []),
  // The game's font and palette the screen is drawn by, for a test to
  // check the screen's pixels against.
  pcFont: () => Array.from(font),
  pcPalette: () => palette.slice(),
  get ended() { return ended; },
  get audioState() { return tone.state; },
};
window.quelmoth = api;
start();
