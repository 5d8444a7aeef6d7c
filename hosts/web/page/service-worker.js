// The site kept for a visit without the network. `korven-pack web` writes
// PUBLICATION above this: the publication's version, which changes with
// its files' contents, and each file's size and CRC-32. A publication is cached whole
// under a name of its own before it serves a page, and only then replaces
// the one before. A page comes from the network while there is one, and
// whole from the cache when the network fails its first request: it never
// gets some files of one publication and some of another.
/* global PUBLICATION */

const CACHE_PREFIX = `korven ${self.registration.scope} `;
const CACHE_NAME = CACHE_PREFIX + PUBLICATION.version;
const PAGE_FILE = "index.html";
const FROM_NETWORK = "network";
const FROM_CACHE = "cache";

const CRC_POLYNOMIAL = 0xedb88320;
const BYTE_VALUES = 256;
const BITS_PER_BYTE = 8;
const LOW_BYTE = 0xff;
const ALL_BITS = 0xffffffff;
const CHECKSUM_DIGITS = 8;
const HEX = 16;

// Where each page the worker served took its page from.
const pageSources = new Map();

const CRC_TABLE = Array.from({ length: BYTE_VALUES }, (_, value) => {
  let crc = value;
  for (let bit = 0; bit < BITS_PER_BYTE; bit++) crc = crc & 1 ? CRC_POLYNOMIAL ^ (crc >>> 1) : crc >>> 1;
  return crc >>> 0;
});

function crc32(chunks) {
  let crc = ALL_BITS;
  for (const chunk of chunks) for (const byte of chunk) crc = CRC_TABLE[(crc ^ byte) & LOW_BYTE] ^ (crc >>> BITS_PER_BYTE);
  return ((crc ^ ALL_BITS) >>> 0).toString(HEX).padStart(CHECKSUM_DIGITS, "0");
}

// The file as this publication has it, read no further than its size; a
// file of another publication is refused.
async function fetchPublished(name, { size, checksum }) {
  const response = await fetch(name, { cache: "no-cache" });
  if (!response.ok) throw new Error(`${name}: ${response.status} ${response.statusText}`);
  const reader = response.body.getReader();
  const chunks = [];
  let received = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    received += value.length;
    if (received > size) {
      await reader.cancel();
      break;
    }
    chunks.push(value);
  }
  if (received !== size || crc32(chunks) !== checksum) {
    throw new Error(`${name} is not the one this site was published with`);
  }
  const type = response.headers.get("Content-Type");
  return new Response(new Blob(chunks), { headers: type ? { "Content-Type": type } : {} });
}

async function cachePublication() {
  try {
    const files = await Promise.all(
      Object.entries(PUBLICATION.files).map(async ([name, file]) => [name, await fetchPublished(name, file)]),
    );
    const cache = await caches.open(CACHE_NAME);
    await Promise.all(files.map(([name, response]) => cache.put(name, response)));
  } catch (error) {
    await caches.delete(CACHE_NAME);
    throw error;
  }
  await self.skipWaiting();
}

async function dropOtherPublications() {
  for (const name of await caches.keys()) {
    if (name.startsWith(CACHE_PREFIX) && name !== CACHE_NAME) await caches.delete(name);
  }
}

// The publication's name of the file the request asks for, or null for a
// request that is not for one of its files.
function publishedName(request) {
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return null;
  const name = decodeURIComponent(url.pathname.slice(scope.pathname.length));
  if (name === "" && request.mode === "navigate") return PAGE_FILE;
  return Object.hasOwn(PUBLICATION.files, name) ? name : null;
}

async function fromCache(name) {
  const cached = await caches.match(name, { cacheName: CACHE_NAME });
  return cached || Response.error();
}

async function respond(event, name) {
  const navigating = event.request.mode === "navigate";
  const page = navigating ? event.resultingClientId : event.clientId;
  const source = pageSources.get(page);
  if (source === FROM_CACHE) return fromCache(name);
  try {
    const response = await fetch(event.request);
    if (navigating) pageSources.set(page, FROM_NETWORK);
    return response;
  } catch (error) {
    // A page begun from the network keeps to it.
    if (source === FROM_NETWORK) throw error;
    pageSources.set(page, FROM_CACHE);
    return fromCache(name);
  }
}

self.addEventListener("install", (event) => event.waitUntil(cachePublication()));
self.addEventListener("activate", (event) => event.waitUntil(dropOtherPublications()));
self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  const name = publishedName(event.request);
  if (name !== null) event.respondWith(respond(event, name));
});
