// Keys on the screen for a phone or tablet without a keyboard: the game's
// commands, the digits, the minus and the keys of the line editor. A tap
// sends the same key event as the keyboard's key.

// [the button's text, KeyboardEvent.key, KeyboardEvent.code, its name when
// the text is a sign], in the order
// the grid of keys fills its rows: the commands, the digits, then the keys
// of the line editor.
const kKeys = [
  ['b', 'b', 'KeyB'], ['s', 's', 'KeyS'], ['p', 'p', 'KeyP'], ['n', 'n', 'KeyN'],
  ['v', 'v', 'KeyV'], ['l', 'l', 'KeyL'], ['Esc', 'Escape', 'Escape'],
  ...[...'1234567890'].map((digit) => [digit, digit, `Digit${digit}`]),
  ['-', '-', 'Minus'], ['Enter', 'Enter', 'Enter'], ['⌫', 'Backspace', 'Backspace', 'Backspace'],
];
// The keys a phone's own keyboard lacks: they stay when the others are
// put away, beside the text field.
const kKeptKeys = new Set(['Escape', 'Enter', 'Backspace']);

// Fills `container` with the keys; a tap goes into `queue`. A tapped key
// hands the focus back to `screenBox`, so that Enter on a real keyboard is
// the game's again and not another tap.
export function buildTouchKeys(container, queue, screenBox) {
  for (const [text, key, code, name] of kKeys) {
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = text;
    button.dataset.key = key;
    if (name) button.setAttribute('aria-label', name);
    if (kKeptKeys.has(key)) button.dataset.kept = 'yes';
    button.addEventListener('click', (event) => {
      queue.push({ key, code, modifiers: 0 });
      if (event.detail > 0) screenBox.focus({ preventScroll: true });
    });
    container.append(button);
  }
}

// Whether the device is touched rather than typed on: a coarse pointer
// that cannot hover, as a phone's or tablet's finger.
export function looksLikeTouchOnly() {
  return window.matchMedia('(pointer: coarse) and (hover: none)').matches;
}
