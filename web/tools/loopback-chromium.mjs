// What keeps a Chromium that a test or a benchmark starts on this machine:
// its own background traffic (update checks and the like) goes to a local
// sink as its proxy and is refused, and the features that call home are off.
// So are the address bar's popups: even headless, a fresh browser loads them
// as pages of their own, and in traces they took more of the machine's two
// cores than the page under test while it loaded.
import { createServer } from 'node:http';
import { HOST } from './serve.mjs';

// A tunnel's socket is handed over without the server's own handling of its
// errors: a browser that resets it, refused, must not throw in our process.
export async function startRefusingProxy() {
  const server = createServer((request, response) => response.writeHead(502).end());
  server.on('connect', (request, socket) => {
    socket.on('error', () => {});
    socket.end('HTTP/1.1 502 Bad Gateway\r\n\r\n');
  });
  await new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(0, HOST, done);
  });
  return { port: server.address().port, close: () => new Promise((done) => server.close(done)) };
}

export function loopbackChromiumArgs(proxyPort) {
  return [
    '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--disable-features=WebUIOmniboxPopup,WebUIOmniboxAimPopup',
    `--proxy-server=http://${HOST}:${proxyPort}`,
  ];
}
