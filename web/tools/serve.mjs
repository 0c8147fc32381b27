// A small static server for the built page, on the loopback address only. It
// hands out a file's brotli or gzip copy where the browser takes it, and
// answers a request for a file the browser already has with 304.
//   node web/tools/serve.mjs SITE_DIR [--port N]
import { createReadStream, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { pipeline } from 'node:stream';
import { fileURLToPath } from 'node:url';
import { ENCODINGS, acceptsEncoding } from './encodings.mjs';

export const HOST = '127.0.0.1';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
};

// The file a request path names inside root, or null: a path that climbs out
// of root, or that cannot be decoded, names nothing.
export function fileFor(root, urlPath) {
  let decoded;
  try {
    decoded = decodeURIComponent(urlPath);
  } catch {
    return null;
  }
  if (decoded.includes('\0')) return null;
  const path = normalize(join(root, decoded));
  if (path !== root && !path.startsWith(root + sep)) return null;
  try {
    const stats = statSync(path);
    if (stats.isDirectory()) return statSync(join(path, 'index.html')).isFile() ? join(path, 'index.html') : null;
    return stats.isFile() ? path : null;
  } catch {
    return null;
  }
}

// What a request for a file gets: the file, its copy in an encoding the
// request takes, and that copy's size and time; or null. A file removed since
// its name was looked up is not there either.
function fileToSend(root, request) {
  const file = fileFor(root, new URL(request.url, 'http://site').pathname);
  if (!file) return null;
  const { path, encoding } = variantFor(file, request.headers['accept-encoding']);
  try {
    return { file, path, encoding, stats: statSync(path) };
  } catch {
    return null;
  }
}

function answer(root, request, response) {
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    response.writeHead(405, { Allow: 'GET, HEAD' }).end();
    return;
  }
  const found = fileToSend(root, request);
  if (!found) {
    response.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' }).end('not found\n');
    return;
  }
  const { file, path, encoding, stats } = found;
  const etag = `"${stats.size.toString(16)}-${Math.floor(stats.mtimeMs).toString(16)}${encoding ? `-${encoding}` : ''}"`;
  const headers = {
    'Content-Type': TYPES[extname(file)] ?? 'application/octet-stream',
    'Cache-Control': 'no-cache',
    ETag: etag,
    Vary: 'Accept-Encoding',
    'X-Content-Type-Options': 'nosniff',
    ...(encoding && { 'Content-Encoding': encoding }),
  };
  if (request.headers['if-none-match']?.split(',').some((tag) => tag.trim() === etag)) {
    response.writeHead(304, headers).end();
    return;
  }
  response.writeHead(200, { ...headers, 'Content-Length': stats.size });
  if (request.method === 'HEAD') response.end();
  // A browser that hangs up mid-file, or a file that goes meanwhile, ends this
  // response alone: pipeline closes both streams and hands the error here.
  else pipeline(createReadStream(path), response, () => {});
}

// The file itself, or the first of its compressed copies that the request accepts.
export function variantFor(file, acceptEncoding) {
  for (const { name, suffix } of ENCODINGS) {
    if (!acceptsEncoding(acceptEncoding, name)) continue;
    try {
      if (statSync(file + suffix).isFile()) return { path: file + suffix, encoding: name };
    } catch {
      // No copy in this encoding: the next one, or the file itself.
    }
  }
  return { path: file, encoding: null };
}

// Resolves once the server listens with it, its address, and serveFrom(dir),
// which serves another build there in its place, as a host that deploys a new
// version does.
export function serveSite(siteDir, port) {
  let root = resolve(siteDir);
  const server = createServer((request, response) => answer(root, request, response));
  const serveFrom = (dir) => {
    root = resolve(dir);
  };
  return new Promise((resolvePromise, reject) => {
    server.once('error', reject);
    server.listen(port, HOST, () => {
      resolvePromise({ server, url: `http://${HOST}:${server.address().port}/`, serveFrom });
    });
  });
}

function portFrom(args) {
  const at = args.indexOf('--port');
  if (at < 0) return 8080;
  const text = args[at + 1] ?? '';
  const port = /^[0-9]+$/.test(text) ? Number(text) : NaN;
  if (!(port >= 1 && port <= 65535)) {
    console.error(`serve.mjs: --port: "${text}" is not allowed; allowed values: whole numbers from 1 to 65535`);
    process.exit(2);
  }
  return port;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [siteDir, ...rest] = process.argv.slice(2);
  if (!siteDir) {
    console.error('usage: node serve.mjs SITE_DIR [--port N]');
    process.exit(2);
  }
  serveSite(siteDir, portFrom(rest)).then(({ url }) => {
    console.log(`Quellstone Simulator: ${url}  (Ctrl+C stops the server)`);
  }, (error) => {
    console.error(`serve.mjs: ${error.message}`);
    process.exit(1);
  });
}
