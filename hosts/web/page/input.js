// The page's keys and mouse buttons, queued for the reader in the order
// they came. The host takes them one at a time into its event record
// (hosts/web/WebEvent.h gives the layout). Keys go to the reader, not the
// browser: every key press is kept from the browser's own use, but those
// with the system's command key (the browser's and the desktop's
// shortcuts). The right button's menu is kept back too.

const KIND = { keyDown: 1, keyUp: 2, buttonDown: 3, buttonUp: 4, focusLost: 5 };
const MODIFIER = { shift: 1, ctrl: 2, alt: 4, altGraph: 8, numLock: 16 };
const KIND_OFFSET = 0;
const MODIFIERS_OFFSET = 4;
const BUTTON_OFFSET = 8;
const CODE_OFFSET = 12;
const KEY_NAME_SIZE = 32;
const KEY_OFFSET = CODE_OFFSET + KEY_NAME_SIZE;

function modifiersOf(event) {
  let bits = 0;
  if (event.shiftKey) bits |= MODIFIER.shift;
  if (event.ctrlKey) bits |= MODIFIER.ctrl;
  if (event.altKey) bits |= MODIFIER.alt;
  if (event.getModifierState && event.getModifierState("AltGraph")) bits |= MODIFIER.altGraph;
  if (event.getModifierState && event.getModifierState("NumLock")) bits |= MODIFIER.numLock;
  return bits;
}

export class Input {
  // `onInput` runs after each event is queued (it wakes the reader);
  // `onGesture` after each key or button the user gave (it lets sound start).
  constructor(target, onInput, onGesture) {
    this.queue = [];
    this.encoder = new TextEncoder();
    const add = (record) => {
      this.queue.push(record);
      onInput();
    };
    window.addEventListener("keydown", (event) => {
      if (event.metaKey) return;
      event.preventDefault();
      onGesture();
      add({ kind: KIND.keyDown, modifiers: modifiersOf(event), button: 0, code: event.code, key: event.key });
    });
    window.addEventListener("keyup", (event) => {
      if (event.metaKey) return;
      event.preventDefault();
      add({ kind: KIND.keyUp, modifiers: modifiersOf(event), button: 0, code: event.code, key: event.key });
    });
    target.addEventListener("mousedown", (event) => {
      event.preventDefault();
      target.focus();
      onGesture();
      add({ kind: KIND.buttonDown, modifiers: modifiersOf(event), button: event.button, code: "", key: "" });
    });
    // A button let go outside the canvas is still let go.
    window.addEventListener("mouseup", (event) => {
      add({ kind: KIND.buttonUp, modifiers: modifiersOf(event), button: event.button, code: "", key: "" });
    });
    target.addEventListener("contextmenu", (event) => event.preventDefault());
    window.addEventListener("blur", () => {
      add({ kind: KIND.focusLost, modifiers: 0, button: 0, code: "", key: "" });
    });
  }

  pending() {
    return this.queue.length > 0;
  }

  writeName(memory, address, name) {
    const bytes = this.encoder.encode(name).subarray(0, KEY_NAME_SIZE - 1);
    const field = new Uint8Array(memory.buffer, address, KEY_NAME_SIZE);
    field.fill(0);
    field.set(bytes);
  }

  // Into the host's record; false when nothing waits.
  take(memory, address) {
    const record = this.queue.shift();
    if (!record) return false;
    const view = new DataView(memory.buffer);
    view.setInt32(address + KIND_OFFSET, record.kind, true);
    view.setInt32(address + MODIFIERS_OFFSET, record.modifiers, true);
    view.setInt32(address + BUTTON_OFFSET, record.button, true);
    this.writeName(memory, address + CODE_OFFSET, record.code);
    this.writeName(memory, address + KEY_OFFSET, record.key);
    return true;
  }
}
