// KORVEN.CNF in the browser's local storage, one record for each book (the
// page's folder names the book). A browser that refuses storage (a private
// window, storage turned off) leaves the reader without saved settings, and
// a save then fails as a full disk would.

const KEY_PREFIX = "korven:";
const KEY_SUFFIX = ":KORVEN.CNF";

function keyForBook(location) {
  return KEY_PREFIX + new URL(".", location.href).pathname + KEY_SUFFIX;
}

function toBase64(bytes) {
  let text = "";
  for (const byte of bytes) text += String.fromCharCode(byte);
  return btoa(text);
}

function fromBase64(text) {
  const decoded = atob(text);
  const bytes = new Uint8Array(decoded.length);
  for (let i = 0; i < decoded.length; i++) bytes[i] = decoded.charCodeAt(i);
  return bytes;
}

export class ConfigStore {
  constructor(location) {
    this.key = keyForBook(location);
  }

  // The stored record, or null: none yet, or storage refused.
  load() {
    try {
      const stored = window.localStorage.getItem(this.key);
      return stored === null ? null : fromBase64(stored);
    } catch (refused) {
      console.warn(`korven: no settings storage: ${refused.message}`);
      return null;
    }
  }

  // setItem replaces the record whole or not at all.
  save(bytes) {
    try {
      window.localStorage.setItem(this.key, toBase64(bytes));
      return true;
    } catch (refused) {
      console.warn(`korven: settings not stored: ${refused.message}`);
      return false;
    }
  }

  remove() {
    try {
      window.localStorage.removeItem(this.key);
      return true;
    } catch (refused) {
      console.warn(`korven: settings not removed: ${refused.message}`);
      return false;
    }
  }
}
