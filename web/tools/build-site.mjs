// Puts the page and the engine module together into one folder that any
// static host can serve, and gives the service worker the list of files and
// a version drawn from their contents, so that a changed file is a new version.
//   node web/tools/build-site.mjs ENGINE_DIR OUT_DIR
import { createHash } from 'node:crypto';
import { copyFileSync, mkdirSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { dirname, join, relative, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

export const SIZE_BUDGET = 500_000;  // bytes, all files together, before compression
export const PAGE_DIR = join(dirname(fileURLToPath(import.meta.url)), '..', 'page');
const ENGINE_FILES = ['quellstone.mjs', 'quellstone.wasm'];
const SERVICE_WORKER = 'sw.js';

function filesUnder(dir) {
  return readdirSync(dir, { withFileTypes: true }).flatMap((entry) => {
    const path = join(dir, entry.name);
    return entry.isDirectory() ? filesUnder(path) : [path];
  });
}

function sitePath(outDir, path) {
  return relative(outDir, path).split(sep).join('/');
}

export function buildSite(engineDir, outDir, pageDir = PAGE_DIR) {
  rmSync(outDir, { recursive: true, force: true });
  mkdirSync(outDir, { recursive: true });
  for (const file of filesUnder(pageDir)) {
    const target = join(outDir, relative(pageDir, file));
    mkdirSync(dirname(target), { recursive: true });
    copyFileSync(file, target);
  }
  for (const name of ENGINE_FILES) copyFileSync(join(engineDir, name), join(outDir, name));

  const files = filesUnder(outDir).map((path) => sitePath(outDir, path)).sort();
  const hash = createHash('sha256');
  for (const file of files.filter((name) => name !== SERVICE_WORKER)) {
    hash.update(`${file}\0`).update(readFileSync(join(outDir, file)));
  }
  const version = hash.digest('hex').slice(0, 16);
  const precached = ['./', ...files.filter((name) => name !== SERVICE_WORKER)];
  writeServiceWorker(join(outDir, SERVICE_WORKER), version, precached);

  const bytes = files.reduce((sum, file) => sum + statSync(join(outDir, file)).size, 0);
  return { files, version, bytes };
}

function writeServiceWorker(path, version, files) {
  const source = readFileSync(path, 'utf8');
  const filled = source
    .replace(/^const VERSION = .*;$/m, `const VERSION = '${version}';`)
    .replace(/^const FILES = .*;$/m, `const FILES = ${JSON.stringify(files)};`);
  if (!filled.includes(version) || !filled.includes(JSON.stringify(files))) {
    throw new Error(`${path}: no VERSION and FILES lines to fill in`);
  }
  writeFileSync(path, filled);
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [engineDir, outDir] = process.argv.slice(2);
  if (!engineDir || !outDir) {
    console.error('usage: node build-site.mjs ENGINE_DIR OUT_DIR');
    process.exit(2);
  }
  const { files, version, bytes } = buildSite(engineDir, outDir);
  console.log(`site ${outDir}: ${files.length} files, ${bytes} bytes (budget ${SIZE_BUDGET}), version ${version}`);
  if (bytes >= SIZE_BUDGET) {
    console.error(`the page's files add up to ${bytes} bytes, over the budget of ${SIZE_BUDGET}`);
    process.exit(1);
  }
}
