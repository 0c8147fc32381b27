// Puts the page and the engine module together into one folder that any
// static host can serve: the engine's worker bundled into one file; the
// page's script, bundled too, its styles and its banner's icon inside the
// page; and a brotli and a gzip copy beside every file that compresses. The
// service worker gets the list of files and a version drawn from their
// contents, so that a changed file is a new version.
//   node web/tools/build-site.mjs ENGINE_DIR OUT_DIR
import { createHash } from 'node:crypto';
import { copyFileSync, mkdirSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { dirname, join, relative, resolve, sep } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { buildSync, transformSync } from 'esbuild';
import { ENCODINGS } from './encodings.mjs';

export const SIZE_BUDGET = 500_000;  // bytes, all files together, before compression
export const PAGE_DIR = join(dirname(fileURLToPath(import.meta.url)), '..', 'page');
const ENGINE_FILES = ['quellstone.mjs', 'quellstone.wasm'];
const PAGE_SCRIPT = 'app.js';
const BUNDLES = [PAGE_SCRIPT, 'worker.js'];
const STYLES = 'style.css';
const BANNER_ICON = { file: 'icon.svg', width: 40, height: 40 };
const ENGINE_FACTS = '<script id="engine-facts" type="application/json"></script>';
const SERVICE_WORKER = 'sw.js';
// Images that are compressed already are served as they are.
const COMPRESSIBLE = /\.(html|js|mjs|css|svg|webmanifest|json|wasm)$/;

function filesUnder(dir) {
  return readdirSync(dir, { withFileTypes: true }).flatMap((entry) => {
    const path = join(dir, entry.name);
    return entry.isDirectory() ? filesUnder(path) : [path];
  });
}

function sitePath(outDir, path) {
  return relative(outDir, path).split(sep).join('/');
}

export async function buildSite(engineDir, outDir, pageDir = PAGE_DIR) {
  rmSync(outDir, { recursive: true, force: true });
  mkdirSync(outDir, { recursive: true });
  for (const file of filesUnder(pageDir)) {
    const target = join(outDir, relative(pageDir, file));
    mkdirSync(dirname(target), { recursive: true });
    copyFileSync(file, target);
  }
  for (const name of ENGINE_FILES) copyFileSync(join(engineDir, name), join(outDir, name));
  bundleScripts(outDir);
  inlineStyles(outDir);
  inlineBannerIcon(outDir);
  writeEngineFacts(outDir, await engineFacts(engineDir));
  inlinePageScript(outDir);

  const files = filesUnder(outDir).map((path) => sitePath(outDir, path)).sort();
  const hash = createHash('sha256');
  for (const file of files.filter((name) => name !== SERVICE_WORKER)) {
    hash.update(`${file}\0`).update(readFileSync(join(outDir, file)));
  }
  const version = hash.digest('hex').slice(0, 16);
  const precached = ['./', ...files.filter((name) => name !== SERVICE_WORKER)];
  writeServiceWorker(join(outDir, SERVICE_WORKER), version, precached);

  const bytes = files.reduce((sum, file) => sum + statSync(join(outDir, file)).size, 0);
  const compressedBytes = writeCompressedCopies(outDir, files);
  return { files, version, bytes, compressedBytes };
}

// The page's script and the worker become one file each, so that nothing
// waits for an import to be discovered; the modules they were made of go.
function bundleScripts(outDir) {
  const { metafile } = buildSync({
    entryPoints: BUNDLES.map((name) => join(outDir, name)),
    outdir: outDir,
    allowOverwrite: true,
    bundle: true,
    format: 'esm',
    minify: true,
    target: 'es2022',
    metafile: true,
    logLevel: 'warning',
    // The engine's loader names Node's modules only on its path for Node.
    external: ['fs', 'path', 'module', 'node:*'],
  });
  const bundled = new Set(BUNDLES);
  for (const input of Object.keys(metafile.inputs)) {
    const name = sitePath(outDir, resolve(input));
    if (!bundled.has(name)) rmSync(join(outDir, name));
  }
}

// The page's script arrives with the page and builds the form before the
// first paint, rather than on a page already drawn.
function inlinePageScript(outDir) {
  const scriptPath = join(outDir, PAGE_SCRIPT);
  const code = readFileSync(scriptPath, 'utf8').trim().replace(/<\/(script)/gi, '<\\/$1');
  replaceInPage(outDir, `<script type="module" src="${PAGE_SCRIPT}"></script>`, `<script type="module">${code}</script>`);
  rmSync(scriptPath);
}

// The styles arrive with the page, so that the first paint waits for nothing else.
function inlineStyles(outDir) {
  const stylesPath = join(outDir, STYLES);
  const css = transformSync(readFileSync(stylesPath, 'utf8'), { loader: 'css', minify: true }).code.trim();
  replaceInPage(outDir, `<link rel="stylesheet" href="${STYLES}">`, `<style>${css}</style>`);
  rmSync(stylesPath);
}

// The banner draws the icon itself: an image of it would be one more
// document for the browser to set up while the page starts.
function inlineBannerIcon(outDir) {
  const { file, width, height } = BANNER_ICON;
  const svg = readFileSync(join(outDir, file), 'utf8').trim()
    .replace(/^<svg /, `<svg width="${width}" height="${height}" aria-hidden="true" focusable="false" `);
  replaceInPage(outDir, `<img src="${file}" alt="" width="${width}" height="${height}">`, svg);
  rmSync(join(outDir, file));
}

// What the engine tells the same whatever the link: its tools, the settings
// of each, the words of a series as it plays, of sharing an answer, of
// pinning a setup, of a search for the best split and of the Game tool. The page
// has it at once, and its forms and controls need not wait for the engine to start.
async function engineFacts(engineDir) {
  const { default: createQuellstone } = await import(pathToFileURL(join(engineDir, 'quellstone.mjs')));
  const engine = await createQuellstone({ wasmBinary: readFileSync(join(engineDir, 'quellstone.wasm')) });
  const tools = JSON.parse(engine.tools());
  const settings = Object.fromEntries(tools.map((tool) => [tool, JSON.parse(engine.describeSettings(tool))]));
  return {
    tools,
    settings,
    progress: JSON.parse(engine.progressTexts()),
    sharing: JSON.parse(engine.sharingTexts()),
    comparing: JSON.parse(engine.comparingTexts()),
    bestSplit: JSON.parse(engine.bestSplitTexts()),
    game: JSON.parse(engine.gameTexts()),
  };
}

function writeEngineFacts(outDir, facts) {
  // "<" written as an escape, so that no text of the engine's can end the script element.
  const json = JSON.stringify(facts).replace(/</g, '\\u003c');
  replaceInPage(outDir, ENGINE_FACTS, ENGINE_FACTS.replace('></', () => `>${json}</`));
}

function replaceInPage(outDir, markup, replacement) {
  const indexPath = join(outDir, 'index.html');
  const index = readFileSync(indexPath, 'utf8');
  if (!index.includes(markup)) throw new Error(`${indexPath}: no ${markup} to put in place`);
  writeFileSync(indexPath, index.replace(markup, () => replacement));
}

// Writes every encoding's copy beside each file that compresses; returns the brotli copies' bytes.
function writeCompressedCopies(outDir, files) {
  let brotliBytes = 0;
  for (const file of files.filter((name) => COMPRESSIBLE.test(name))) {
    const data = readFileSync(join(outDir, file));
    for (const { name, suffix, compress } of ENCODINGS) {
      const packed = compress(data);
      writeFileSync(join(outDir, file + suffix), packed);
      if (name === 'br') brotliBytes += packed.length;
    }
  }
  return brotliBytes;
}

export function writeServiceWorker(path, version, files) {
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
  const { files, version, bytes, compressedBytes } = await buildSite(engineDir, outDir);
  console.log(`site ${outDir}: ${files.length} files, ${bytes} bytes (budget ${SIZE_BUDGET}), `
    + `${compressedBytes} bytes as brotli, version ${version}`);
  if (bytes >= SIZE_BUDGET) {
    console.error(`the page's files add up to ${bytes} bytes, over the budget of ${SIZE_BUDGET}`);
    process.exit(1);
  }
}
