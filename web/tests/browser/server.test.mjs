// The loopback server hands out the site's files and nothing beside them,
// whatever a request path holds; a file's compressed copy where the request
// takes it, and 304 for a file the browser already has.
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { get as httpGet } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, it } from 'node:test';
import { acceptsEncoding } from '../../tools/encodings.mjs';
import { fileFor, serveSite } from '../../tools/serve.mjs';

describe('site server paths', () => {
  let outer;
  let root;
  before(() => {
    outer = mkdtempSync(join(tmpdir(), 'quellstone-serve-'));
    root = join(outer, 'site');
    mkdirSync(join(root, 'sub'), { recursive: true });
    writeFileSync(join(root, 'index.html'), 'page');
    writeFileSync(join(root, 'app.js'), 'script');
    writeFileSync(join(outer, 'secret.txt'), 'not for the web');
    writeFileSync(join(outer, 'site-other.txt'), 'a sibling whose name starts like the site');
  });
  after(() => rmSync(outer, { recursive: true, force: true }));

  const CASES = [
    ['/', 'index.html'],
    ['/index.html', 'index.html'],
    ['/app.js', 'app.js'],
    ['/app%2Ejs', 'app.js'],
    ['/missing.js', null],
    ['/sub/', null],
    ['/../secret.txt', null],
    ['/..%2Fsecret.txt', null],
    ['/%2E%2E/secret.txt', null],
    ['/../site-other.txt', null],
    ['/app.js%00.png', null],
    ['/%E0%A4%A', null],
  ];
  for (const [path, expected] of CASES) {
    it(`${path} -> ${expected ?? 'nothing'}`, () => {
      assert.equal(fileFor(root, path), expected === null ? null : join(root, expected));
    });
  }
});

describe('Accept-Encoding', () => {
  const CASES = [
    ['gzip, deflate, br, zstd', 'br', true],
    ['gzip, deflate', 'br', false],
    ['br;q=0, gzip', 'br', false],
    ['br;q=0, gzip', 'gzip', true],
    ['BR;Q=0.5', 'br', true],
    ['*', 'gzip', true],
    ['*;q=0, gzip', 'br', false],
    ['identity', 'gzip', false],
    [undefined, 'br', false],
    ['', 'br', false],
  ];
  for (const [header, encoding, accepted] of CASES) {
    it(`"${header}" ${accepted ? 'takes' : 'refuses'} ${encoding}`, () => {
      assert.equal(acceptsEncoding(header, encoding), accepted);
    });
  }
});

describe('site server responses', () => {
  let root;
  let site;
  before(async () => {
    root = mkdtempSync(join(tmpdir(), 'quellstone-serve-'));
    writeFileSync(join(root, 'app.js'), 'plain');
    writeFileSync(join(root, 'app.js.br'), 'as brotli');
    writeFileSync(join(root, 'app.js.gz'), 'as gzip');
    writeFileSync(join(root, 'icon.png'), 'image');
    site = await serveSite(root, 0);
  });
  after(async () => {
    site.server.closeAllConnections();
    await new Promise((done) => site.server.close(done));
    rmSync(root, { recursive: true, force: true });
  });

  // node:http rather than fetch, which would undo the encoding: the bytes as sent.
  const get = (path, headers = {}) => new Promise((resolve, reject) => {
    httpGet(new URL(path, site.url), { headers }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks).toString() }));
    }).on('error', reject);
  });

  const CASES = [
    ['/app.js', 'gzip, deflate, br', 'br', 'as brotli'],
    ['/app.js', 'gzip, br;q=0', 'gzip', 'as gzip'],
    ['/app.js', 'identity', null, 'plain'],
    ['/icon.png', 'gzip, br', null, 'image'],
  ];
  for (const [path, acceptEncoding, encoding, body] of CASES) {
    it(`${path} for "${acceptEncoding}" comes ${encoding ?? 'as it is'}`, async () => {
      const response = await get(path, { 'Accept-Encoding': acceptEncoding });
      assert.equal(response.status, 200);
      assert.equal(response.headers['content-encoding'], encoding ?? undefined);
      assert.equal(response.headers.vary, 'Accept-Encoding');
      assert.equal(response.headers['content-type'], path.endsWith('.js') ? 'text/javascript; charset=utf-8' : 'image/png');
      assert.equal(response.body, body);
    });
  }

  it('answers a file the browser has with 304, and each encoding has a tag of its own', async () => {
    const brotli = await get('/app.js', { 'Accept-Encoding': 'br' });
    const plain = await get('/app.js', { 'Accept-Encoding': 'identity' });
    const tag = brotli.headers.etag;
    assert.notEqual(tag, plain.headers.etag);
    assert.equal((await get('/app.js', { 'Accept-Encoding': 'br', 'If-None-Match': tag })).status, 304);
    assert.equal((await get('/app.js', { 'Accept-Encoding': 'identity', 'If-None-Match': tag })).status, 200);
  });
});
