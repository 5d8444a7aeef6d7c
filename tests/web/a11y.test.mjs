// The screen's text in the page: Chromium's accessibility tree holds the rows
// a reading page shows and the text of a box that is open, with its choice
// announced; a drag over the screen selects the words shown there, for the
// browser's copy, and clicks nothing.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { describe, test } from "node:test";
import { headlessRun, openReader, press, servedReader } from "./support.mjs";

const BOX_DRAWING = /[\u2500-\u259f]/g;

// The rows of the headless host's final dump as a reader hears them: the
// frames of boxes left out, blanks run together.
function spokenRows(script) {
  const { folder } = headlessRun(script);
  const { text } = JSON.parse(readFileSync(join(folder, "final.json"), "utf8"));
  return text.map((row) => row.replace(BOX_DRAWING, " ").replace(/\s+/g, " ").trim()).filter(Boolean);
}

// Everything Chromium's accessibility tree says, blanks run together.
async function accessibleText(page) {
  const session = await page.context().newCDPSession(page);
  const { nodes } = await session.send("Accessibility.getFullAXTree");
  await session.detach();
  return nodes
    .filter((node) => !node.ignored && node.name?.value)
    .map((node) => node.name.value)
    .join("\n")
    .replace(/[ \u00a0]+/g, " ");
}

function assertHoldsRows(text, rows, what) {
  for (const row of rows) assert.ok(text.includes(row), `${what}: the tree lacks the row "${row}"`);
}

describe("the screen's text in the page", () => {
  const reader = servedReader();

  test("the accessibility tree holds a page's rows and an open box's text with its choice", async () => {
    const { page, context } = await openReader(reader.browser, reader.server.url);
    await press(page, "Enter", "Enter", "PageDown");
    const pageRows = spokenRows("ENTER ENTER PGDN");
    assert.ok(pageRows.length > 10);
    const onPage = await accessibleText(page);
    assertHoldsRows(onPage, pageRows, "after PAGE DOWN");
    assert.ok(onPage.includes("The reader's screen"), "the canvas keeps its label");

    await press(page, "e");
    const boxRows = spokenRows("ENTER ENTER PGDN E");
    assertHoldsRows(await accessibleText(page), boxRows, "the quit menu");
    const announced = await page.$eval("#announcer", (region) => region.textContent);
    assert.match(announced, /Selected: Exit: save the current configuration/);
    await press(page, "ArrowDown");
    assert.match(await page.$eval("#announcer", (region) => region.textContent), /^Selected: Exit as above/);
    await context.close();
  });

  test("a drag over the screen selects the words shown, and clicks nothing", async () => {
    const { page, context } = await openReader(reader.browser, reader.server.url);
    await press(page, "Enter", "Enter", "PageDown");
    const drawn = await page.evaluate(() => window.korven.framesDrawn);
    const row = await page.$eval("#mirror > div:nth-child(5)", (element) => {
      const box = element.getBoundingClientRect();
      return { text: element.textContent, top: box.top, bottom: box.bottom };
    });
    const words = row.text.trim().split(/\s+/).slice(0, 2).join(" ");
    const canvas = await page.$eval("#screen", (element) => element.getBoundingClientRect().toJSON());
    const cell = canvas.width / 80;
    const first = row.text.search(/\S/);
    const y = (row.top + row.bottom) / 2;
    await page.mouse.move(canvas.x + (first + 0.1) * cell, y);
    await page.mouse.down();
    await page.mouse.move(canvas.x + (first + words.length - 0.1) * cell, y, { steps: 4 });
    await page.mouse.up();
    assert.equal(await page.evaluate(() => window.getSelection().toString()), words);
    await page.evaluate(() => {
      window.keysLeftToBrowser = [];
      window.addEventListener("keydown", (event) => {
        if (!event.defaultPrevented) window.keysLeftToBrowser.push(event.code);
      });
    });
    await page.keyboard.press("Control+c");
    assert.deepEqual(await page.evaluate(() => window.keysLeftToBrowser), ["KeyC"], "CTRL+C copies the selection");
    await page.evaluate(() => window.korven.untilWaiting());
    assert.equal(await page.evaluate(() => window.korven.framesDrawn), drawn, "no click and no copy reached the reader");
    await context.close();
  });
});
