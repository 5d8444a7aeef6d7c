// The page that runs the reader: takes the book beside it and the program
// (korven.wasm) as index.html's first script asked for them, gives the
// program its files, screen, keys, time and speaker, and runs it until it
// ends. `window.korven` tells what the reader is doing (for tests and the
// curious): `waitingForKey`, `framesDrawn`, `beeps` (tones sounded),
// `ended`, `exitCode`, and `untilWaiting()`, a promise of the next time the
// reader waits for a key with nothing queued.

import { Suspender } from "./asyncify.js";
import { PageFiles, readAtMost } from "./files.js";
import { Input } from "./input.js";
import { KeyBar } from "./keybar.js";
import { TextMirror } from "./mirror.js";
import { Screen } from "./screen.js";
import { Speaker } from "./speaker.js";
import { ConfigStore } from "./storage.js";
import { TouchPaging } from "./touch.js";
import { ProgramExit, Wasi } from "./wasi.js";

const WORKER_FILE = "service-worker.js";
const NOT_FOUND = 404;
const FOREVER = -1;
const BYTES_PER_PIXEL = 4;
const PRINT_WINDOW_FEATURES = "width=720,height=800";
// Code page 437 above 7Fh, as the ROM font shows it; the copied text is
// written in these codes.
const CODE_PAGE_437_HIGH =
  "ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀" +
  "αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00a0";
const FIRST_HIGH_CODE = 0x80;

function textOf(bytes) {
  let text = "";
  for (const byte of bytes) text += byte < FIRST_HIGH_CODE ? String.fromCharCode(byte) : CODE_PAGE_437_HIGH[byte - FIRST_HIGH_CODE];
  return text;
}

const page = {
  download(name, bytes) {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href));
  },
  print(name, bytes) {
    const printing = window.open("", "_blank", PRINT_WINDOW_FEATURES);
    if (!printing) return;
    const sheet = printing.document;
    sheet.title = name;
    const text = sheet.createElement("pre");
    text.textContent = textOf(bytes);
    sheet.body.append(text);
    printing.focus();
    printing.print();
  },
};

// The book's files as the page's first script asked for them; each is read
// no further than the reader reads it, so a file larger than the book's
// format allows is refused by the reader, as from a disk, without the rest
// of it ever being fetched.
async function loadBookFiles(files, requested) {
  const loaded = await Promise.all(
    requested.map(async ({ name, limit, response: pending }) => {
      const response = await pending;
      // A missing file is left to the reader, which says which it is.
      if (response.status === NOT_FOUND) return null;
      if (!response.ok) throw new Error(`${name}: ${response.status} ${response.statusText}`);
      return { name, bytes: await readAtMost(response, limit) };
    }),
  );
  for (const file of loaded) if (file) files.addBookFile(file.name, file.bytes);
}

// Once the book is open, a service worker keeps the site for a visit
// without the network; a browser without one reads the book online only.
function keepForOffline() {
  if (!("serviceWorker" in navigator)) return;
  navigator.serviceWorker.register(WORKER_FILE).catch((error) => console.warn(`No offline copy: ${error.message}`));
}

function showFailure(message) {
  const notice = document.getElementById("notice");
  notice.textContent = message;
  notice.hidden = false;
}

async function start() {
  // A page opened from the disk asked for nothing and shows how to serve it.
  const loading = window.korvenLoading;
  if (!loading) return;
  const canvas = document.getElementById("screen");
  const screen = new Screen(canvas);
  const mirror = new TextMirror(screen.stage);
  screen.onFit = (width, height) => mirror.fit(width, height);
  const speaker = new Speaker();
  const files = new PageFiles(new ConfigStore(window.location), page);
  const state = { waitingForKey: false, ended: false, exitCode: null, waiters: [], beeps: 0, speakerOn: false };

  let wake = null;
  const input = new Input(
    canvas,
    mirror,
    () => {
      if (wake) wake();
    },
    () => speaker.allow(),
  );
  const keyBar = new KeyBar(input, canvas);
  new TouchPaging(document.body, canvas, input, () => keyBar.show(true));

  const settle = () => {
    if (!state.waitingForKey || input.pending()) return;
    mirror.announce();
    for (const resolve of state.waiters.splice(0)) resolve();
  };

  window.korven = {
    get waitingForKey() {
      return state.waitingForKey && !input.pending();
    },
    get framesDrawn() {
      return screen.framesDrawn;
    },
    get beeps() {
      return state.beeps;
    },
    get ended() {
      return state.ended;
    },
    get exitCode() {
      return state.exitCode;
    },
    untilWaiting() {
      return new Promise((resolve) => {
        state.waiters.push(resolve);
        settle();
      });
    },
  };

  files.loadStoredConfig();
  const [program] = await Promise.all([loading.program, loadBookFiles(files, loading.bookFiles)]);

  const wasi = new Wasi(files);
  let memory = null;
  const utf8 = new TextDecoder();
  const textAt = (address, length) => utf8.decode(new Uint8Array(memory.buffer, address, length));
  let suspender = null;
  const sleepFor = (milliseconds, wakeOnInput) =>
    new Promise((resolve) => {
      let timer = null;
      const done = () => {
        if (timer !== null) clearTimeout(timer);
        wake = null;
        state.waitingForKey = false;
        resolve();
      };
      if (wakeOnInput) {
        if (input.pending()) return done();
        wake = done;
      }
      if (milliseconds !== FOREVER) timer = setTimeout(done, milliseconds);
    });

  const korvenImports = {
    takeEvent: (address) => (input.take(memory, address) ? 1 : 0),
    present: (address, width, height) => {
      screen.draw(new Uint8ClampedArray(memory.buffer, address, width * height * BYTES_PER_PIXEL), width, height);
    },
    speaker: (on, frequencyHz) => {
      if (on !== 0 && !state.speakerOn) state.beeps++;
      state.speakerOn = on !== 0;
      speaker.set(state.speakerOn, frequencyHz);
    },
    showText: (rows, rowsLength, selected, selectedLength) => {
      mirror.show(textAt(rows, rowsLength), textAt(selected, selectedLength));
    },
    textEntry: (open) => keyBar.textEntry(open !== 0),
    sleep: null,
    pause: null,
  };
  const imports = { ...wasi.imports(), korven: korvenImports };
  // The suspending imports need the instance; they are bound once it is made.
  korvenImports.sleep = (milliseconds, forKey) => suspender.suspending(beginSleep)(milliseconds, forKey);
  korvenImports.pause = (milliseconds) => suspender.suspending(beginPause)(milliseconds);
  let offeredOffline = false;
  const beginSleep = (milliseconds, forKey) => {
    if (forKey) {
      if (!offeredOffline) keepForOffline();
      offeredOffline = true;
      files.offerDownloads();
      state.waitingForKey = true;
      settle();
    }
    return sleepFor(milliseconds, true);
  };
  const beginPause = (milliseconds) => sleepFor(milliseconds, false);

  const instance = await WebAssembly.instantiate(program, imports);
  const exports = instance.exports;
  memory = exports.memory;
  wasi.attach(memory);
  exports._initialize();
  suspender = new Suspender(exports, memory, exports.korven_asyncify_data());

  const tail = new TextEncoder().encode(new URLSearchParams(window.location.search).get("dos") || "");
  const tailLength = Math.min(tail.length, exports.korven_command_tail_size());
  new Uint8Array(memory.buffer, exports.korven_command_tail(), tailLength).set(tail.subarray(0, tailLength));
  const monochrome = new URLSearchParams(window.location.search).has("mono") ? 1 : 0;

  canvas.focus();
  try {
    state.exitCode = await suspender.run(exports.korven_run, tailLength, monochrome);
  } catch (error) {
    if (!(error instanceof ProgramExit)) throw error;
    state.exitCode = error.code;
  }
  state.ended = true;
  files.offerDownloads();
  document.getElementById("ended").hidden = false;
}

start().catch((error) => {
  showFailure(`The reader could not start: ${error.message}`);
  console.error(error);
});
