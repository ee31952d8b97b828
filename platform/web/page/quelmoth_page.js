// The page around the game: it paints the console's 80x25 cells on a
// canvas, queues key events for the game, sounds the tone and keeps the
// saved games in the browser's storage. The game itself is the same C++ as
// in the terminal, compiled to WebAssembly (quelmoth.js, quelmoth.wasm).
'use strict';

const QuelmothPage = (() => {
  const kColumns = 80;
  const kRows = 25;
  const kCells = kColumns * kRows;
  const kBlinkBit = 0x80;
  // Saved games live in localStorage under this prefix and the typed name;
  // a value holds the file's bytes, one character per byte.
  const kSavePrefix = 'quelmoth-save:';
  // A square wave at full scale is harsh; the PC speaker was not loud either.
  const kToneGain = 0.15;

  const screenCanvas = document.getElementById('screen');
  const blinkCanvas = document.getElementById('blinking');
  const cursorBox = document.getElementById('cursor');
  const screenBox = document.getElementById('screen-box');
  const savedList = document.getElementById('saved-list');
  const upload = document.getElementById('upload');
  const status = document.getElementById('status');
  const screen = screenCanvas.getContext('2d');
  const blinking = blinkCanvas.getContext('2d');

  let game = null;  // the compiled game's memory, once it has opened the screen
  let cellsAt = 0;  // where the screen model's 4000 bytes are in its memory
  let glyphs = [];  // code page 866 code -> the character that shows it
  let palette = [];  // PC colour 0..15 -> CSS colour
  let cursor = { column: 1, row: 1 };
  // What the canvas shows, one character and attribute a cell; 0xFFFF
  // never matches a cell, so the next paint draws everything.
  const painted = new Uint16Array(kCells).fill(0xFFFF);
  let paintPending = false;
  let cellWidth = 8;
  let cellHeight = 16;
  let ended = false;

  // ---- the screen ----------------------------------------------------------

  // Cells twice as tall as wide, like the PC's 8x16 font, in whole device
  // pixels so that no cell edge falls between two pixels.
  function layout() {
    const ratio = window.devicePixelRatio || 1;
    const footer = document.getElementById('files').offsetHeight;
    const width = window.innerWidth * ratio;
    const height = Math.max(0, window.innerHeight - footer) * ratio;
    let h = Math.floor(Math.min(height / kRows, (2 * width) / kColumns));
    h = Math.max(8, h - (h % 2));
    cellHeight = h;
    cellWidth = h / 2;
    for (const canvas of [screenCanvas, blinkCanvas]) {
      canvas.width = cellWidth * kColumns;
      canvas.height = cellHeight * kRows;
    }
    screenBox.style.width = `${(cellWidth * kColumns) / ratio}px`;
    screenBox.style.height = `${(cellHeight * kRows) / ratio}px`;
    cursorBox.style.width = `${cellWidth / ratio}px`;
    // The PC's cursor is an underline on the cell's two lowest scan lines of 16.
    cursorBox.style.height = `${Math.max(1, Math.round(cellHeight / 8)) / ratio}px`;
    const font = fontFor(cellWidth, cellHeight);
    for (const ctx of [screen, blinking]) {
      ctx.font = font;
      ctx.textAlign = 'center';
      ctx.textBaseline = 'middle';
    }
    painted.fill(0xFFFF);
    paint();
  }

  // The system's monospace font, as large as fits a cell: no font file is
  // shipped, and the browser draws the glyphs sharp at any size.
  function fontFor(width, height) {
    const family = '"DejaVu Sans Mono", "Liberation Mono", "Courier New", monospace';
    let size = Math.floor(height * 0.9);
    screen.font = `${size}px ${family}`;
    const advance = screen.measureText('\u0416').width;  // Ж, the widest letter
    if (advance > width) size = Math.floor((size * width) / advance);
    return `${size}px ${family}`;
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
    if (!game) return;
    const heap = game.HEAPU8;
    for (let i = 0; i < kCells; ++i) {
      const ch = heap[cellsAt + 2 * i];
      const attr = heap[cellsAt + 2 * i + 1];
      const both = ch | (attr << 8);
      if (painted[i] === both) continue;
      painted[i] = both;
      drawCell(i % kColumns, Math.floor(i / kColumns), ch, attr);
    }
    const under = heap[cellsAt + 2 * ((cursor.row - 1) * kColumns + cursor.column - 1) + 1];
    cursorBox.style.left = `${((cursor.column - 1) * 100) / kColumns}%`;
    cursorBox.style.top = `${((cursor.row - 1 + 14 / 16) * 100) / kRows}%`;
    cursorBox.style.background = palette[under & 0x0F];
  }

  // A blinking cell shows its background on the screen canvas and its glyph
  // on the blinking canvas above it, which the style sheet switches on and
  // off at the PC's rate: no script runs for the blinking.
  function drawCell(column, row, ch, attr) {
    const x = column * cellWidth;
    const y = row * cellHeight;
    screen.fillStyle = palette[(attr >> 4) & 0x07];
    screen.fillRect(x, y, cellWidth, cellHeight);
    blinking.clearRect(x, y, cellWidth, cellHeight);
    const ctx = attr & kBlinkBit ? blinking : screen;
    ctx.fillStyle = palette[attr & 0x0F];
    drawGlyph(ctx, ch, x, y);
  }

  // Box lines by direction (up, right, down, left): 1 single, 2 double;
  // codes 0xB3..0xDA of code page 866.
  const kBoxLines = [
    [1, 0, 1, 0], [1, 0, 1, 1], [1, 0, 1, 2], [2, 0, 2, 1], [0, 0, 2, 1], [0, 0, 1, 2],  // │ ┤ ╡ ╢ ╖ ╕
    [2, 0, 2, 2], [2, 0, 2, 0], [0, 0, 2, 2], [2, 0, 0, 2], [2, 0, 0, 1], [1, 0, 0, 2],  // ╣ ║ ╗ ╝ ╜ ╛
    [0, 0, 1, 1], [1, 1, 0, 0], [1, 1, 0, 1], [0, 1, 1, 1], [1, 1, 1, 0], [0, 1, 0, 1],  // ┐ └ ┴ ┬ ├ ─
    [1, 1, 1, 1], [1, 2, 1, 0], [2, 1, 2, 0], [2, 2, 0, 0], [0, 2, 2, 0], [2, 2, 0, 2],  // ┼ ╞ ╟ ╚ ╔ ╩
    [0, 2, 2, 2], [2, 2, 2, 0], [0, 2, 0, 2], [2, 2, 2, 2], [1, 2, 0, 2], [2, 1, 0, 1],  // ╦ ╠ ═ ╬ ╧ ╨
    [0, 2, 1, 2], [0, 1, 2, 1], [2, 1, 0, 0], [1, 2, 0, 0], [0, 2, 1, 0], [0, 1, 2, 0],  // ╤ ╥ ╙ ╘ ╒ ╓
    [2, 1, 2, 1], [1, 2, 1, 2], [1, 0, 0, 1], [0, 1, 1, 0],                              // ╫ ╪ ┘ ┌
  ];
  const kFirstBox = 0xB3;
  // Shades ░ ▒ ▓ as the share of the cell in the foreground colour.
  const kShades = { 0xB0: 0.25, 0xB1: 0.5, 0xB2: 0.75 };

  // Box lines, blocks and shades are drawn to the cell's edges, so that they
  // join their neighbours as on the PC; a font leaves gaps between cells.
  function drawGlyph(ctx, ch, x, y) {
    const w = cellWidth;
    const h = cellHeight;
    if (ch in kShades) {
      ctx.globalAlpha = kShades[ch];
      ctx.fillRect(x, y, w, h);
      ctx.globalAlpha = 1;
      return;
    }
    if (ch >= kFirstBox && ch < kFirstBox + kBoxLines.length) {
      drawBox(ctx, kBoxLines[ch - kFirstBox], x, y);
      return;
    }
    switch (ch) {
      case 0xDB: ctx.fillRect(x, y, w, h); return;  // █
      case 0xDC: ctx.fillRect(x, y + h / 2, w, h / 2); return;  // ▄
      case 0xDD: ctx.fillRect(x, y, w / 2, h); return;  // ▌
      case 0xDE: ctx.fillRect(x + w / 2, y, w / 2, h); return;  // ▐
      case 0xDF: ctx.fillRect(x, y, w, h / 2); return;  // ▀
      case 0x20: case 0x00: case 0xFF: return;  // blanks
      default: ctx.fillText(glyphs[ch], x + w / 2, y + h / 2);
    }
  }

  function drawBox(ctx, [up, right, down, left], x, y) {
    const t = Math.max(1, Math.round(cellWidth / 8));  // one PC pixel
    const cx = x + Math.floor(cellWidth / 2) - Math.floor(t / 2);
    const cy = y + Math.floor(cellHeight / 2) - Math.floor(t / 2);
    const gap = 2 * t;
    const vertical = (from, to, weight) => {
      if (weight === 1) ctx.fillRect(cx, from, t, to - from);
      if (weight === 2) {
        ctx.fillRect(cx - gap / 2 - t / 2, from, t, to - from);
        ctx.fillRect(cx + gap / 2 + t / 2, from, t, to - from);
      }
    };
    const horizontal = (from, to, weight) => {
      if (weight === 1) ctx.fillRect(from, cy, to - from, t);
      if (weight === 2) {
        ctx.fillRect(from, cy - gap / 2 - t / 2, to - from, t);
        ctx.fillRect(from, cy + gap / 2 + t / 2, to - from, t);
      }
    };
    vertical(y, cy + t, up);
    vertical(cy, y + cellHeight, down);
    horizontal(cx, x + cellWidth, right);
    horizontal(x, cx + t, left);
  }

  function openScreen(memory, cells, glyphTable, paletteTable) {
    game = memory;
    cellsAt = cells;
    glyphs = Array.from(game.HEAPU32.subarray(glyphTable >> 2, (glyphTable >> 2) + 256), (c) => String.fromCodePoint(c));
    palette = Array.from(game.HEAPU32.subarray(paletteTable >> 2, (paletteTable >> 2) + 16),
      (rgb) => `#${rgb.toString(16).padStart(6, '0')}`);
    layout();
  }

  // The screen as text, one string a row: what tests read instead of pixels.
  function screenText() {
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

  // ---- the keyboard --------------------------------------------------------

  const keys = [];  // events not yet taken by the game, oldest first
  // A key held down through the intro's pauses repeats some thousand times;
  // like a terminal's input buffer, the queue keeps the first few thousand.
  const kKeyQueueLimit = 4096;
  let keyWaiter = null;

  // Keys the browser keeps for itself: reload, full screen, developer tools,
  // and Ctrl with a character (copy, new tab ...). The game still gets them.
  function browserKeeps(event) {
    if (event.metaKey) return true;
    if (['F5', 'F11', 'F12'].includes(event.key)) return true;
    return event.ctrlKey && !event.altKey && [...event.key].length === 1;
  }

  function onKeyDown(event) {
    unlockAudio();
    if (ended || event.isComposing) return;
    // Enter and the space bar on a focused link or button of the bar are
    // the browser's; every other key is the game's wherever the focus is.
    const target = event.target;
    const onControl = target instanceof HTMLInputElement || target instanceof HTMLAnchorElement;
    if (onControl && (event.key === 'Enter' || event.key === ' ')) return;
    // AltGr types characters on many layouts; it is no Alt for the game.
    const altGraph = event.getModifierState && event.getModifierState('AltGraph');
    const modifiers = (event.shiftKey ? 1 : 0) | (event.ctrlKey && !altGraph ? 2 : 0) | (event.altKey && !altGraph ? 4 : 0);
    if (keys.length < kKeyQueueLimit) keys.push({ key: event.key, code: event.code, modifiers });
    if (!browserKeeps(event)) event.preventDefault();
    if (keyWaiter) {
      const wake = keyWaiter;
      keyWaiter = null;
      wake();
    }
  }

  function takeKey() { return keys.shift() || null; }

  // Settles as soon as an event is queued; the game sleeps meanwhile.
  function keyArrived() {
    if (keys.length > 0) return Promise.resolve();
    return new Promise((resolve) => { keyWaiter = resolve; });
  }

  // ---- the tone ------------------------------------------------------------

  let audio = null;
  let oscillator = null;

  // Browsers start sound only from a key press or a click.
  function unlockAudio() {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    if (!audio) audio = new Context();
    if (audio.state === 'suspended') audio.resume();
  }

  function toneOn(hertz) {
    toneOff();
    if (!audio) return;
    oscillator = audio.createOscillator();
    oscillator.type = 'square';
    oscillator.frequency.value = hertz;
    const gain = audio.createGain();
    gain.gain.value = kToneGain;
    oscillator.connect(gain).connect(audio.destination);
    oscillator.start();
  }

  function toneOff() {
    if (!oscillator) return;
    oscillator.stop();
    oscillator.disconnect();
    oscillator = null;
  }

  // ---- saved games ---------------------------------------------------------

  const bytesToString = (bytes) => {
    let s = '';
    for (const b of bytes) s += String.fromCharCode(b);
    return s;
  };
  const stringToBytes = (s) => Uint8Array.from(s, (c) => c.charCodeAt(0));

  // The file's bytes as a string of one character a byte, or null when
  // there is no such file or the browser refuses the storage.
  function readSaved(name) {
    if (name === '') return null;
    try {
      return window.localStorage.getItem(kSavePrefix + name);
    } catch {
      return null;
    }
  }

  // False when the storage is full or refused: the game says "File not saved!".
  function replaceSaved(name, bytes) {
    if (name === '') return false;
    try {
      window.localStorage.setItem(kSavePrefix + name, bytes);
    } catch {
      return false;
    }
    listSaved();
    return true;
  }

  let downloadUrls = [];

  // A download link for every saved game, with the name the game knows it by.
  function listSaved() {
    for (const url of downloadUrls) URL.revokeObjectURL(url);
    downloadUrls = [];
    savedList.replaceChildren();
    let names = [];
    try {
      for (let i = 0; i < window.localStorage.length; ++i) {
        const key = window.localStorage.key(i);
        if (key.startsWith(kSavePrefix)) names.push(key.slice(kSavePrefix.length));
      }
    } catch {
      names = [];
    }
    names.sort();
    for (const name of names) {
      const blob = new Blob([stringToBytes(readSaved(name) || '')], { type: 'application/octet-stream' });
      const url = URL.createObjectURL(blob);
      downloadUrls.push(url);
      const link = document.createElement('a');
      link.href = url;
      link.download = name;
      link.textContent = name;
      link.title = `Скачать «${name}»`;
      // Give the keys back to the game once the download has started.
      link.addEventListener('click', () => setTimeout(() => link.blur()));
      savedList.append(link, ' ');
    }
    if (names.length === 0) savedList.textContent = 'нет';
  }

  // A file from the computer goes into the storage under the name the game
  // would make of it at its prompt: the first 8 characters.
  async function onUpload() {
    const file = upload.files[0];
    upload.value = '';
    if (!file) return;
    const name = [...file.name].slice(0, 8).join('');
    const bytes = bytesToString(new Uint8Array(await file.arrayBuffer()));
    status.textContent = replaceSaved(name, bytes)
      ? `Файл загружен как «${name}»: нажмите l и введите ${name}`
      : 'Браузер не дал сохранить файл.';
    screenBox.focus();
  }

  // ---- the game ------------------------------------------------------------

  function gameEnded() {
    ended = true;
    status.textContent = 'Игра окончена. Обновите страницу, чтобы начать снова.';
  }

  function start(createGame) {
    window.addEventListener('keydown', onKeyDown);
    window.addEventListener('pointerdown', unlockAudio);
    window.addEventListener('resize', layout);
    upload.addEventListener('change', onUpload);
    screenBox.addEventListener('pointerdown', () => document.activeElement && document.activeElement.blur());
    listSaved();
    layout();
    createGame({ page: api, onAbort: () => { status.textContent = 'Игра остановилась с ошибкой.'; } });
  }

  const api = {
    openScreen, present, takeKey, keyArrived, toneOn, toneOff, readSaved, replaceSaved, gameEnded,
    // For tests and the curious: the screen model as the game holds it.
    screenText, cellAttribute,
    get ended() { return ended; },
  };
  return { start, api };
})();

window.quelmoth = QuelmothPage.api;
QuelmothPage.start(createQuelmoth);
