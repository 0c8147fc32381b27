// The site folder under test: served as the page's own server serves it, with
// every byte it writes counted, and its size on disk.
import { existsSync, readdirSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { serveSite } from '../../../web/tools/serve.mjs';

const COMPRESSED_COPIES = ['.br', '.gz'];
const QUIET_MS = 500;
const QUIET_TIMEOUT_MS = 60_000;

export function checkSiteDir(siteDir) {
  if (!existsSync(join(siteDir, 'index.html'))) {
    return `${siteDir} holds no index.html: not a built site (build one with `
      + '"node web/tools/build-site.mjs build-web build-web/site")';
  }
  return null;
}

// The server, and what it has written since the last reset: bytes on the wire,
// headers included, which is what the browser's transfer sizes add up to. The
// bytes are read off the sockets, so that a compressed copy, a 304 or a file
// streamed in chunks all count as they went out.
export async function serveCounted(siteDir) {
  const { server, url } = await serveSite(siteDir, 0);
  const sockets = new Map();  // socket -> its bytesWritten at the last reset
  let open = 0;
  let lastDone = Date.now();
  server.on('connection', (socket) => sockets.set(socket, 0));
  server.on('request', (request, response) => {
    open += 1;
    response.on('close', () => {
      open -= 1;
      lastDone = Date.now();
    });
  });
  return {
    url,
    reset() {
      for (const socket of sockets.keys()) {
        if (socket.destroyed) sockets.delete(socket);
        else sockets.set(socket, socket.bytesWritten);
      }
    },
    bytesWritten: () => [...sockets].reduce((sum, [socket, before]) => sum + socket.bytesWritten - before, 0),
    // Resolves once no request has been open for QUIET_MS.
    async quiet() {
      const deadline = Date.now() + QUIET_TIMEOUT_MS;
      while (open > 0 || Date.now() - lastDone < QUIET_MS) {
        if (Date.now() > deadline) throw new Error(`the page kept fetching for over ${QUIET_TIMEOUT_MS / 1000} s`);
        await new Promise((done) => setTimeout(done, 50));
      }
    },
    close: () => new Promise((done) => {
      server.closeAllConnections();
      server.close(done);
    }),
  };
}

function filesUnder(dir) {
  return readdirSync(dir, { withFileTypes: true }).flatMap((entry) => {
    const path = join(dir, entry.name);
    return entry.isDirectory() ? filesUnder(path) : [path];
  });
}

// Bytes of the files as built, and of their brotli copies where the site has them.
export function siteSize(siteDir) {
  let plain = 0;
  let brotli = 0;
  let brotliFiles = 0;
  for (const file of filesUnder(siteDir)) {
    const { size } = statSync(file);
    if (file.endsWith('.br')) {
      brotli += size;
      brotliFiles += 1;
    }
    if (!COMPRESSED_COPIES.some((suffix) => file.endsWith(suffix))) plain += size;
  }
  return { plain, brotli: brotliFiles > 0 ? brotli : null };
}
