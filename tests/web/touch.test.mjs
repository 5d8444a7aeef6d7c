// The reader on a phone: taps and swipes page as PAGE DOWN and PAGE UP do,
// the key bar gives the commands and a text field for the phone's keyboard,
// and the screen fills what room the phone gives it, held upright or turned.
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { assertShows, headlessFrames, openReader, press, servedReader, untilWaiting } from "./support.mjs";

const PHONE = { hasTouch: true, isMobile: true, deviceScaleFactor: 3 };
const UPRIGHT = { width: 390, height: 844 };
const TURNED = { width: 844, height: 390 };
// Far enough for a swipe, a few steps as a finger moves.
const SWIPE_PX = 150;
const SWIPE_STEPS = 5;

async function openOnPhone(browser, url, viewport) {
  const context = await browser.newContext({ ...PHONE, viewport });
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  await page.goto(url);
  await untilWaiting(page);
  const touch = await context.newCDPSession(page);
  return { context, page, errors, touch };
}

async function screenBox(page) {
  return page.$eval("#screen", (canvas) => {
    const box = canvas.getBoundingClientRect();
    return { left: box.left, top: box.top, width: box.width, height: box.height };
  });
}

async function settled(page) {
  await page.evaluate(() => window.korven.untilWaiting());
}

// A tap `part` of the way across the screen, on it or (`below`) on the
// glass under it.
async function tap(page, part, { below = false } = {}) {
  const box = await screenBox(page);
  const y = below ? box.top + box.height * 2 : box.top + box.height / 2;
  await page.touchscreen.tap(box.left + box.width * part, y);
  await settled(page);
}

// A finger along the middle row of the screen by `dx`.
async function swipe(page, touch, dx) {
  const box = await screenBox(page);
  const x = box.left + box.width / 2 - dx / 2;
  const y = box.top + box.height / 2;
  await touch.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x, y }] });
  for (let step = 1; step <= SWIPE_STEPS; step++) {
    const point = { x: x + (dx * step) / SWIPE_STEPS, y };
    await touch.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: [point] });
  }
  await touch.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await settled(page);
}

async function tapButton(page, selector) {
  await page.tap(selector);
  await settled(page);
}

describe("the reader on a phone", () => {
  const reader = servedReader();

  // Title, picture, then the pages: the taps that leave the title screen and
  // the picture are PAGE DOWNs too.
  const paging = headlessFrames("PGDN PGDN SHOT PGDN SHOT PGDN SHOT PGUP SHOT");

  for (const [held, viewport] of [
    ["upright", UPRIGHT],
    ["turned", TURNED],
  ]) {
    test(`${held}: taps and swipes page, and the screen fills the room`, async () => {
      const { page, context, errors, touch } = await openOnPhone(reader.browser, reader.server.url, viewport);
      await tap(page, 0.75);
      await tap(page, 0.75);
      await assertShows(page, paging[0], "the first page, tapped to");
      await swipe(page, touch, -SWIPE_PX);
      await assertShows(page, paging[1], "the next page, swiped to");
      await tap(page, 0.75);
      await assertShows(page, paging[2], "the next page, tapped to on the right");
      await swipe(page, touch, SWIPE_PX);
      await assertShows(page, paging[3], "the page before, swiped back to");
      const box = await screenBox(page);
      const noteShown = await page.$eval("#turn", (note) => !note.hidden);
      if (viewport === UPRIGHT) {
        await tap(page, 0.75, { below: true });
        await assertShows(page, paging[2], "the next page, tapped to on the glass below the screen");
        assert.equal(box.width, viewport.width, "upright, the screen fills the width");
        assert.ok(noteShown, "upright, the note says turning gives a larger screen");
      } else {
        assert.equal(box.height, viewport.height, "turned, the screen fills the height");
        assert.ok(!noteShown);
      }
      assert.deepEqual(errors, []);
      await context.close();
    });
  }

  test("the key bar's find takes the phone keyboard's text and finds the word", async () => {
    const [found] = headlessFrames('PGDN PGDN F "salt" ENTER SHOT');
    const { page, context, errors } = await openOnPhone(reader.browser, reader.server.url, UPRIGHT);
    await tap(page, 0.75);
    await tap(page, 0.75);
    assert.equal(await page.isVisible("#typing"), false, "no text field while none is wanted");
    await tapButton(page, "#keys");
    await tapButton(page, "#keybar >> text=Find");
    assert.equal(await page.evaluate(() => document.activeElement.id), "typing");
    // A touch keyboard's text arrives as input, not as key presses.
    await page.keyboard.insertText("salt");
    await settled(page);
    await tapButton(page, "#keybar >> text=Enter");
    await assertShows(page, found, "the word found");
    assert.equal(await page.isVisible("#typing"), false, "the field goes with the find box");
    assert.deepEqual(errors, []);
    await context.close();
  });

  test("a long press opens the key bar and turns no page", async () => {
    const [first] = headlessFrames("PGDN PGDN SHOT");
    const { page, context, touch } = await openOnPhone(reader.browser, reader.server.url, UPRIGHT);
    await tap(page, 0.75);
    await tap(page, 0.75);
    const box = await screenBox(page);
    const point = { x: box.left + box.width / 2, y: box.top + box.height / 2 };
    await touch.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [point] });
    await page.waitForSelector("#keybar button", { state: "visible" });
    await touch.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    await settled(page);
    await assertShows(page, first, "the page the press was on");
    await context.close();
  });

  test("with a mouse, the key bar gives the same keys, and a click on the screen is still the reader's", async () => {
    const expected = headlessFrames("LCLICK LCLICK SHOT G SHOT RIGHT ESC SHOT");
    const { page, context } = await openReader(reader.browser, reader.server.url);
    await press(page, { click: "left" }, { click: "left" });
    await assertShows(page, expected[0], "the first page, clicked to");
    await page.click("#keys");
    await page.click("#keybar >> text=Go to");
    await settled(page);
    await assertShows(page, expected[1], "the go-to box");
    await page.click("#keybar [aria-label=Right]");
    await page.click("#keybar >> text=Esc");
    await settled(page);
    await assertShows(page, expected[2], "the box given up");
    await context.close();
  });
});
