// The browser host's figures, printed (not asserted): the size of the
// page's files beside the book's own, the time from load to the title
// screen beside the first paint of a static page of the book's text served
// by the same server in the same run, and what the page does while the
// reader waits for a key.
//   node measure.mjs   (KORVEN_BUILD_DIR as for the tests)
import { execFileSync } from "node:child_process";
import { readdirSync, readFileSync, statSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { gzipSync } from "node:zlib";
import { BOOK, KORVEN_PACK, launchBrowser, openReader, press, publishBook, serve } from "./support.mjs";

const LOADS = 9;
const IDLE_MS = 5000;
const BOOK_FILES = /^KORVEN\.(DCO|TCO|PCO)$/;
const KORVEN_RENDER = join(KORVEN_PACK, "../../render/korven-render");
const STATIC_PAGE = "static.html";

function sizeOf(folder, test) {
  let bytes = 0;
  let gzipped = 0;
  for (const name of readdirSync(folder).filter(test)) {
    const contents = readFileSync(join(folder, name));
    bytes += contents.length;
    gzipped += gzipSync(contents, { level: 9 }).length;
  }
  return { bytes, gzipped };
}

function line(what, { bytes, gzipped }) {
  console.log(`${what.padEnd(34)} ${String(bytes).padStart(9)} bytes ${String(gzipped).padStart(9)} gzipped`);
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

const site = publishBook();
line("korven.wasm", sizeOf(site, (name) => name === "korven.wasm"));
line("glue (.js, .html, .css)", sizeOf(site, (name) => /\.(js|html|css)$/.test(name)));
line("the book's files in the page", sizeOf(site, (name) => BOOK_FILES.test(name)));
line("the book's own files", sizeOf(BOOK, (name) => BOOK_FILES.test(name)));
line("the whole page", sizeOf(site, (name) => statSync(join(site, name)).isFile()));

// The book's text as the reader lays it out, in a page of nothing else.
const text = execFileSync(KORVEN_RENDER, [BOOK], { encoding: "utf8", maxBuffer: 64 << 20 });
const escaped = text.replaceAll("&", "&amp;").replaceAll("<", "&lt;");
writeFileSync(
  join(site, STATIC_PAGE),
  `<!doctype html><html lang="en"><head><meta charset="utf-8" /><title>The book</title></head><body><pre>${escaped}</pre></body></html>`,
);

const server = await serve(site);
const browser = await launchBrowser();
// From the start of each page's navigation (its time origin), the steps of
// the reader page's start, taken by wrapping the browser's own calls (the
// page is not changed for it): the page's script running, the program and
// the book's files all arrived (resource timing), the program compiled and
// instantiated, the title's frame put on the canvas, that frame on the
// screen (the first task after the rendering step that follows it), and
// the reader's first wait for a key; the reader page's first contentful
// paint; and the static page's first paint. The two pages take turns.
// The page tells the steps are all taken on its console: the driver's own
// scripts, run in the page while it starts, would take the time measured.
const STEPS_DONE = "korven: started";
const noteSteps = (STEPS_DONE) => {
  const steps = {};
  window.korvenSteps = steps;
  const at = (name) => {
    steps[name] ??= performance.now();
    if (steps.painted && steps.waiting) console.debug(STEPS_DONE);
  };
  const compileStreaming = WebAssembly.compileStreaming;
  WebAssembly.compileStreaming = (...args) =>
    compileStreaming(...args).then((module) => {
      at("compiled");
      return module;
    });
  const instantiate = WebAssembly.instantiate;
  WebAssembly.instantiate = (...args) => {
    at("instantiating");
    return instantiate(...args).then((made) => {
      at("instantiated");
      return made;
    });
  };
  const putImageData = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    putImageData.apply(this, args);
    if (steps.drawn) return;
    at("drawn");
    requestAnimationFrame(() => {
      const afterPaint = new MessageChannel();
      afterPaint.port1.onmessage = () => at("painted");
      afterPaint.port2.postMessage(null);
    });
  };
  let reader;
  Object.defineProperty(window, "korven", {
    configurable: true,
    get: () => reader,
    set: (value) => {
      at("scriptRan");
      reader = value;
      reader.untilWaiting().then(() => at("waiting"));
    },
  });
};
const firstPaint = (page) =>
  page
    .waitForFunction(() => performance.getEntriesByName("first-contentful-paint")[0]?.startTime)
    .then((handle) => handle.jsonValue());
const filesIn = (page) =>
  page.evaluate(() =>
    Math.max(
      ...performance
        .getEntriesByType("resource")
        .filter((entry) => /\/(korven\.wasm|KORVEN\.[A-Z]{3})$/.test(entry.name))
        .map((entry) => entry.responseEnd),
    ),
  );
const STEPS = [
  ["scriptRan", "the page's script running"],
  ["filesIn", "program and book files all arrived"],
  ["compiled", "program compiled"],
  ["instantiating", "instantiation begun"],
  ["instantiated", "instantiated"],
  ["drawn", "title screen drawn on the canvas"],
  ["painted", "title screen on the screen"],
  ["waiting", "the reader's first wait for a key"],
  ["readerPaint", "the reader page's first paint"],
  ["staticPaint", "the static page's first paint"],
];
const runs = [];
for (let i = 0; i < LOADS; i++) {
  const context = await browser.newContext();
  await context.addInitScript(noteSteps, STEPS_DONE);
  const page = await context.newPage();
  const started = new Promise((resolve) => page.on("console", (message) => message.text() === STEPS_DONE && resolve()));
  await Promise.all([started, page.goto(server.url, { waitUntil: "commit" })]);
  const steps = await page.evaluate(() => window.korvenSteps);
  steps.filesIn = await filesIn(page);
  steps.readerPaint = await firstPaint(page);
  await page.goto(server.url + STATIC_PAGE);
  steps.staticPaint = await firstPaint(page);
  runs.push(steps);
  await context.close();
}
for (const [name, what] of STEPS) {
  const values = runs.map((steps) => steps[name]);
  const shown = values.map((t) => t.toFixed(0)).join(", ");
  console.log(`${what.padEnd(40)} median ${median(values).toFixed(1).padStart(5)} ms of ${LOADS} (${shown})`);
}
const SPANS = [
  ["instantiating", "instantiated", "  instantiation"],
  ["instantiated", "drawn", "  the program's start to the title drawn"],
  ["drawn", "painted", "  the title drawn to on the screen"],
  ["painted", "staticPaint", "the static page's paint after the title's"],
];
for (const [from, to, what] of SPANS) {
  const spans = runs.map((steps) => steps[to] - steps[from]);
  console.log(`${what.padEnd(40)} median ${median(spans).toFixed(1).padStart(5)} ms`);
}

const { page, context } = await openReader(browser, server.url);
await press(page, "Enter", "Enter");
const session = await context.newCDPSession(page);
await session.send("Performance.enable");
const metric = async (name) => (await session.send("Performance.getMetrics")).metrics.find((m) => m.name === name).value;
const framesBefore = await page.evaluate(() => window.korven.framesDrawn);
const taskBefore = await metric("TaskDuration");
const scriptBefore = await metric("ScriptDuration");
await page.waitForTimeout(IDLE_MS);
const framesAfter = await page.evaluate(() => window.korven.framesDrawn);
const task = (await metric("TaskDuration")) - taskBefore;
const script = (await metric("ScriptDuration")) - scriptBefore;
console.log(`waiting ${IDLE_MS / 1000} s for a key on a page        ${framesAfter - framesBefore} frames drawn`);
console.log(`  the page's main thread busy        ${(task * 1000).toFixed(1)} ms (${((task * 100000) / IDLE_MS).toFixed(2)} %), script ${(script * 1000).toFixed(1)} ms`);
await browser.close();
server.close();
