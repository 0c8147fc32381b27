// Two pages that do next to nothing, measured beside the page: what a visit
// costs on this machine and browser before a page does anything of its own.
// Each shows one line and has the site's own service worker; in one
// the line is in the markup, in the other it is written when a worker's first
// message arrives, as the page's result comes from its engine's worker.
import { copyFileSync, mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { PAGE_DIR, writeServiceWorker } from '../../../web/tools/build-site.mjs';
import { serveCounted } from './site.mjs';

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
  writeFileSync(join(dir, 'worker.js'), "self.postMessage('started');\n");
  const serviceWorker = join(dir, 'sw.js');
  copyFileSync(join(PAGE_DIR, 'sw.js'), serviceWorker);
  writeServiceWorker(serviceWorker, 'floor', ['./', 'worker.js']);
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
