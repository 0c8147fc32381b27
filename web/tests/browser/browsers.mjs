// The browsers that the tests drive with puppeteer-core: Debian's chromium
// over its own protocol and Debian's firefox-esr over WebDriver BiDi, each
// headless with a throwaway profile, its own background traffic sent to a
// proxy that refuses it, and every request of its pages written down.
import { mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';
import { loopbackChromiumArgs, startRefusingProxy } from '../../tools/loopback-chromium.mjs';
import { HOST } from '../../tools/serve.mjs';

export const BROWSERS = ['chromium', 'firefox'];
export const COLOR_SCHEMES = ['light', 'dark'];

const EXECUTABLES = {
  chromium: process.env.QUELLSTONE_CHROMIUM ?? '/usr/bin/chromium',
  firefox: process.env.QUELLSTONE_FIREFOX ?? '/usr/bin/firefox-esr',
};

// Firefox's own calls home, beyond those that puppeteer's profile already
// turns off: whatever is left still meets the refusing proxy, or is refused
// by Firefox itself with non-local connections off.
const QUIET_FIREFOX = {
  'app.normandy.enabled': false,
  'app.shield.optoutstudies.enabled': false,
  'app.update.auto': false,
  'browser.newtabpage.activity-stream.feeds.telemetry': false,
  'browser.newtabpage.activity-stream.telemetry': false,
  'browser.ping-centre.telemetry': false,
  'browser.region.network.url': '',
  'browser.region.update.enabled': false,
  'browser.safebrowsing.provider.google4.updateURL': '',
  'browser.safebrowsing.provider.google.updateURL': '',
  'browser.safebrowsing.provider.mozilla.updateURL': '',
  'browser.topsites.contile.enabled': false,
  'datareporting.usage.uploadEnabled': false,
  'dom.push.connection.enabled': false,
  'extensions.blocklist.enabled': false,
  'extensions.systemAddon.update.enabled': false,
  'geo.provider.network.url': '',
  'identity.fxaccounts.enabled': false,
  'media.gmp-gmpopenh264.enabled': false,
  'messaging-system.rsexperimentloader.enabled': false,
  'network.captive-portal-service.enabled': false,
  'network.connectivity-service.enabled': false,
  'network.dns.disablePrefetch': true,
  'network.predictor.enabled': false,
  'network.prefetch-next': false,
  'network.trr.mode': 5,
  // Remote settings stay still with this address while non-local connections are off.
  'services.settings.server': 'data:,#remote-settings-dummy/v1',
  'toolkit.telemetry.archive.enabled': false,
  'toolkit.telemetry.enabled': false,
  'toolkit.telemetry.server': '',
  'toolkit.telemetry.unified': false,
};

// Every address but the loopback one goes through the sink; Firefox reaches
// the loopback address directly unless told to hijack it.
function firefoxProxy(port) {
  return {
    'network.proxy.type': 1,
    'network.proxy.http': HOST,
    'network.proxy.http_port': port,
    'network.proxy.ssl': HOST,
    'network.proxy.ssl_port': port,
    'network.proxy.share_proxy_settings': true,
    'network.proxy.allow_hijacking_localhost': false,
  };
}

// Firefox reads prefers-color-scheme from its profile, for all its pages at
// once: BiDi has no command to emulate it for one page.
const FIREFOX_SCHEMES = { light: 1, dark: 0 };

const LAUNCHERS = {
  // An app's address opens in a window of its own, as an installed app's does.
  chromium: ({ scratch, sink, app }) => puppeteer.launch({
    executablePath: EXECUTABLES.chromium,
    headless: true,
    userDataDir: scratch,
    args: [...loopbackChromiumArgs(sink.port), ...(app ? [`--app=${app}`] : [])],
  }),
  // Headless with no display, as root, in a container: a HOME of its own to
  // write to, and no crash reporter to start. Without MOZ_DISABLE_NONLOCAL_CONNECTIONS
  // Firefox asks the system's resolver for its settings server's address,
  // which no proxy setting stops; with it, Firefox opens no socket off the machine.
  firefox: ({ scratch, sink, colorScheme }) => {
    const profile = join(scratch, 'profile');
    const home = join(scratch, 'home');
    mkdirSync(profile);
    mkdirSync(home);
    return puppeteer.launch({
      browser: 'firefox',
      executablePath: EXECUTABLES.firefox,
      headless: true,
      userDataDir: profile,
      env: {
        ...process.env, HOME: home, MOZ_HEADLESS: '1', MOZ_CRASHREPORTER_DISABLE: '1', MOZ_DISABLE_NONLOCAL_CONNECTIONS: '1',
      },
      extraPrefsFirefox: {
        ...QUIET_FIREFOX,
        ...firefoxProxy(sink.port),
        'layout.css.prefers-color-scheme.content-override': FIREFOX_SCHEMES[colorScheme],
        // A phone's scrollbars lie over the page, as headless Chromium's do under puppeteer.
        'ui.useOverlayScrollbars': 1,
      },
    });
  },
};

// Whose requests each browser lets the tests see. Pages and their dedicated
// workers are watched through page.on('request') in both; service workers and
// shared workers have targets of their own, whose requests only a CDP session
// shows: Firefox offers none, and BiDi reports no requests of theirs.
export const WATCHED_REQUESTS = {
  chromium: 'the page, its worker or its service worker',
  firefox: 'the page or its worker',
};
const WORKER_TARGETS = new Set(['service_worker', 'shared_worker']);

// Every request that a service worker or shared worker makes, as Chromium's network domain reports it.
function watchWorkerRequests(browser, requests) {
  browser.on('targetcreated', async (target) => {
    if (!WORKER_TARGETS.has(target.type())) return;
    try {
      const session = await target.createCDPSession();
      session.on('Network.requestWillBeSent', ({ request }) => requests.push({ url: request.url, from: target.type() }));
      await session.send('Network.enable');
    } catch {
      // A target that closed before it could be watched made no requests worth counting.
    }
  });
}

function isLocal(address) {
  const url = new URL(address);
  return url.protocol === 'data:' || url.protocol === 'blob:' || url.hostname === HOST;
}

// kind: one of BROWSERS; colorScheme: one of COLOR_SCHEMES, what its pages' prefers-color-scheme answers;
// app (Chromium only): an address that the browser opens as an installed app shows it, display-mode standalone.
export async function startBrowser(kind = 'chromium', { colorScheme = 'light', app = null } = {}) {
  if (!BROWSERS.includes(kind)) throw new Error(`unknown browser "${kind}"; allowed browsers: ${BROWSERS.join(', ')}`);
  if (app && kind !== 'chromium') throw new Error(`only chromium opens an address as an app, not ${kind}`);
  if (!COLOR_SCHEMES.includes(colorScheme)) {
    throw new Error(`unknown colour scheme "${colorScheme}"; allowed schemes: ${COLOR_SCHEMES.join(', ')}`);
  }
  const scratch = mkdtempSync(join(tmpdir(), `quellstone-${kind}-`));
  const sink = await startRefusingProxy();
  let browser;
  try {
    browser = await LAUNCHERS[kind]({ scratch, sink, colorScheme, app });
  } catch (error) {
    await sink.close();
    rmSync(scratch, { recursive: true, force: true });
    throw error;
  }
  const requests = [];
  if (kind === 'chromium') watchWorkerRequests(browser, requests);
  return {
    kind,
    browser,
    requests,
    // Chromium emulates the scheme page by page; Firefox took it from its profile.
    async applyColorScheme(page) {
      if (kind === 'chromium') await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: colorScheme }]);
    },
    // Requests from pages and their workers that went anywhere but the loopback address.
    outsideRequests: () => requests.filter(({ url }) => !isLocal(url)),
    async close() {
      await browser.close();
      await sink.close();
      rmSync(scratch, { recursive: true, force: true });
    },
  };
}
