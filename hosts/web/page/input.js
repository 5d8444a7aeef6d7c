// The page's keys, mouse buttons and wheel, queued for the reader in the
// order they came. The host takes them one at a time into its event record
// (hosts/web/WebEvent.h gives the layout). Keys go to the reader, not the
// browser: every key press is kept from the browser's own use but those
// browserkeys.js leaves it. The right button's menu is kept back too. A
// left press on the screen that is dragged selects the text mirrored there
// instead of clicking; the wheel scrolls by lines, a notch the DOWN or UP
// ARROW.

import { leftToBrowser } from "./browserkeys.js";

const KIND = { keyDown: 1, keyUp: 2, buttonDown: 3, buttonUp: 4, focusLost: 5 };
const MODIFIER = { shift: 1, ctrl: 2, alt: 4, altGraph: 8, numLock: 16 };
const BUTTON = { left: 0, right: 2 };
const KIND_OFFSET = 0;
const MODIFIERS_OFFSET = 4;
const BUTTON_OFFSET = 8;
const CODE_OFFSET = 12;
const KEY_NAME_SIZE = 32;
const KEY_OFFSET = CODE_OFFSET + KEY_NAME_SIZE;

// A press moved less than this (CSS pixels) is a click, not a selection.
const DRAG_SLOP_PX = 4;
// What a wheel's notch scrolls in each of the wheel event's units; a
// touchpad's small steps add up to notches.
const WHEEL_NOTCH = { pixels: 100, lines: 3, pages: 1 };
// A single event of at least this many pixels is a notch of a wheel that
// counts in smaller steps than others.
const WHEEL_SHORT_NOTCH_PX = 40;
const WHEEL_UNITS = ["pixels", "lines", "pages"];

function modifiersOf(event) {
  let bits = 0;
  if (event.shiftKey) bits |= MODIFIER.shift;
  if (event.ctrlKey) bits |= MODIFIER.ctrl;
  if (event.altKey) bits |= MODIFIER.alt;
  if (event.getModifierState && event.getModifierState("AltGraph")) bits |= MODIFIER.altGraph;
  if (event.getModifierState && event.getModifierState("NumLock")) bits |= MODIFIER.numLock;
  return bits;
}

// A key a touch keyboard is still composing: its text comes as input.
function isComposing(event) {
  return event.isComposing || event.key === "Unidentified" || event.key === "Process";
}

export class Input {
  // `screen`: the canvas; `mirror`: its text (mirror.js). `onInput` runs
  // after each event is queued (it wakes the reader); `onGesture` after each
  // key or button the user gave (it lets sound start).
  constructor(screen, mirror, onInput, onGesture) {
    this.queue = [];
    this.encoder = new TextEncoder();
    this.onInput = onInput;
    this.onGesture = onGesture;
    this.mirror = mirror;
    this.buttonsDown = new Set();
    this.press = null;
    this.wheelTravel = 0;
    window.addEventListener("keydown", (event) => {
      if (leftToBrowser(event, mirror.hasSelection()) || isComposing(event)) return;
      event.preventDefault();
      this.key(event.code, event.key, modifiersOf(event));
    });
    window.addEventListener("keyup", (event) => {
      if (leftToBrowser(event, false) || isComposing(event)) return;
      event.preventDefault();
      this.add({ kind: KIND.keyUp, modifiers: modifiersOf(event), button: 0, code: event.code, key: event.key });
    });
    screen.addEventListener("mousedown", (event) => {
      event.preventDefault();
      screen.focus();
      onGesture();
      if (event.button === BUTTON.left) {
        this.press = { x: event.clientX, y: event.clientY, anchor: mirror.caretAt(event.clientX, event.clientY) };
        return;
      }
      this.button(KIND.buttonDown, event.button, modifiersOf(event));
    });
    window.addEventListener("mousemove", (event) => this.extendSelection(event));
    // A button let go outside the canvas is still let go.
    window.addEventListener("mouseup", (event) => {
      if (event.button === BUTTON.left && this.press) {
        const dragged = this.draggedFrom(event);
        this.press = null;
        if (dragged && mirror.hasSelection()) return;
        window.getSelection()?.removeAllRanges();
        this.button(KIND.buttonDown, BUTTON.left, modifiersOf(event));
      }
      if (this.buttonsDown.has(event.button)) this.button(KIND.buttonUp, event.button, modifiersOf(event));
    });
    screen.addEventListener("contextmenu", (event) => event.preventDefault());
    window.addEventListener("wheel", (event) => this.wheel(event), { passive: false });
    window.addEventListener("blur", () => {
      this.press = null;
      this.buttonsDown.clear();
      this.add({ kind: KIND.focusLost, modifiers: 0, button: 0, code: "", key: "" });
    });
  }

  add(record) {
    this.queue.push(record);
    this.onInput();
  }

  // A key press as the browser names it: its position (`code`, "" for a
  // character a touch keyboard typed) and what it types (`key`).
  key(code, key, modifiers = 0) {
    this.onGesture();
    this.add({ kind: KIND.keyDown, modifiers, button: 0, code, key });
  }

  button(kind, button, modifiers) {
    if (kind === KIND.buttonDown) this.buttonsDown.add(button);
    else this.buttonsDown.delete(button);
    this.add({ kind, modifiers, button, code: "", key: "" });
  }

  draggedFrom(event) {
    return Math.hypot(event.clientX - this.press.x, event.clientY - this.press.y) >= DRAG_SLOP_PX;
  }

  extendSelection(event) {
    if (!this.press?.anchor || !this.draggedFrom(event)) return;
    const focus = this.mirror.caretAt(event.clientX, event.clientY);
    if (!focus) return;
    const { anchor } = this.press;
    window.getSelection()?.setBaseAndExtent(anchor.startContainer, anchor.startOffset, focus.startContainer, focus.startOffset);
  }

  // CTRL with the wheel is the browser's zoom.
  wheel(event) {
    if (event.ctrlKey) return;
    event.preventDefault();
    const unit = WHEEL_UNITS[event.deltaMode] ?? "pixels";
    this.wheelTravel += event.deltaY / WHEEL_NOTCH[unit];
    let notches = Math.trunc(this.wheelTravel);
    if (notches === 0 && unit === "pixels" && Math.abs(event.deltaY) >= WHEEL_SHORT_NOTCH_PX) {
      notches = Math.sign(event.deltaY);
    }
    if (notches === 0) return;
    this.wheelTravel = notches === Math.trunc(this.wheelTravel) ? this.wheelTravel - notches : 0;
    for (let left = Math.abs(notches); left > 0; left--) this.key(notches > 0 ? "ArrowDown" : "ArrowUp", "");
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
