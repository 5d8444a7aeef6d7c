// The reader in a real browser: the page `korven-pack web` makes, served
// from 127.0.0.1 and run in headless Chromium, must show exactly the frames
// the headless host shows for the same keys, take the keys the browser
// would otherwise keep, and keep its settings in the browser's storage.
import assert from "node:assert/strict";
import { mkdirSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import {
  assertShows,
  compileBook,
  headlessFrames,
  headlessRun,
  launchBrowser,
  openReader,
  press,
  publishBook,
  serve,
  temporaryFolder,
  twoChapterSource,
  untilWaiting,
} from "./support.mjs";

// A page that redraws unchanged frames would draw on nearly every one of
// these; counting frames instead of waiting a time keeps the test as quick
// as the browser.
const IDLE_ANIMATION_FRAMES = 30;

function passAnimationFrames(count) {
  return new Promise((done) => {
    const step = (left) => (left === 0 ? done() : requestAnimationFrame(() => step(left - 1)));
    step(count);
  });
}

// Each scene: the keys in the browser (Playwright's names; `type` for
// text typed) and in the key script, then the frame both must show.
const SCENES = [
  { what: "the title screen", browser: [], script: "" },
  { what: "the picture", browser: ["Enter"], script: "ENTER" },
  { what: "a reading page", browser: ["Enter"], script: "ENTER" },
  { what: "the go-to box", browser: ["g"], script: "G" },
  { what: "a page with its note inline", browser: ["Escape", "PageDown", "PageDown", "PageDown", "n"], script: "ESC PGDN PGDN PGDN N" },
  { what: "the next chapter, gone to", browser: ["g", "ArrowRight", "Enter"], script: "G RIGHT ENTER" },
  { what: "back to the note's page (TAB)", browser: ["Tab"], script: "TAB" },
  { what: "the help page (F1)", browser: ["F1"], script: "F1" },
  { what: "back from the help page", browser: ["Escape"], script: "ESC" },
  { what: "a key with ALT, refused", browser: ["Alt+x"], script: "ALT+X" },
  { what: "the copy's target box", browser: ["c", "Enter", "Enter"], script: "C ENTER ENTER" },
  { what: "a file name typed, CTRL+LEFT in the editor", browser: ["ArrowDown", "End", { type: "X.TXT" }, "Control+ArrowLeft"], script: 'DOWN END "X.TXT" CTRL+LEFT' },
  { what: "the copy given up", browser: ["Escape"], script: "ESC" },
  { what: "the keypad's minus, refused", browser: ["NumpadSubtract"], script: "KP_MINUS" },
  { what: "a right click, refused", browser: [{ click: "right" }], script: "RCLICK" },
  { what: "the colours panel", browser: ["d"], script: "D" },
  { what: "a colour changed at once", browser: ["ArrowRight", "ArrowRight"], script: "RIGHT RIGHT" },
  { what: "the colours put back", browser: ["Escape"], script: "ESC" },
  { what: "the margins box", browser: ["m"], script: "M" },
  { what: "the page at new margins", browser: ["ArrowRight", "ArrowRight", "Enter"], script: "RIGHT RIGHT ENTER" },
  { what: "the quit menu", browser: ["Escape"], script: "ESC" },
];

describe("the reader in the browser", () => {
  let site;
  let server;
  let browser;

  before(async () => {
    site = publishBook();
    server = await serve(site);
    browser = await launchBrowser();
  });

  after(async () => {
    await browser?.close();
    server?.close();
  });

  test("shows what the headless host shows, key for key, and beeps as often", async () => {
    const expected = headlessRun(SCENES.map((scene) => `${scene.script} SHOT`).join(" "));
    const { page, context, errors } = await openReader(browser, server.url);
    // Heard after the page's own handler: a key the browser may still act
    // on is one whose default was not prevented.
    await page.evaluate(() => {
      window.keysLeftToBrowser = [];
      window.addEventListener("keydown", (event) => {
        if (!event.defaultPrevented) window.keysLeftToBrowser.push(event.code);
      });
    });
    for (const [index, scene] of SCENES.entries()) {
      await press(page, ...scene.browser);
      await assertShows(page, expected.frames[index], scene.what);
    }
    assert.equal(await page.evaluate(() => window.korven.beeps), expected.beeps);
    assert.deepEqual(await page.evaluate(() => window.keysLeftToBrowser), []);
    assert.deepEqual(errors, []);
    await context.close();
  });

  test("a copy to a file is a download of that file", async () => {
    const expected = headlessRun("ENTER ENTER C ENTER ENTER DOWN ENTER");
    const { page, context } = await openReader(browser, server.url);
    await press(page, "Enter", "Enter", "c", "Enter", "Enter", "ArrowDown");
    const [download] = await Promise.all([page.waitForEvent("download"), press(page, "Enter")]);
    assert.equal(download.suggestedFilename(), "COPIED.001");
    const copied = readFileSync(await download.path());
    assert.ok(copied.length > 0);
    assert.deepEqual(copied, readFileSync(join(expected.folder, "COPIED.001")));
    await context.close();
  });

  test("a copy to a printer opens the browser's print of the text", async () => {
    const folder = temporaryFolder("printer");
    const printed = join(folder, "LPT1");
    headlessRun("ENTER ENTER C ENTER ENTER ENTER", { options: [`--lpt1=${printed}`] });
    const { page, context } = await openReader(browser, server.url);
    await press(page, "Enter", "Enter", "c", "Enter", "Enter");
    const [sheet] = await Promise.all([page.waitForEvent("popup"), press(page, "Enter")]);
    const text = await sheet.textContent("pre");
    assert.equal(text.replaceAll("\r\n", "\n"), readFileSync(printed, "latin1").replaceAll("\r\n", "\n"));
    await context.close();
  });

  test("draws nothing while it waits for a key", async () => {
    const { page, context } = await openReader(browser, server.url);
    await press(page, "Enter", "Enter");
    const drawn = await page.evaluate(() => window.korven.framesDrawn);
    await page.evaluate(passAnimationFrames, IDLE_ANIMATION_FRAMES);
    assert.equal(await page.evaluate(() => window.korven.framesDrawn), drawn);
    await context.close();
  });

  test("keeps its settings in the browser's storage over a reload", async () => {
    const [kept] = headlessFrames("ENTER ENTER N M RIGHT RIGHT RIGHT ENTER PGDN PGDN PGDN SHOT");
    const { page, context } = await openReader(browser, server.url);
    await press(page, "Enter", "Enter", "n", "m", "ArrowRight", "ArrowRight", "ArrowRight", "Enter", "e");
    await page.keyboard.press("Enter");
    await page.waitForFunction(() => window.korven.ended);
    assert.equal(await page.evaluate(() => window.korven.exitCode), 0);
    await page.reload();
    await untilWaiting(page);
    await press(page, "Enter", "Enter", "PageDown", "PageDown", "PageDown");
    await assertShows(page, kept, "the notes inline and the new margins after the reload");
    await context.close();
  });

  test("runs without storage, and the save says it failed", async () => {
    const refuse = () => {
      Object.defineProperty(window, "localStorage", {
        get() {
          throw new DOMException("storage refused", "SecurityError");
        },
      });
    };
    const { page, context, errors } = await openReader(browser, server.url, { initScript: refuse });
    await press(page, "Enter", "Enter", "s");
    // The headless host's save fails too when a folder stands where the new
    // file must be written.
    const [failed] = headlessFrames("ENTER ENTER S SHOT", {
      prepare: (folder) => mkdirSync(join(folder, "KORVEN.NEW")),
    });
    await assertShows(page, failed, "the save's failure box");
    assert.equal(await page.evaluate(() => window.korven.ended), false);
    assert.deepEqual(errors, []);
    await context.close();
  });
});

describe("a book of one's own in the browser", () => {
  let book;
  let server;
  let browser;

  before(async () => {
    book = compileBook(twoChapterSource());
    server = await serve(publishBook(book));
    browser = await launchBrowser();
  });

  after(async () => {
    await browser?.close();
    server?.close();
  });

  test("the page is named for it and shows its title screen, chapters and position line", async () => {
    const scenes = [
      { what: "its title screen", browser: [], script: "" },
      { what: "its first chapter in the go-to box", browser: ["Enter", "g"], script: "ENTER G" },
      { what: "its untitled second chapter", browser: ["ArrowRight"], script: "RIGHT" },
      { what: "the second chapter's position line", browser: ["Enter", "w"], script: "ENTER W" },
      { what: "the end of the first chapter", browser: ["Escape", "ArrowLeft", "Enter", "End"], script: "ESC LEFT ENTER END" },
    ];
    const expected = headlessRun(scenes.map((scene) => `${scene.script} SHOT`).join(" "), { bookFolder: book });
    const { page, context, errors } = await openReader(browser, server.url);
    assert.equal(await page.title(), "THE MILL ON THE RIVER by JANE EXAMPLE");
    for (const [index, scene] of scenes.entries()) {
      await press(page, ...scene.browser);
      await assertShows(page, expected.frames[index], scene.what);
    }
    assert.deepEqual(errors, []);
    await context.close();
  });
});
