// Blinking as the PC does it, by timers that fire only when something
// changes phase: between two phase changes the page draws no frame at all.
// The phases are the game's, which it hands over as it starts: the VGA's
// 16 frames of 70 a second shown and 16 hidden for characters, half that
// for the cursor. As GTK terminals do to save power, the cursor rests,
// shown, from 10 s after the last key until the next one; blinking text
// carries meaning (a price worth selling at) and goes on.

export const kCursorRestsAfterMs = 10000;

export class Blinker {
  constructor(cursor, blinkingCells) {
    this.cursor = cursor;
    this.blinkingCells = blinkingCells;
    this.lastKeyAt = -Infinity;
    this.anyBlinking = false;
    this.timer = null;
    this.characterPhaseMs = 0;  // none until the game starts
    this.cursorPhaseMs = 0;
    document.addEventListener('visibilitychange', () => this.update());
  }

  // A key press: the cursor shows at once and blinks from there.
  keyPressed() {
    this.lastKeyAt = performance.now();
    this.update();
  }

  setPhases(characterPhaseMs, cursorPhaseMs) {
    this.characterPhaseMs = characterPhaseMs;
    this.cursorPhaseMs = cursorPhaseMs;
    this.update();
  }

  setAnyBlinking(any) {
    if (any === this.anyBlinking) return;
    this.anyBlinking = any;
    this.update();
  }

  update() {
    clearTimeout(this.timer);
    this.timer = null;
    if (!this.characterPhaseMs) return;
    const now = performance.now();
    const sinceKey = now - this.lastKeyAt;
    const cursorBlinks = sinceKey < kCursorRestsAfterMs;
    const cursorPhase = Math.floor(sinceKey / this.cursorPhaseMs);
    const characterPhase = Math.floor(now / this.characterPhaseMs);
    show(this.cursor, !cursorBlinks || cursorPhase % 2 === 0);
    show(this.blinkingCells, !this.anyBlinking || characterPhase % 2 === 0);
    // A hidden tab shows nothing; it picks up the phase when it is shown.
    if (document.hidden) return;
    let next = Infinity;
    if (cursorBlinks) next = Math.min(this.lastKeyAt + (cursorPhase + 1) * this.cursorPhaseMs, this.lastKeyAt + kCursorRestsAfterMs);
    if (this.anyBlinking) next = Math.min(next, (characterPhase + 1) * this.characterPhaseMs);
    // A millisecond late rather than early, so that the phase has changed.
    if (next !== Infinity) this.timer = setTimeout(() => this.update(), next - now + 1);
  }
}

// Only a real change touches the element's style: an unchanged one costs
// no frame.
function show(element, shown) {
  const visibility = shown ? 'visible' : 'hidden';
  if (element.style.visibility !== visibility) element.style.visibility = visibility;
}
