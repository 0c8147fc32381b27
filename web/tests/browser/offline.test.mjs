// At the table without a connection: after one visit the page opens and runs
// a seeded link with no server at all, and a new version served replaces the old.
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, it } from 'node:test';
import { PAGE_DIR, buildSite } from '../../tools/build-site.mjs';
import {
  BROWSERS, ENGINE_DIR, SITE_DIR, expectedJson, goto, openPage, startBrowser, startSite, waitForResult,
} from './harness.mjs';

async function waitForOfflineCopy(page) {
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller) {
      await new Promise((done) => navigator.serviceWorker.addEventListener('controllerchange', done, { once: true }));
    }
  });
}

// One visit that leaves the page's offline copy in the browser; the site is gone after it.
async function visitOnce(browser, site) {
  const opened = await openPage(browser);
  try {
    await goto(opened.page, `${site.url}#air`);
    await waitForOfflineCopy(opened.page);
  } finally {
    await site.close();
  }
  return opened;
}

function serviceWorkerVersion(siteDir) {
  return readFileSync(join(siteDir, 'sw.js'), 'utf8').match(/^const VERSION = '(\w+)';$/m)[1];
}

// What the service worker keeps: the files the site build listed in it.
function precachedFiles(siteDir) {
  return JSON.parse(readFileSync(join(siteDir, 'sw.js'), 'utf8').match(/^const FILES = (.*);$/m)[1]);
}

for (const kind of BROWSERS) {
  describe(`offline in ${kind}`, () => {
    let browser;
    let scratch;
    before(async () => {
      browser = await startBrowser(kind);
      scratch = mkdtempSync(join(tmpdir(), 'quellstone-site-'));
    });
    after(async () => {
      await browser?.close();
      rmSync(scratch, { recursive: true, force: true });
    });

    // Chromium only: the installability check is a call of its own protocol, which Firefox lacks.
    if (kind === 'chromium') {
      it('is installable as an app', async () => {
        const site = await startSite();
        try {
          const { page, errors } = await openPage(browser);
          await goto(page, `${site.url}#air`);
          await waitForOfflineCopy(page);
          const client = await page.createCDPSession();
          assert.deepEqual((await client.send('Page.getInstallabilityErrors')).installabilityErrors, []);
          assert.deepEqual(errors, []);
          await page.close();
        } finally {
          await site.close();
        }
      });
    }

    it('runs a seeded link with the server gone and the browser offline', async () => {
      const site = await startSite();
      const { page, errors } = await visitOnce(browser, site);
      await page.setOfflineMode(true);
      await page.goto('about:blank');
      await goto(page, `${site.url}#bomb?runs=1000&intercepted=1,1,0,0,0,0,0,0,0,0&seed=4711`);
      assert.equal(await waitForResult(page), expectedJson('bomb', { runs: '1000', intercepted: '1,1,0,0,0,0,0,0,0,0' }, 4711));
      assert.deepEqual(errors, []);
      await page.close();
    });

    it('downloads each file once on a first visit, though the offline copy keeps them all', async () => {
      const site = await startSite();
      const fresh = await startBrowser(kind);
      try {
        const { page, errors } = await openPage(fresh);
        await goto(page, `${site.url}#air?runs=1000&seed=4711`);
        await waitForResult(page);
        await waitForOfflineCopy(page);
        const downloads = site.served.filter(({ status }) => status === 200).map(({ path }) => path);
        const twice = downloads.filter((path, at) => downloads.indexOf(path) !== at);
        assert.deepEqual(twice, []);
        const kept = await page.evaluate(async () => (await (await caches.open((await caches.keys())[0])).keys()).length);
        assert.equal(kept, precachedFiles(SITE_DIR).length);
        assert.deepEqual(errors, []);
      } finally {
        await fresh.close();
        await site.close();
      }
    });

    it('shows a new version once it is served, and drops the old copy', async () => {
      // The new version comes from the same server: a port let go between the
      // two versions could be another program's by then.
      const site = await startSite();
      try {
        const { page, errors } = await openPage(browser);
        await goto(page, `${site.url}#air`);
        await waitForOfflineCopy(page);
        const oldVersion = serviceWorkerVersion(SITE_DIR);

        const pageDir = join(scratch, 'page');
        cpSync(PAGE_DIR, pageDir, { recursive: true });
        const index = join(pageDir, 'index.html');
        writeFileSync(index, readFileSync(index, 'utf8').replace('<title>Quellstone Simulator</title>', '<title>Quellstone Simulator, next</title>'));
        const { version } = await buildSite(ENGINE_DIR, join(scratch, 'site'), pageDir);
        assert.notEqual(version, oldVersion);
        site.serveFrom(join(scratch, 'site'));
        // This opening still shows the old copy; the new version takes over and reloads the page.
        await page.reload({ waitUntil: 'load' });
        await page.waitForFunction(() => document.title === 'Quellstone Simulator, next', { polling: 100 });
        await page.waitForSelector('#series:not([hidden])');
        const caches = await page.evaluate(() => caches.keys());
        assert.deepEqual(caches, [`quellstone-${version}`]);
        assert.deepEqual(errors, []);
        await page.close();
      } finally {
        await site.close();
      }
    });
  });
}
