// Keys on the screen for a phone or tablet without a keyboard: the game's
// commands, the digits, the minus and the keys of the line editor. A tap
// sends the same key event as the keyboard's key.

// [the button's name, KeyboardEvent.key, KeyboardEvent.code]
const kRows = [
  [['b', 'b', 'KeyB'], ['s', 's', 'KeyS'], ['p', 'p', 'KeyP'], ['n', 'n', 'KeyN'],
    ['v', 'v', 'KeyV'], ['l', 'l', 'KeyL'], ['Esc', 'Escape', 'Escape']],
  [...'1234567890'].map((digit) => [digit, digit, `Digit${digit}`]),
  [['-', '-', 'Minus'], ['Enter', 'Enter', 'Enter'], ['Backspace', 'Backspace', 'Backspace']],
];

// Fills `container` with the keys; a tap goes into `queue`. A tapped key
// hands the focus back to `screenBox`, so that Enter on a real keyboard is
// the game's again and not another tap.
export function buildTouchKeys(container, queue, screenBox) {
  for (const row of kRows) {
    const line = document.createElement('div');
    line.className = 'key-row';
    for (const [name, key, code] of row) {
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = name;
      button.addEventListener('click', (event) => {
        queue.push({ key, code, modifiers: 0 });
        if (event.detail > 0) screenBox.focus({ preventScroll: true });
      });
      line.append(button);
    }
    container.append(line);
  }
}

// Whether the device is touched rather than typed on: a coarse pointer
// that cannot hover, as a phone's or tablet's finger.
export function looksLikeTouchOnly() {
  return window.matchMedia('(pointer: coarse) and (hover: none)').matches;
}
