// The built site as files: what the build wrote into the page, and that
// everything the page and its manifest name is there to be served.
import assert from 'node:assert/strict';
import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, it } from 'node:test';
import { pathToFileURL } from 'node:url';
import { ENGINE_DIR, SITE_DIR } from './harness.mjs';

const page = readFileSync(join(SITE_DIR, 'index.html'), 'utf8');

function engineFactsOfPage() {
  const found = page.match(/<script id="engine-facts" type="application\/json">([^<]*)<\/script>/);
  assert.ok(found, 'the page has no engine facts');
  return JSON.parse(found[1]);
}

describe('the built page', () => {
  it('carries the engine\'s tools, the settings of each and the words of its controls and statuses, as the engine tells them', async () => {
    const { default: createQuellstone } = await import(pathToFileURL(join(ENGINE_DIR, 'quellstone.mjs')));
    const engine = await createQuellstone({ wasmBinary: readFileSync(join(ENGINE_DIR, 'quellstone.wasm')) });
    const tools = JSON.parse(engine.tools());
    const facts = engineFactsOfPage();
    assert.deepEqual(facts.tools, tools);
    for (const tool of tools) assert.deepEqual(facts.settings[tool], JSON.parse(engine.describeSettings(tool)), tool);
    assert.deepEqual(facts.progress, JSON.parse(engine.progressTexts()));
    assert.deepEqual(facts.sharing, JSON.parse(engine.sharingTexts()));
    assert.deepEqual(facts.comparing, JSON.parse(engine.comparingTexts()));
  });

  it('names only files that the site has', () => {
    const manifest = JSON.parse(readFileSync(join(SITE_DIR, 'manifest.webmanifest'), 'utf8'));
    const named = [
      ...[...page.matchAll(/\s(?:href|src)="([^"#]+)"/g)].map((match) => match[1]),
      ...[...page.matchAll(/new Worker\('([^']+)'/g)].map((match) => match[1]),
      ...[...page.matchAll(/fetch\('([^']+)'\)/g)].map((match) => match[1]),
      ...manifest.icons.map((icon) => icon.src),
    ];
    assert.ok(named.includes('quellstone.wasm') && named.includes('worker.js'), `found only ${named.join(', ')}`);
    for (const file of named) assert.ok(existsSync(join(SITE_DIR, file)), `${file} is named but not in the site`);
  });
});
