// After one visit the book opens with the network gone, from the service
// worker's copy of the site; a new publication of the site is shown whole
// at the next visit online, and then kept in place of the old one; a site
// whose files are not all of one publication is not kept.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import {
  assertShows,
  compileBook,
  headlessFrames,
  KORVEN_PACK,
  launchBrowser,
  press,
  publishBook,
  serve,
  twoChapterSource,
  untilWaiting,
} from "./support.mjs";

const PAGE_FILES = join(KORVEN_PACK, "../../web/site");

function versionOf(site) {
  return JSON.parse(/^const PUBLICATION = (.*);$/m.exec(readFileSync(join(site, "service-worker.js"), "utf8"))[1])
    .version;
}

// The page's worker is running and holds the publication of `version`,
// and no other. The worker's steps are events of the page's own, so the
// wait asks again at each animation frame rather than after a time.
async function untilKept(page, version) {
  await page.evaluate(async (wanted) => {
    const kept = async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      if (!registration?.active || registration.installing || registration.waiting) return false;
      const names = await caches.keys();
      return names.length === 1 && names[0].endsWith(` ${wanted}`);
    };
    while (!(await kept())) await new Promise((next) => requestAnimationFrame(next));
  }, version);
}

async function reloadShowing(page, what, keysAndFrames) {
  await page.reload();
  await untilWaiting(page);
  for (const { keys, frame, scene } of keysAndFrames) {
    await press(page, ...keys);
    await assertShows(page, frame, `${what}: ${scene}`);
  }
}

describe("the site without the network", () => {
  let browser;
  let server;
  let other;

  before(async () => {
    browser = await launchBrowser();
  });

  after(async () => {
    await browser?.close();
    server?.close();
    other?.close();
  });

  test("opens the book from its copy offline, and a new publication takes its place whole", async () => {
    const site = publishBook();
    server = await serve(site, { prefix: "/books/civics/" });
    const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
    const page = await context.newPage();
    const errors = [];
    page.on("pageerror", (error) => errors.push(error.message));
    await page.goto(server.url);
    await untilWaiting(page);
    await untilKept(page, versionOf(site));

    const [title, picture, reading] = headlessFrames("SHOT ENTER SHOT ENTER SHOT");
    const first = [
      { scene: "the title screen", keys: [], frame: title },
      { scene: "the picture", keys: ["Enter"], frame: picture },
      { scene: "a page", keys: ["Enter"], frame: reading },
    ];
    await context.setOffline(true);
    server.down(true);
    await reloadShowing(page, "offline", first);

    const mill = compileBook(twoChapterSource());
    execFileSync(KORVEN_PACK, ["web", mill, "-o", site, "--web-files", PAGE_FILES]);
    const [millTitle, millPage] = headlessFrames("SHOT ENTER SHOT", { bookFolder: mill });
    const second = [
      { scene: "the new title screen", keys: [], frame: millTitle },
      { scene: "its page", keys: ["Enter"], frame: millPage },
    ];
    await context.setOffline(false);
    server.down(false);
    await reloadShowing(page, "online after the new publication", second);
    assert.equal(await page.title(), "THE MILL ON THE RIVER by JANE EXAMPLE");
    await untilKept(page, versionOf(site));

    await context.setOffline(true);
    server.down(true);
    await reloadShowing(page, "offline after the new publication", second);
    assert.equal(await page.title(), "THE MILL ON THE RIVER by JANE EXAMPLE");
    assert.deepEqual(errors, []);
    await context.close();
  });

  test("keeps nothing of a site holding a file of another publication", async () => {
    const site = publishBook();
    // As one file of a publication under way would stand: of the same size,
    // changed.
    const style = readFileSync(join(site, "korven.css"), "utf8");
    writeFileSync(join(site, "korven.css"), style.replace("#000", "#111"));
    other = await serve(site);
    const context = await browser.newContext();
    // The worker's end as the page's registration of it sees it: a worker
    // whose install fails is dropped with its registration.
    await context.addInitScript(() => {
      const container = navigator.serviceWorker;
      const register = container.register.bind(container);
      container.register = (...args) => {
        const registering = register(...args);
        window.workerEnd = registering.then(({ installing: worker }) => {
          const ended = () => worker.state === "redundant" || worker.state === "activated";
          return new Promise((done) => {
            if (ended()) done(worker.state);
            worker.addEventListener("statechange", () => ended() && done(worker.state));
          });
        });
        return registering;
      };
    });
    const page = await context.newPage();
    await page.goto(other.url);
    await untilWaiting(page);
    await page.waitForFunction(() => window.workerEnd);
    const outcome = await page.evaluate(async () => ({ state: await window.workerEnd, caches: await caches.keys() }));
    assert.deepEqual(outcome, { state: "redundant", caches: [] });
    await context.close();
  });
});
