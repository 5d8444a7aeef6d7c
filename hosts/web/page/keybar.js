// The reader's commands as buttons, for a touch screen and for people who
// do not know the keys: a small button always in view opens and closes the
// bar (a long press on the screen opens it too). Each button gives the
// reader its key, as if it were pressed. While the reader waits for typed
// text (the host says when) a text field is offered with the bar, and on a
// touch screen at once, so the phone's keyboard comes up; what is typed
// there goes to the reader character by character.

import { isTouchScreen } from "./screen.js";

const COMMANDS = [
  { label: "Help", code: "F1", key: "F1" },
  { label: "Go to", code: "KeyG", key: "g" },
  { label: "Find", code: "KeyF", key: "f" },
  { label: "Find next", code: "KeyA", key: "a" },
  { label: "Bookmarks", code: "KeyB", key: "b" },
  { label: "Notes", code: "KeyN", key: "n" },
  { label: "Position", code: "KeyW", key: "w" },
  { label: "Scroll", code: "Space", key: " " },
  { label: "Copy", code: "KeyC", key: "c" },
  { label: "Colours", code: "KeyD", key: "d" },
  { label: "Margins", code: "KeyM", key: "m" },
  { label: "Esc", code: "Escape", key: "Escape" },
  { label: "Enter", code: "Enter", key: "Enter" },
  { label: "\u2190", name: "Left", code: "ArrowLeft", key: "ArrowLeft" },
  { label: "\u2191", name: "Up", code: "ArrowUp", key: "ArrowUp" },
  { label: "\u2193", name: "Down", code: "ArrowDown", key: "ArrowDown" },
  { label: "\u2192", name: "Right", code: "ArrowRight", key: "ArrowRight" },
];

// The field always holds this one character ahead of what is typed, so a
// touch keyboard's backspace has something to take even when the field
// looks empty.
const SENTINEL = " ";
const BACKSPACE = { code: "Backspace", key: "Backspace" };

function element(tag, properties, attributes = {}) {
  const made = Object.assign(document.createElement(tag), properties);
  for (const [name, value] of Object.entries(attributes)) made.setAttribute(name, value);
  return made;
}

// Keeps the focus where it is (the text field, with the phone's keyboard).
function keepingFocus(button) {
  button.addEventListener("pointerdown", (event) => event.preventDefault());
  button.addEventListener("mousedown", (event) => event.preventDefault());
  return button;
}

export class KeyBar {
  // `input`: the page's Input; `screen`: the canvas, focused again once
  // typing is over.
  constructor(input, screen) {
    this.input = input;
    this.screen = screen;
    this.open = false;
    this.typing = false;
    this.bar = element("div", { id: "keybar", hidden: true }, { role: "toolbar", "aria-label": "The reader's keys" });
    this.field = element(
      "input",
      { id: "typing", type: "text", hidden: true, value: SENTINEL },
      {
        "aria-label": "Text for the reader",
        autocomplete: "off",
        autocapitalize: "off",
        autocorrect: "off",
        spellcheck: "false",
        enterkeyhint: "enter",
      },
    );
    this.field.addEventListener("input", (event) => {
      if (!event.isComposing) this.takeTyped();
    });
    this.field.addEventListener("compositionend", () => this.takeTyped());
    this.bar.append(this.field);
    for (const command of COMMANDS) {
      const button = keepingFocus(element("button", { type: "button", textContent: command.label }));
      if (command.name) button.setAttribute("aria-label", command.name);
      button.addEventListener("click", () => input.key(command.code, command.key));
      this.bar.append(button);
    }
    this.toggleButton = keepingFocus(
      element("button", { id: "keys", type: "button", textContent: "\u2328" }, {
        "aria-label": "Keys",
        "aria-controls": "keybar",
        "aria-expanded": "false",
      }),
    );
    this.toggleButton.addEventListener("click", () => this.show(!this.open));
    document.body.append(this.bar, this.toggleButton);
  }

  show(open) {
    this.open = open;
    this.toggleButton.setAttribute("aria-expanded", String(open));
    this.update();
  }

  // The reader waits for typed text, or no longer does.
  textEntry(open) {
    this.typing = open;
    this.update();
  }

  update() {
    const fieldShown = this.typing && (this.open || isTouchScreen());
    this.bar.hidden = !this.open && !fieldShown;
    this.bar.classList.toggle("typing-only", fieldShown && !this.open);
    if (fieldShown === !this.field.hidden) return;
    this.field.hidden = !fieldShown;
    if (fieldShown) {
      this.field.value = SENTINEL;
      this.field.focus();
    } else {
      this.field.blur();
      this.screen.focus();
    }
  }

  takeTyped() {
    const value = this.field.value;
    if (value.startsWith(SENTINEL)) {
      for (const character of value.slice(SENTINEL.length)) this.input.key("", character);
    } else {
      // The sentinel was taken: a backspace, and anything typed over it.
      this.input.key(BACKSPACE.code, BACKSPACE.key);
      for (const character of value) this.input.key("", character);
    }
    this.field.value = SENTINEL;
  }
}
