// Where the game's keys come from: the keyboard wherever the focus is, a
// paste, and the text field that opens a phone's own keyboard.

const kShift = 1;
const kCtrl = 2;
const kAlt = 4;

// Keys the browser keeps for itself: reload, full screen, developer tools,
// and Ctrl with a character (copy, new tab ...). The game still gets them.
function browserKeeps(event) {
  if (['F5', 'F11', 'F12'].includes(event.key)) return true;
  return event.ctrlKey && !event.altKey && [...event.key].length === 1;
}

function modifierBits(event) {
  // AltGr types characters on many layouts; it is no Alt for the game.
  const altGraph = event.getModifierState && event.getModifierState('AltGraph');
  return (event.shiftKey ? kShift : 0) | (event.ctrlKey && !altGraph ? kCtrl : 0) | (event.altKey && !altGraph ? kAlt : 0);
}

// A key that types a character by itself, which a text field takes as text.
function typesCharacter(event) {
  if (event.key === 'Unidentified' || event.key === 'Process') return true;  // an input method's
  return [...event.key].length === 1 && !(modifierBits(event) & (kCtrl | kAlt));
}

const isPaste = (event) => event.ctrlKey && !event.altKey && (event.code === 'KeyV' || event.key.toLowerCase() === 'v');

// Text as key events, as a terminal types a paste: a line break is Enter,
// other control characters go.
export function textAsKeys(text) {
  const events = [];
  for (const ch of text.replace(/\r\n?/g, '\n')) {
    if (ch === '\n') events.push({ key: 'Enter', code: 'Enter', modifiers: 0 });
    else if (ch.codePointAt(0) >= 0x20 && ch !== '\x7f') events.push({ key: ch, code: '', modifiers: 0 });
  }
  return events;
}

// `queue`: the KeyQueue; `typing`: the text field; `isEnded()`: whether the
// game is over; `keyDown()`: any key press, before it is looked at (sound
// may start); `report(message)`: a line for the player; `readScreen()`:
// the whole screen to the screen reader, on F2 (a key the game ignores).
export function listenForKeys({ queue, typing, isEnded, keyDown, report, readScreen }) {
  window.addEventListener('keydown', (event) => {
    keyDown();
    if (event.key === 'F2' && !event.ctrlKey && !event.altKey && !event.shiftKey) {
      event.preventDefault();
      readScreen();
      return;
    }
    if (isEnded() || event.isComposing) return;
    // Tab moves the focus to the page's controls and back, as everywhere
    // on the web; the PC game has no use for it. The PC had no Meta key
    // either: its combinations are the system's.
    if (event.key === 'Tab' || event.metaKey) return;
    // Enter and the space bar on a focused link or button are the
    // browser's; every other key is the game's wherever the focus is.
    const target = event.target;
    if (target === typing && typesCharacter(event)) return;  // the field's input event types it
    const onControl = target instanceof HTMLAnchorElement || target instanceof HTMLButtonElement ||
      (target instanceof HTMLInputElement && target !== typing);
    if (onControl && (event.key === 'Enter' || event.key === ' ')) return;
    if (isPaste(event)) return;  // the paste event types the text
    queue.push({ key: event.key, code: event.code, modifiers: modifierBits(event) });
    if (!browserKeeps(event)) event.preventDefault();
  });

  document.addEventListener('paste', (event) => {
    if (isEnded()) return;
    event.preventDefault();
    const keys = textAsKeys(event.clipboardData ? event.clipboardData.getData('text/plain') : '');
    const typed = queue.pushAll(keys);
    if (typed < keys.length) {
      report(`Вставка обрезана: в очередь игры поместилось знаков — ${typed} из ${keys.length}, ` +
        `не вставлено — ${keys.length - typed}.`);
    }
  });

  // What the player typed into the field goes to the game as keys, and the
  // field is empty again; a word an input method is still composing waits
  // until it is done.
  const typeField = () => {
    const text = typing.value;
    typing.value = '';
    if (isEnded()) return;
    const keys = textAsKeys(text);
    const typed = queue.pushAll(keys);
    if (typed < keys.length) report(`В очередь игры не поместилось знаков из набранных: ${keys.length - typed}.`);
  };
  typing.addEventListener('input', (event) => { if (!event.isComposing) typeField(); });
  typing.addEventListener('compositionend', typeField);
}
