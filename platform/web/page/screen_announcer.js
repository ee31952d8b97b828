// What a screen reader says when the game's screen changes: only what is
// new, with the label that says what a number is. The page hands over the
// screen's rows each time the game stops to wait (for a key or a pause), so
// that the rows the game pours out in between are never read one by one.

// Box lines, blocks and shades (code page 866's 176..223): the game writes
// them only in the intro's rain of random characters, where a whole row of
// 80 random codes holds one almost surely.
const kGraphics = /[\u2500-\u259F]/;
// A screen this much rain is the rain: nothing of it is read.
const kRainRows = 12;
// How many screens the announcer remembers, to tell what changed on a
// screen the game draws afresh (the main screen after a deal).
const kRemembered = 16;

// Numbers become '#' and the room between pieces one space, so that a
// screen whose numbers changed, longer or shorter, is the same screen.
const shapeOf = (text) => text.replace(/-?\d+/g, '#').replace(/ +/g, ' ').replace(/ $/gm, '');
const collapse = (text) => text.trim().replace(/ {2,}/g, '  ');

// The row's pieces that stand apart, two spaces or more between them, each
// with its first column (0-based).
export function segmentsOf(row) {
  const segments = [];
  const pattern = /\S+(?: \S+)*/g;
  for (let match; (match = pattern.exec(row));) segments.push({ start: match.index, text: match[0] });
  return segments;
}

// "Пистолеты:214" -> { label: 'Пистолеты', value: '214' }; null for a
// piece that holds no labelled number.
function labelledValue(text) {
  const match = /^(.*\S)\s*:\s*(-?\d[\d.]*)$/.exec(text);
  return match ? { label: match[1], value: match[2] } : null;
}

// The heading a number's label stands under: the nearest row above with a
// piece that ends in a colon and has nothing after it ("Покупка:"), the
// rightmost such piece that starts at or left of the label.
function headingFor(rows, row, column) {
  for (let r = row - 1; r >= 0; --r) {
    let best = null;
    for (const segment of segmentsOf(rows[r])) {
      if (segment.start <= column && segment.text.endsWith(':') && !labelledValue(segment.text)) best = segment;
    }
    if (best) return best.text.slice(0, -1);
  }
  return null;
}

const lowerFirst = (text) => text.charAt(0).toLocaleLowerCase('ru') + text.slice(1);

// A character typed at a prompt, as a reader should say it.
function spoken(typed) {
  if (typed.trim() === '') return 'пробел';
  return typed.trim();
}

// The changed pieces of a row whose numbers alone changed, each with its
// label and heading: «Покупка, пистолеты: 214».
function changedValues(rows, row, before) {
  const parts = [];
  for (const segment of segmentsOf(rows[row])) {
    const was = before.slice(segment.start, segment.start + segment.text.length);
    if (was === segment.text) continue;
    const labelled = labelledValue(segment.text);
    if (!labelled) {
      parts.push(segment.text);
      continue;
    }
    const heading = headingFor(rows, row, segment.start);
    parts.push(heading ? `${heading}, ${lowerFirst(labelled.label)}: ${labelled.value}` : `${labelled.label}: ${labelled.value}`);
  }
  return parts;
}

// What changed from the rows `before` to `rows`, as short sentences.
export function describeChange(before, screen) {
  const rows = screen.map((row) => row.trimEnd());
  const parts = [];
  rows.forEach((now, i) => {
    const was = (before[i] || '').trimEnd();
    if (was === now || now.trim() === '') return;  // a row wiped says nothing
    if (was.trim() === '') parts.push(collapse(now));
    else if (now.startsWith(was)) parts.push(spoken(now.slice(was.length)));
    else if (was.startsWith(now)) parts.push(`стёрто ${spoken(was.slice(now.length))}`);
    else if (shapeOf(was) === shapeOf(now)) parts.push(...changedValues(rows, i, was));
    else parts.push(collapse(now));
  });
  return parts.join('. ');
}

// The whole screen, each row that holds text, for reading on demand.
export function wholeScreen(rows) {
  return rows.map(collapse).filter((row) => row !== '').join('\n');
}

export function looksLikeRain(rows) {
  return rows.filter((row) => kGraphics.test(row)).length >= kRainRows;
}

export class ScreenAnnouncer {
  constructor() {
    this.before = [];
    this.cursor = null;
    this.seen = new Map();  // the screen's shape -> its rows when last seen
  }

  // The screen as it stands now and its cursor ({ column, row }); what to
  // say of it ('' for nothing).
  settle(screen, cursor = null) {
    const rows = screen.map((row) => row.trimEnd());
    const before = this.before;
    const cursorBefore = this.cursor;
    this.before = rows;
    this.cursor = cursor;
    if (looksLikeRain(rows)) return '';
    // A space typed at the end of a prompt changes no text, only moves the cursor.
    if (cursor && cursorBefore && cursor.row === cursorBefore.row && cursor.column === cursorBefore.column + 1 &&
        rows.every((row, i) => row === before[i])) return 'пробел';
    const shape = shapeOf(rows.join('\n'));
    const again = shape !== shapeOf(before.join('\n')) && this.seen.get(shape);
    this.seen.delete(shape);
    this.seen.set(shape, rows);
    if (this.seen.size > kRemembered) this.seen.delete(this.seen.keys().next().value);
    if (!again) return describeChange(before, rows);
    // A screen the player has seen before, drawn again: its changed
    // numbers, or, when none changed, its first line to say where one is.
    return describeChange(again, rows) || collapse(rows.find((row) => row.trim() !== '') || '');
  }
}
