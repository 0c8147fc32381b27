// The sink for a browser's own traffic refuses every request and tunnel, and a
// browser that hangs up on it, even with a reset, is no error of the process
// that started it.
import assert from 'node:assert/strict';
import { request } from 'node:http';
import { connect } from 'node:net';
import { describe, it } from 'node:test';
import { startRefusingProxy } from '../../tools/loopback-chromium.mjs';
import { HOST } from '../../tools/serve.mjs';

const TUNNEL = 'CONNECT example.org:443 HTTP/1.1\r\nHost: example.org:443\r\n\r\n';

// Asks the proxy for a tunnel and resets the connection: at once, or once the
// answer's status line is read, which it gives.
function tunnelThenReset(port, readAnswer) {
  return new Promise((resolve, reject) => {
    let answer = '';
    const socket = connect(port, HOST, () => {
      socket.write(TUNNEL);
      if (readAnswer) return;
      socket.resetAndDestroy();
      resolve(null);
    });
    socket.on('data', (chunk) => {
      answer += chunk;
      if (!answer.includes('\r\n')) return;
      socket.resetAndDestroy();
      resolve(answer.slice(0, answer.indexOf('\r\n')));
    });
    socket.on('error', reject);
  });
}

// The proxy for one test; closing it waits until each of its connections is closed.
async function withProxy(test) {
  const proxy = await startRefusingProxy();
  try {
    await test(proxy.port);
  } finally {
    await proxy.close();
  }
}

describe('the refusing proxy', () => {
  it('refuses a request with 502', () => withProxy(async (port) => {
    const status = await new Promise((resolve, reject) => {
      request({ host: HOST, port, path: 'http://example.org/' }, (response) => {
        response.resume();
        resolve(response.statusCode);
      }).on('error', reject).end();
    });
    assert.equal(status, 502);
  }));

  const RESETS = [
    ['before its answer', false, null],
    ['after reading its answer', true, 'HTTP/1.1 502 Bad Gateway'],
  ];
  for (const [when, readAnswer, answer] of RESETS) {
    it(`closes a tunnel that the browser resets ${when}`, () => withProxy(async (port) => {
      assert.equal(await tunnelThenReset(port, readAnswer), answer);
    }));
  }
});
