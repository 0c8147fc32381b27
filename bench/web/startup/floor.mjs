// Two pages that do next to nothing, measured beside the page: what a visit
// costs on this machine and browser before a page does anything of its own.
// Each shows one line and has a service worker set up as the site's; in one
// the line is in the markup, in the other it is written when a worker's first
// message arrives, as the page's result comes from its engine's worker.
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { serveCounted } from './site.mjs';

// Installs from the HTTP cache, takes over at once and answers from its cache,
// as the site's own service worker does.
const SERVICE_WORKER = `
const CACHE = 'floor';
self.addEventListener('install', (event) => event.waitUntil(caches.open(CACHE)
  .then((cache) => cache.addAll(['./', 'worker.js'].map((file) => new Request(file, { cache: 'no-cache' }))))
  .then(() => self.skipWaiting())));
self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));
self.addEventListener('fetch', (event) => event.respondWith(caches.open(CACHE)
  .then((cache) => cache.match(event.request, { ignoreSearch: true }))
  .then((cached) => cached ?? fetch(event.request))));
`;

const page = (head, body) => `<!doctype html>
<html lang="en">
<head>
  <meta charset="utf-8">
  <meta name="viewport" content="width=device-width, initial-scale=1">
  <title>Floor</title>
  <script>navigator.serviceWorker.register('sw.js');${head}</script>
</head>
<body>${body}</body>
</html>
`;

const FLOORS = [
  {
    name: 'line',
    measure: 'a page of one line',
    index: page('', '<p id="result" data-json="{}">Result</p>'),
  },
  {
    name: 'worker',
    measure: "a page of one line, written on a worker's first message",
    index: page(
      "new Worker('worker.js', { type: 'module' }).onmessage = () => { document.getElementById('result').dataset.json = '{}'; };",
      '<p id="result">Result</p>',
    ),
  },
];

function writeFloorSite(dir, { index }) {
  mkdirSync(dir);
  writeFileSync(join(dir, 'index.html'), index);
  writeFileSync(join(dir, 'sw.js'), SERVICE_WORKER);
  writeFileSync(join(dir, 'worker.js'), "self.postMessage('started');\n");
}

// Each floor page written into a folder of its own and served as the site is:
// [{ name, measure, site }], and a close() that stops the servers and removes the folders.
export async function serveFloors() {
  const root = mkdtempSync(join(tmpdir(), 'quellstone-floor-'));
  const served = [];
  const close = async () => {
    await Promise.all(served.map(({ site }) => site.close()));
    rmSync(root, { recursive: true, force: true });
  };
  try {
    for (const floor of FLOORS) {
      const dir = join(root, floor.name);
      writeFloorSite(dir, floor);
      served.push({ ...floor, site: await serveCounted(dir) });
    }
  } catch (error) {
    await close();
    throw error;
  }
  return { floors: served, close };
}
