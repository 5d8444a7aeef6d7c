// The published site as a browser meets it: a page named, described and
// drawn as an icon for its book, installable by its manifest; the program
// and the book's files asked for at once; a book file larger than its
// format allows refused without being fetched whole; and a page that cannot
// run, opened from the disk or missing a script, saying how to serve it.
import assert from "node:assert/strict";
import { readdirSync, readFileSync, rmSync, truncateSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import { PNG } from "pngjs";
import {
  assertShows,
  compileBook,
  headlessFrames,
  launchBrowser,
  openReader,
  publishBook,
  serve,
  twoChapterSource,
} from "./support.mjs";

const TITLE_COLOUR = [0xeb, 0xe7, 0x00];
const SMALLEST_INSTALLABLE_ICON = 192;
const HUGE_FILE_BYTES = 2 ** 30;
const LOADED_FILES = ["korven.wasm", "KORVEN.DCO", "KORVEN.TCO", "KORVEN.PCO"];

// What the page's head says it is, and its icon and manifest as fetched.
async function pageIdentity(page) {
  const head = await page.evaluate(() => ({
    title: document.title,
    description: document.querySelector('meta[name="description"]')?.content,
    icon: document.querySelector('link[rel="icon"]')?.href,
    manifest: document.querySelector('link[rel="manifest"]')?.href,
  }));
  const icon = PNG.sync.read(Buffer.from(await (await page.request.get(head.icon)).body()));
  const manifest = await (await page.request.get(head.manifest)).json();
  return { ...head, icon, manifest };
}

// The smallest rectangle holding every pixel that is not black, cut out.
function croppedToContent({ width, height, data }) {
  let [left, top, right, bottom] = [width, height, -1, -1];
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      const i = (y * width + x) * 4;
      if (data[i] || data[i + 1] || data[i + 2]) {
        [left, top] = [Math.min(left, x), Math.min(top, y)];
        [right, bottom] = [Math.max(right, x), Math.max(bottom, y)];
      }
    }
  }
  const cut = { width: right - left + 1, height: bottom - top + 1 };
  const rows = [];
  for (let y = top; y <= bottom; y++) rows.push(data.subarray((y * width + left) * 4, (y * width + right + 1) * 4));
  return { ...cut, data: Buffer.concat(rows) };
}

function holdsColour({ data }, [red, green, blue]) {
  for (let i = 0; i < data.length; i += 4) {
    if (data[i] === red && data[i + 1] === green && data[i + 2] === blue) return true;
  }
  return false;
}

function assertInstallable({ icon, manifest }, name) {
  assert.equal(icon.width, icon.height, "a square icon");
  assert.ok(icon.width >= SMALLEST_INSTALLABLE_ICON, `an icon of ${icon.width} dots`);
  assert.equal(manifest.name, name);
  assert.deepEqual(
    manifest.icons.map(({ src, sizes, type }) => ({ src, sizes, type })),
    [{ src: "icon.png", sizes: `${icon.width}x${icon.height}`, type: "image/png" }],
  );
  assert.equal(manifest.start_url, "./");
  assert.equal(manifest.display, "standalone");
}

describe("the published site", () => {
  let browser;
  const servers = [];

  before(async () => {
    browser = await launchBrowser();
  });

  after(async () => {
    await browser?.close();
    for (const server of servers) server.close();
  });

  async function served(site, options) {
    const server = await serve(site, options);
    servers.push(server);
    return server;
  }

  test("is named, described and drawn for its book: its picture, or its title without one", async () => {
    const server = await served(publishBook());
    const { page, context } = await openReader(browser, server.url);
    const identity = await pageIdentity(page);
    assert.equal(identity.title, "CIVICS and CHEMISTRY by HARRIET OSWALD");
    assert.match(identity.description, /^CIVICS and CHEMISTRY by HARRIET OSWALD, 1874: /);
    assertInstallable(identity, "CIVICS and CHEMISTRY by HARRIET OSWALD");
    const [picture] = headlessFrames("ENTER SHOT");
    assert.deepEqual(croppedToContent(identity.icon), croppedToContent(picture), "the icon is the book's picture");
    await context.close();

    const mill = await served(publishBook(compileBook(twoChapterSource())), { prefix: "/shelf/mill/" });
    const opened = await openReader(browser, mill.url);
    const millIdentity = await pageIdentity(opened.page);
    assert.equal(millIdentity.title, "THE MILL ON THE RIVER by JANE EXAMPLE");
    assertInstallable(millIdentity, "THE MILL ON THE RIVER by JANE EXAMPLE");
    assert.ok(holdsColour(millIdentity.icon, TITLE_COLOUR), "the title drawn in the title screen's colour");
    await opened.context.close();
  });

  test("asks for the program and the book's files at once, each once, and hints every script", async () => {
    const site = publishBook();
    // Held until all are asked for, so that no file can come in before the
    // last is asked for unless the page waited for one to ask for another.
    const server = await served(site, { together: LOADED_FILES.map((name) => `/${name}`) });
    const { page, context, errors } = await openReader(browser, server.url);
    assert.ok(server.allAskedTogether, "every file asked for before any was answered");
    // A module the head does not hint is asked for only when its importer has
    // arrived: one more round trip before the title screen.
    const hinted = await page.evaluate(() =>
      [...document.querySelectorAll('link[rel="modulepreload"]')].map((link) => link.getAttribute("href")),
    );
    const pageScripts = readdirSync(site).filter((name) => name.endsWith(".js") && name !== "service-worker.js");
    assert.deepEqual(hinted.sort(), pageScripts.sort());
    const timings = await page.evaluate(() =>
      performance.getEntriesByType("resource").map(({ name, startTime, responseEnd }) => ({
        name: name.split("/").pop(),
        startTime,
        responseEnd,
      })),
    );
    const loads = timings.filter((timing) => LOADED_FILES.includes(timing.name));
    assert.deepEqual(loads.map((load) => load.name).sort(), [...LOADED_FILES].sort());
    const lastAsked = Math.max(...loads.map((load) => load.startTime));
    const firstArrived = Math.min(...loads.map((load) => load.responseEnd));
    assert.ok(lastAsked < firstArrived, `the last asked for at ${lastAsked} ms, the first in at ${firstArrived} ms`);
    assert.deepEqual(errors, []);
    await context.close();
  });

  test("refuses a book file larger than its format allows without fetching it whole", async () => {
    const site = publishBook();
    truncateSync(join(site, "KORVEN.TCO"), HUGE_FILE_BYTES);
    const server = await served(site);
    const [refused] = headlessFrames("SHOT", {
      prepare: (folder) => truncateSync(join(folder, "KORVEN.TCO"), HUGE_FILE_BYTES),
    });
    const { page, context } = await openReader(browser, server.url);
    await assertShows(page, refused, "the reader's refusal of the token file");
    assert.ok(server.sent["/KORVEN.TCO"] < HUGE_FILE_BYTES / 16, `${server.sent["/KORVEN.TCO"]} bytes sent`);
    await context.close();
  });

  test("says how to serve it when opened from the disk or missing or breaking a script", async () => {
    const whole = publishBook();
    const missing = publishBook();
    rmSync(join(missing, "korven.js"));
    const broken = publishBook();
    writeFileSync(join(broken, "korven.js"), `${readFileSync(join(broken, "korven.js"), "utf8")}\n}{`);
    const places = [
      { what: "from the disk", url: `file://${join(whole, "index.html")}` },
      { what: "without korven.js", url: (await served(missing)).url },
      { what: "with a broken korven.js", url: (await served(broken)).url },
    ];
    for (const { what, url } of places) {
      const context = await browser.newContext();
      const page = await context.newPage();
      await page.goto(url);
      const notice = page.locator("#notice");
      await notice.waitFor({ state: "visible" });
      assert.match(await notice.textContent(), /scripts\/serve-web\.sh FOLDER, or with any static web server/, what);
      await context.close();
    }
  });
});
