// Key events on their way to the game, oldest first: queued as they come,
// also while the game computes or pauses, taken by the game one at a time.

// A key held down through the intro's pauses repeats some thousand times;
// like a terminal's input buffer, the queue keeps the first few thousand
// (the game's bound for every front end, which it hands over as it starts)
// and says how many it could not keep.
export class KeyQueue {
  // `pressed()` after every key that got in; `dropped(count)` when keys did not.
  constructor({ pressed, dropped }) {
    this.limit = Infinity;  // until the game names its bound
    this.events = [];
    this.waiter = null;
    this.held = false;
    this.pressed = pressed;
    this.dropped = dropped;
  }

  get room() { return Math.max(0, this.limit - this.events.length); }

  // One event: { key, code, modifiers } as KeyboardEvent names them, the
  // modifiers as bits (1 Shift, 2 Ctrl, 4 Alt).
  push(event) {
    if (this.room === 0) {
      this.dropped(1);
      return;
    }
    this.events.push(event);
    this.pressed();
    this.wake();
  }

  // Several events in order, as many as there is room for; the count of
  // those that went in.
  pushAll(events) {
    const taken = events.slice(0, this.room);
    if (taken.length === 0) return 0;
    this.events.push(...taken);
    this.pressed();
    this.wake();
    return taken.length;
  }

  // The oldest event, or null; none while the game is held.
  take() {
    if (this.held) return null;
    return this.events.shift() || null;
  }

  // Settles as soon as an event can be taken; the game sleeps meanwhile.
  arrived() {
    if (!this.held && this.events.length > 0) return Promise.resolve();
    return new Promise((resolve) => { this.waiter = resolve; });
  }

  // While held (the window is too small to show the screen), keys stay
  // queued and the game gets none.
  hold(held) {
    this.held = held;
    this.wake();
  }

  wake() {
    if (this.held || !this.waiter || this.events.length === 0) return;
    const wake = this.waiter;
    this.waiter = null;
    wake();
  }
}
