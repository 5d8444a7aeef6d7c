// The PC speaker through Web Audio: a square wave while it is on. Browsers
// let a page sound only after the user has pressed a key or a button, so
// the audio starts at the first such gesture; a beep before it is silent.

const GAIN = 0.1;

export class Speaker {
  constructor() {
    this.context = null;
    this.oscillator = null;
  }

  // Called from the page's key and button handlers.
  allow() {
    if (this.context) {
      if (this.context.state === "suspended") this.context.resume();
      return;
    }
    const AudioContextClass = window.AudioContext || window.webkitAudioContext;
    if (!AudioContextClass) return;
    this.context = new AudioContextClass();
    this.gain = this.context.createGain();
    this.gain.gain.value = GAIN;
    this.gain.connect(this.context.destination);
  }

  set(on, frequencyHz) {
    if (!this.context) return;
    if (on) {
      if (!this.oscillator) {
        this.oscillator = this.context.createOscillator();
        this.oscillator.type = "square";
        this.oscillator.connect(this.gain);
        this.oscillator.start();
      }
      this.oscillator.frequency.value = frequencyHz;
    } else if (this.oscillator) {
      this.oscillator.stop();
      this.oscillator.disconnect();
      this.oscillator = null;
    }
  }
}
