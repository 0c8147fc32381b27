// The loopback server hands out the site's files and nothing beside them,
// whatever a request path holds.
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, it } from 'node:test';
import { fileFor } from '../../tools/serve.mjs';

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
