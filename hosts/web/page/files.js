// The page's files, the reader's current folder: the book's files as
// fetched beside the page (read-only), KORVEN.CNF kept in the browser's
// storage for this book, and the files the reader writes. A file written
// and closed becomes a download once the reader waits for the user again
// (a copy to a file); what goes to a printer opens the browser's print.
// KORVEN.CNF is stored when a complete file takes its name, so the stored
// record stays as it was until the new one is whole.

export const CONFIG_FILE_NAME = "KORVEN.CNF";
const PRINTER_FOLDER = "printer";
const INITIAL_CAPACITY = 256;
const GROWTH = 2;

// The first `limit` bytes of the response's body, or all of a shorter one;
// the rest is never fetched.
export async function readAtMost(response, limit) {
  const reader = response.body.getReader();
  const chunks = [];
  let size = 0;
  while (size < limit) {
    const { done, value } = await reader.read();
    if (done) break;
    chunks.push(value);
    size += value.length;
  }
  if (size >= limit) await reader.cancel();
  const bytes = new Uint8Array(Math.min(size, limit));
  let at = 0;
  for (const chunk of chunks) {
    const part = chunk.subarray(0, bytes.length - at);
    bytes.set(part, at);
    at += part.length;
  }
  return bytes;
}

export class PageFile {
  constructor(bytes = new Uint8Array(0)) {
    this.data = bytes;
    this.size = bytes.length;
  }

  contents() {
    return this.data.subarray(0, this.size);
  }

  truncate() {
    this.size = 0;
  }

  read(position, buffer) {
    const available = Math.max(0, Math.min(buffer.length, this.size - position));
    buffer.set(this.data.subarray(position, position + available));
    return available;
  }

  write(position, bytes) {
    const end = position + bytes.length;
    if (end > this.data.length) {
      const grown = new Uint8Array(Math.max(end, this.data.length * GROWTH, INITIAL_CAPACITY));
      grown.set(this.data.subarray(0, this.size));
      this.data = grown;
    }
    if (position > this.size) this.data.fill(0, this.size, position);
    this.data.set(bytes, position);
    this.size = Math.max(this.size, end);
  }
}

export class PageFiles {
  // `store` keeps KORVEN.CNF (storage.js); `page` offers downloads and
  // prints (its download(name, bytes) and print(name, bytes)).
  constructor(store, page) {
    this.store = store;
    this.page = page;
    this.files = new Map();
    this.readOnly = new Set();
    this.toDownload = new Set();
  }

  addBookFile(name, bytes) {
    this.files.set(name, new PageFile(bytes));
    this.readOnly.add(name);
  }

  loadStoredConfig() {
    const stored = this.store.load();
    if (stored) this.files.set(CONFIG_FILE_NAME, new PageFile(stored));
  }

  isFolder(path) {
    return path === "" || path === PRINTER_FOLDER;
  }

  get(path) {
    return this.files.get(path);
  }

  writable(path) {
    return !this.readOnly.has(path);
  }

  // Only the folders there are hold files.
  create(path) {
    const slash = path.lastIndexOf("/");
    if (slash >= 0 && !this.isFolder(path.slice(0, slash))) return null;
    const file = new PageFile();
    this.files.set(path, file);
    return file;
  }

  namesIn(folder) {
    const prefix = folder === "" ? "" : `${folder}/`;
    const names = [];
    if (folder === "") names.push(PRINTER_FOLDER);
    for (const path of this.files.keys()) {
      if (!path.startsWith(prefix)) continue;
      const rest = path.slice(prefix.length);
      if (!rest.includes("/")) names.push(rest);
    }
    return names;
  }

  isPrinter(path) {
    return path.startsWith(`${PRINTER_FOLDER}/`);
  }

  // False when the file cannot be kept: the close reports the failure.
  closedAfterWriting(path) {
    const file = this.files.get(path);
    if (!file) return true;
    if (path === CONFIG_FILE_NAME) return this.store.save(file.contents());
    if (this.isPrinter(path)) {
      this.files.delete(path);
      this.page.print(path.slice(PRINTER_FOLDER.length + 1), file.contents());
      return true;
    }
    this.toDownload.add(path);
    return true;
  }

  rename(from, to) {
    const file = this.files.get(from);
    if (to === CONFIG_FILE_NAME && !this.store.save(file.contents())) return false;
    if (from === CONFIG_FILE_NAME && !this.store.remove()) return false;
    this.files.delete(from);
    this.files.set(to, file);
    if (this.toDownload.delete(from) && to !== CONFIG_FILE_NAME) this.toDownload.add(to);
    return true;
  }

  remove(path) {
    if (path === CONFIG_FILE_NAME && !this.store.remove()) return false;
    this.files.delete(path);
    this.toDownload.delete(path);
    return true;
  }

  // The files written since the reader last waited for the user.
  offerDownloads() {
    for (const path of this.toDownload) {
      const file = this.files.get(path);
      if (file) this.page.download(path, file.contents());
    }
    this.toDownload.clear();
  }
}
