// The wheel and the browser's own keys: a notch of the wheel scrolls a line
// as DOWN and UP ARROW do; reload, zoom, fullscreen, the developer tools,
// the address bar and the tabs stay the browser's, while every key the
// reader acts on stays the reader's.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { describe, test } from "node:test";
import { assertShows, headlessRun, openReader, press, servedReader } from "./support.mjs";

// The site has the page's modules as one script; this one is taken as it
// stands among the page's sources.
const BROWSER_KEYS_MODULE = readFileSync(new URL("../../hosts/web/page/browserkeys.js", import.meta.url), "utf8");

// The browser's own: Playwright's names.
const BROWSER_KEYS = [
  "F5",
  "Shift+F5",
  "Control+F5",
  "Control+r",
  "Control+Shift+R",
  "F11",
  "F12",
  "Control+Shift+I",
  "Control+Shift+J",
  "Control+Shift+C",
  "Control+Equal",
  "Control+Shift+Equal",
  "Control+Minus",
  "Control+Digit0",
  "Control+NumpadAdd",
  "Control+NumpadSubtract",
  "Control+l",
  "Control+Tab",
  "Control+Shift+Tab",
];

// The keys of the reader's commands and boxes, each alone and with SHIFT,
// CTRL and ALT: none may go to the browser.
const READER_KEYS = [
  "PageUp", "PageDown", "ArrowDown", "ArrowUp", "ArrowLeft", "ArrowRight", "Home", "End", "Insert", "Delete",
  "Backspace", "Tab", "Enter", "Escape", "Space", "F1", "Backslash", "Quote", "Digit0", "KeyA", "KeyB", "KeyC",
  "KeyD", "KeyE", "KeyF", "KeyG", "KeyH", "KeyM", "KeyN", "KeyP", "KeyQ", "KeyS", "KeyV", "KeyW", "NumpadEnter",
];
const MODIFIERS = ["", "Shift+", "Control+", "Alt+"];
// The PC's keyboard types nothing the reader acts on for these: they are the
// browser's tabs and zoom.
const NOT_THE_READERS = ["Control+Tab", "Control+Digit0"];

describe("the wheel and the browser's keys", () => {
  const reader = servedReader();

  test("a notch of the wheel is a line down or up, and two notches two lines", async () => {
    const expected = headlessRun("ENTER ENTER DOWN SHOT DOWN DOWN SHOT UP SHOT");
    const { page, context } = await openReader(reader.browser, reader.server.url);
    await press(page, "Enter", "Enter");
    const box = await page.$eval("#screen", (canvas) => canvas.getBoundingClientRect().toJSON());
    await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
    for (const [index, deltaY] of [100, 200, -100].entries()) {
      await page.mouse.wheel(0, deltaY);
      await page.evaluate(() => window.korven.untilWaiting());
      await assertShows(page, expected.frames[index], `the wheel by ${deltaY}`);
    }
    await context.close();
  });

  test("the browser keeps its keys, and the reader hears nothing of them", async () => {
    const [page1] = headlessRun("ENTER ENTER SHOT").frames;
    const { page, context, errors } = await openReader(reader.browser, reader.server.url);
    await press(page, "Enter", "Enter");
    await page.evaluate(() => {
      window.keysLeftToBrowser = [];
      window.addEventListener("keydown", (event) => {
        if (!event.defaultPrevented) window.keysLeftToBrowser.push(event.code);
      });
    });
    const beeps = await page.evaluate(() => window.korven.beeps);
    for (const key of BROWSER_KEYS) await page.keyboard.press(key);
    await page.evaluate(() => window.korven.untilWaiting());
    const left = await page.evaluate(() => window.keysLeftToBrowser.length);
    assert.equal(left, BROWSER_KEYS.length, "each key's default is the browser's");
    assert.equal(await page.evaluate(() => window.korven.beeps), beeps, "the reader took none of them");
    await assertShows(page, page1, "the page as it was");
    assert.deepEqual(errors, []);
    await context.close();
  });

  test("every key the reader acts on is kept from the browser", async () => {
    const { page, context } = await openReader(reader.browser, reader.server.url);
    const leftToBrowser = await page.evaluate(
      async ({ codes, modifiers, source }) => {
        const module = URL.createObjectURL(new Blob([source], { type: "text/javascript" }));
        const { leftToBrowser: left } = await import(module);
        const found = [];
        for (const code of codes) {
          for (const modifier of modifiers) {
            const event = {
              code,
              key: code.replace(/^Key|^Digit/, "").toLowerCase(),
              shiftKey: modifier === "Shift+",
              ctrlKey: modifier === "Control+",
              altKey: modifier === "Alt+",
              metaKey: false,
            };
            if (left(event, false)) found.push(modifier + code);
          }
        }
        return found;
      },
      { codes: READER_KEYS, modifiers: MODIFIERS, source: BROWSER_KEYS_MODULE },
    );
    assert.deepEqual(leftToBrowser, NOT_THE_READERS);
    await context.close();
  });
});
