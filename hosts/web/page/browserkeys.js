// The keys that stay the browser's: reload, zoom, fullscreen, the developer
// tools, the address bar and the tabs. The reader's commands are letters,
// the cursor block, TAB, ESCAPE, ENTER and F1, alone or with one of SHIFT,
// CTRL or ALT; of these keys it acts only on CTRL+SHIFT+C (the copy, which
// C, SHIFT+C, CTRL+C and ALT+C still give) and on CTRL+C, which stays its
// own but while text is selected in the page. The others beep there.

// Whatever the modifiers: F5 reloads (SHIFT and CTRL without the cache),
// F11 is fullscreen, F12 the developer tools.
const FUNCTION_KEYS = new Set(["F5", "F11", "F12"]);
// With CTRL: reload, the address bar, the next and previous tab.
const CTRL_KEYS = new Set(["KeyR", "KeyL", "Tab"]);
// With CTRL: zoom in, out and back, by position and by the character typed
// (a layout puts + and - where it likes).
const ZOOM_CODES = new Set(["Equal", "Minus", "Digit0", "NumpadAdd", "NumpadSubtract", "Numpad0"]);
const ZOOM_CHARACTERS = new Set(["+", "=", "-", "0"]);
// With CTRL and SHIFT: the developer tools, the console, the element picker.
const DEVELOPER_KEYS = new Set(["KeyI", "KeyJ", "KeyC"]);

// `copyWanted`: the user has selected text in the page, which CTRL+C copies.
export function leftToBrowser(event, copyWanted) {
  if (event.metaKey) return true;
  if (FUNCTION_KEYS.has(event.code)) return true;
  if (!event.ctrlKey || event.altKey) return false;
  if (CTRL_KEYS.has(event.code)) return true;
  if (ZOOM_CODES.has(event.code) || ZOOM_CHARACTERS.has(event.key)) return true;
  if (event.shiftKey && DEVELOPER_KEYS.has(event.code)) return true;
  return event.code === "KeyC" && copyWanted;
}
