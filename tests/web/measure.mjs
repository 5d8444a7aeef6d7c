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
// From the start of each page's navigation (its time origin): to the
// reader's first wait for a key, with the title screen drawn on the canvas;
// to the reader page's first contentful paint, the canvas being its only
// content; and to the static page's first paint. The two pages take turns.
const noteFirstWait = () => {
  let reader;
  Object.defineProperty(window, "korven", {
    configurable: true,
    get: () => reader,
    set: (value) => {
      reader = value;
      reader.untilWaiting().then(() => {
        window.firstWaitAt = performance.now();
      });
    },
  });
};
const firstPaint = (page) =>
  page
    .waitForFunction(() => performance.getEntriesByName("first-contentful-paint")[0]?.startTime)
    .then((handle) => handle.jsonValue());
const waits = [];
const titlePaints = [];
const staticPaints = [];
for (let i = 0; i < LOADS; i++) {
  const context = await browser.newContext();
  await context.addInitScript(noteFirstWait);
  const page = await context.newPage();
  await page.goto(server.url);
  waits.push(await (await page.waitForFunction(() => window.firstWaitAt)).jsonValue());
  titlePaints.push(await firstPaint(page));
  await page.goto(server.url + STATIC_PAGE);
  staticPaints.push(await firstPaint(page));
  await context.close();
}
const figures = (values) =>
  `median ${median(values).toFixed(0)} ms of ${LOADS} (${values.map((t) => t.toFixed(0)).join(", ")})`;
console.log(`load to the title screen drawn      ${figures(waits)}`);
console.log(`the reader page's first paint       ${figures(titlePaints)}`);
console.log(`the static page's first paint       ${figures(staticPaints)}`);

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
