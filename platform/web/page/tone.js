// The PC speaker's tone: a square wave through Web Audio. Browsers allow
// sound only after a key press or a click, so the audio context is made on
// the first one; between tones it is suspended, so that a game waiting for
// a key keeps no audio running.

// A square wave at full scale is harsh; the PC speaker was not loud either.
const kToneGain = 0.15;

export class Tone {
  constructor() {
    this.audio = null;
    this.oscillator = null;
  }

  // On every key press and click: the first one makes sound possible.
  unlock() {
    if (this.audio) return;
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    this.audio = new Context();
    // A new context starts running by itself a moment later, and may again
    // after a suspend that came too soon; without a tone it goes back to sleep.
    this.audio.addEventListener('statechange', () => {
      if (this.audio.state === 'running' && !this.oscillator) this.audio.suspend();
    });
    this.audio.suspend();
  }

  on(hertz) {
    this.off();
    if (!this.audio) return;
    this.audio.resume();
    this.oscillator = this.audio.createOscillator();
    this.oscillator.type = 'square';
    this.oscillator.frequency.value = hertz;
    const gain = this.audio.createGain();
    gain.gain.value = kToneGain;
    this.oscillator.connect(gain).connect(this.audio.destination);
    this.oscillator.start();
  }

  off() {
    if (!this.oscillator) return;
    this.oscillator.stop();
    this.oscillator.disconnect();
    this.oscillator = null;
    this.audio.suspend();
  }

  get state() { return this.audio ? this.audio.state : 'none'; }
}
