// Debian's chromium for one measurement: a fresh profile each time, so that no
// cache carries over between runs, and nothing but the loopback address reached.
// A tab is made into Lighthouse's mobile device on a Slow 4G network.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { screenEmulationMetrics, userAgents } from 'lighthouse/core/config/constants.js';
import puppeteer from 'puppeteer-core';
import { loopbackChromiumArgs, startRefusingProxy } from '../../../web/tools/loopback-chromium.mjs';

const CHROMIUM = process.env.QUELLSTONE_CHROMIUM ?? '/usr/bin/chromium';

// Slow 4G as Lighthouse names it (150 ms round trip, 1.6 Mbit/s down,
// 750 kbit/s up), given to the browser per request: latency in ms, bytes per second.
export const SLOW_4G = { latency: 150, download: 1.6e6 / 8, upload: 750e3 / 8 };
export const CPU_SLOWDOWN = 4;

export async function launchChromium() {
  const profile = mkdtempSync(join(tmpdir(), 'quellstone-startup-'));
  const proxy = await startRefusingProxy();
  try {
    const browser = await puppeteer.launch({
      executablePath: CHROMIUM,
      headless: true,
      userDataDir: profile,
      args: loopbackChromiumArgs(proxy.port),
    });
    return {
      browser,
      async close() {
        await browser.close();
        await proxy.close();
        rmSync(profile, { recursive: true, force: true });
      },
    };
  } catch (error) {
    await proxy.close();
    rmSync(profile, { recursive: true, force: true });
    throw error;
  }
}

// A page's own throttling reaches its dedicated workers (puppeteer applies it to
// each as it attaches), not its service worker, whose precaching shares the
// same slow line on a phone. The browser holds each service worker at its start
// until it is throttled too.
export async function throttleServiceWorkers(browser, conditions = SLOW_4G) {
  const session = await browser.target().createCDPSession();
  const connection = session.connection();
  session.on('Target.attachedToTarget', async ({ sessionId }) => {
    const worker = connection.session(sessionId);
    try {
      await worker.send('Network.enable');
      await worker.send('Network.emulateNetworkConditions', {
        offline: false,
        latency: conditions.latency,
        downloadThroughput: conditions.download,
        uploadThroughput: conditions.upload,
      });
    } finally {
      await worker.send('Runtime.runIfWaitingForDebugger').catch(() => {});
    }
  });
  await session.send('Target.setAutoAttach', {
    autoAttach: true,
    waitForDebuggerOnStart: true,
    flatten: true,
    filter: [{ type: 'service_worker' }],
  });
}

// A new tab as Lighthouse's mobile device: its screen and user agent, the CPU
// slowed down, and the network, where given, throttled.
export async function openMobileTab(browser, { network } = {}) {
  const page = await browser.newPage();
  const screen = screenEmulationMetrics.mobile;
  await page.setViewport({
    width: screen.width, height: screen.height, deviceScaleFactor: screen.deviceScaleFactor, isMobile: true, hasTouch: true,
  });
  await page.setUserAgent(userAgents.mobile);
  await page.emulateCPUThrottling(CPU_SLOWDOWN);
  if (network) await page.emulateNetworkConditions(network);
  return page;
}
