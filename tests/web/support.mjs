// What the browser tests share: the page made by `korven-pack web`, served
// from 127.0.0.1; Debian's chromium driven through the DevTools protocol;
// the headless host's shots of the same key script, to compare with.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { cpSync, createReadStream, existsSync, mkdtempSync, readFileSync, statSync, writeFileSync } from "node:fs";
import { createServer } from "node:http";
import { tmpdir } from "node:os";
import { extname, join, resolve } from "node:path";
import { after, before } from "node:test";
import { chromium } from "playwright-core";
import { PNG } from "pngjs";

const BUILD = resolve(process.env.KORVEN_BUILD_DIR || new URL("../../build", import.meta.url).pathname);
export const KORVEN = join(BUILD, "hosts/korven");
export const KORVEN_PACK = join(BUILD, "compiler/korven-pack");
export const BOOK = join(BUILD, "books/korven");
const PAGE_FILES = join(BUILD, "web/site");

const CONTENT_TYPES = {
  ".html": "text/html",
  ".js": "text/javascript",
  ".css": "text/css",
  ".wasm": "application/wasm",
  ".png": "image/png",
  ".webmanifest": "application/manifest+json",
};

// The flags Chromium needs on a machine without a network or a display;
// root may run it only without its sandbox.
const CHROMIUM_FLAGS = [
  "--headless",
  "--disable-gpu",
  "--disable-quic",
  "--no-first-run",
  "--disable-background-networking",
  "--disable-component-update",
  "--disable-sync",
  "--autoplay-policy=no-user-gesture-required",
];

function chromiumOnPath() {
  const named = process.env.KORVEN_CHROMIUM;
  if (named) return named;
  for (const folder of (process.env.PATH || "").split(":")) {
    for (const name of ["chromium", "chromium-browser"]) {
      const candidate = join(folder || ".", name);
      if (existsSync(candidate)) return candidate;
    }
  }
  throw new Error("no chromium on PATH (set KORVEN_CHROMIUM to one)");
}

export function temporaryFolder(name) {
  return mkdtempSync(join(tmpdir(), `korven-web-${name}-`));
}

const DEFAULT_GLYPHS = new URL("../../books/korven/glyphs.txt", import.meta.url).pathname;

// A book compiled from `source` (the default book's glyphs) into a folder
// of its own.
export function compileBook(source) {
  const folder = temporaryFolder("book");
  const sourceFile = join(folder, "book.txt");
  writeFileSync(sourceFile, source);
  execFileSync(KORVEN_PACK, ["build", sourceFile, "--glyphs", DEFAULT_GLYPHS, "-o", join(folder, "book")]);
  return join(folder, "book");
}

// A site as an author publishes it.
export function publishBook(bookFolder = BOOK) {
  const site = temporaryFolder("site");
  execFileSync(KORVEN_PACK, ["web", bookFolder, "-o", site, "--web-files", PAGE_FILES]);
  return site;
}

// A static server of `site` on 127.0.0.1; `requests` counts what it served,
// `sent` how many bytes of each file it read out (a body the browser stops
// reading is read no further than the connection took). `url` may lead to
// the site through a folder of the server's. `down(true)` makes every
// request fail as a network gone would. The files named in `together`
// are answered only once all of them have been asked for (or after
// TOGETHER_GIVE_UP_MS, with `allAskedTogether` left false): a page that
// waited for one of them before asking for another would show it.
export async function serve(site, { prefix = "/", together = [] } = {}) {
  const requests = [];
  const sent = {};
  let isDown = false;
  const held = [];
  const state = { allAskedTogether: together.length === 0, holding: together.length > 0 };
  const answerHeld = () => {
    clearTimeout(giveUp);
    state.holding = false;
    for (const answer of held.splice(0)) answer();
  };
  const giveUp = together.length ? setTimeout(answerHeld, TOGETHER_GIVE_UP_MS) : null;
  const server = createServer((request, response) => {
    if (isDown) {
      request.socket.destroy();
      return;
    }
    const path = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
    requests.push(path);
    const inSite = path.startsWith(prefix) ? path.slice(prefix.length - 1) : null;
    const file = inSite === null ? "" : join(site, inSite.endsWith("/") ? `${inSite}index.html` : inSite);
    if (!file.startsWith(site) || !existsSync(file) || !statSync(file).isFile()) {
      response.writeHead(404);
      response.end();
      return;
    }
    const answer = () => {
      response.writeHead(200, {
        "Content-Type": CONTENT_TYPES[extname(file)] || "application/octet-stream",
        "Content-Length": statSync(file).size,
      });
      const stream = createReadStream(file);
      stream.on("data", (chunk) => {
        sent[inSite] = (sent[inSite] || 0) + chunk.length;
      });
      response.on("close", () => stream.destroy());
      stream.pipe(response);
    };
    if (!state.holding || !together.includes(inSite)) return answer();
    held.push(answer);
    if (together.every((name) => requests.includes(prefix + name.slice(1)))) {
      state.allAskedTogether = true;
      answerHeld();
    }
  });
  await new Promise((done) => server.listen(0, "127.0.0.1", done));
  return {
    url: `http://127.0.0.1:${server.address().port}${prefix}`,
    requests,
    sent,
    get allAskedTogether() {
      return state.allAskedTogether;
    },
    down: (down) => {
      isDown = down;
      server.closeAllConnections();
    },
    close: () => {
      clearTimeout(giveUp);
      server.closeAllConnections();
      server.close();
    },
  };
}

export async function launchBrowser() {
  const root = process.getuid?.() === 0;
  return chromium.launch({
    executablePath: chromiumOnPath(),
    args: root ? [...CHROMIUM_FLAGS, "--no-sandbox"] : CHROMIUM_FLAGS,
  });
}

// A fresh page of the book, waiting at the title screen.
export async function openReader(browser, url, { initScript } = {}) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  if (initScript) await context.addInitScript(initScript);
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  await page.goto(url);
  await untilWaiting(page);
  return { context, page, errors };
}

// The reader waiting for a key, or the page's notice that it could not start.
export async function untilWaiting(page) {
  await page.waitForFunction(
    () => (window.korven && window.korven.waitingForKey) || !document.getElementById("notice").hidden,
  );
  const failure = await page.$eval("#notice", (element) => (element.hidden ? null : element.textContent));
  if (failure) throw new Error(failure);
}

// Presses each key (Playwright's names; { type: "text" } types the text,
// { click: "left" } or "right" clicks the screen) and waits for the reader
// to wait again.
export async function press(page, ...keys) {
  for (const key of keys) {
    if (typeof key === "object" && key.type) {
      for (const character of key.type) await press(page, character);
      continue;
    }
    if (typeof key === "object") {
      await page.click("#screen", { button: key.click });
    } else {
      await page.keyboard.press(key);
    }
    await page.evaluate(() => window.korven.untilWaiting());
  }
}

// The canvas's pixels as RGBA, at the frame's own size.
export async function canvasFrame(page) {
  const { width, height, data } = await page.evaluate(() => {
    const canvas = document.getElementById("screen");
    const image = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height);
    let text = "";
    for (const byte of image.data) text += String.fromCharCode(byte);
    return { width: canvas.width, height: canvas.height, data: btoa(text) };
  });
  return { width, height, data: Buffer.from(data, "base64") };
}

// The headless host's run of a key script: a frame for each SHOT in
// `script` (written as SHOT alone; the files are named here), the tones
// sounded, and the book's folder afterwards. `prepare` may change the
// folder before the run; `options` are more host options.
export function headlessRun(script, { bookFolder = BOOK, prepare = () => {}, options = [] } = {}) {
  const folder = temporaryFolder("headless");
  cpSync(bookFolder, folder, { recursive: true, filter: (path) => !path.endsWith("KORVEN.CNF") });
  prepare(folder);
  let shots = 0;
  const named = script
    .split(/\s+/)
    .filter(Boolean)
    .map((item) => (item === "SHOT" ? `SHOT:${join(folder, `shot${shots++}.png`)}` : item))
    .join(" ");
  const dump = join(folder, "final.json");
  try {
    execFileSync(KORVEN, ["--headless", "--book", folder, "--keys", named, "--dump", dump, ...options], {
      stdio: "pipe",
    });
  } catch (error) {
    // 3: the script ran out while the reader waited, as these scripts end.
    if (error.status !== 3) throw error;
  }
  const frames = Array.from({ length: shots }, (_, index) => {
    const png = PNG.sync.read(readFileSync(join(folder, `shot${index}.png`)));
    return { width: png.width, height: png.height, data: png.data };
  });
  const { beeps } = JSON.parse(readFileSync(join(folder, "final.json"), "utf8"));
  return { frames, beeps, folder };
}

export function headlessFrames(script, options) {
  return headlessRun(script, options).frames;
}

// The number of pixels whose colour differs (alpha left out).
export function differingPixels(a, b) {
  if (a.width !== b.width || a.height !== b.height) return Number.POSITIVE_INFINITY;
  let differing = 0;
  for (let i = 0; i < a.data.length; i += 4) {
    if (a.data[i] !== b.data[i] || a.data[i + 1] !== b.data[i + 1] || a.data[i + 2] !== b.data[i + 2]) differing++;
  }
  return differing;
}

// The cursor blinks in the browser and stands still in the headless host's
// shots: a screen with a cursor is compared while its cursor shows.
// Long enough for any page to ask for its files; only a page that never
// asks for all of them at once waits this long.
const TOGETHER_GIVE_UP_MS = 5000;
const BLINK_SETTLE_TRIES = 20;
const BLINK_SETTLE_MS = 40;

// That the canvas shows the frame, the cursor given time to blink on.
export async function assertShows(page, expected, what) {
  let differing = Number.POSITIVE_INFINITY;
  for (let attempt = 0; attempt < BLINK_SETTLE_TRIES && differing !== 0; attempt++) {
    if (attempt > 0) await page.waitForTimeout(BLINK_SETTLE_MS);
    differing = differingPixels(await canvasFrame(page), expected);
  }
  assert.equal(differing, 0, `${what}: pixels differing from the headless host's frame`);
}

// Two chapters, the second untitled: 18 sections of filler, the chapters
// named where they start.
export function twoChapterSource() {
  const lines = ["@title THE MILL ON THE RIVER", "@author JANE EXAMPLE", "@year 1901", "@section 0"];
  for (let row = 1; row <= 25; row++) lines.push(`Help line ${row}.|`);
  for (let section = 1; section <= 17; section++) {
    if (section === 1) lines.push("@chapter Part One: The Mill");
    if (section === 9) lines.push("@chapter");
    lines.push(`@section ${section}`, `Section${section} begins. ${"the river ran past the mill. ".repeat(40)}`);
  }
  return `${lines.join("\n")}\n`;
}

// A suite's published default book on a server of its own and a browser,
// both there from the suite's first test to its end.
export function servedReader() {
  const served = {};
  before(async () => {
    served.server = await serve(publishBook());
    served.browser = await launchBrowser();
  });
  after(async () => {
    await served.browser?.close();
    served.server?.close();
  });
  return served;
}
