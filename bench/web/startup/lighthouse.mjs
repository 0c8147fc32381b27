// Lighthouse 12 on the seeded link, its default (mobile) profile, in a fresh
// browser of our own: Lighthouse drives a puppeteer tab of it, so that the
// browser keeps to the loopback address like every other one here.
import lighthouse from 'lighthouse';
import { blockingTasks } from './blocking.mjs';
import { launchChromium } from './browser.mjs';

// Its categories, by id, with the names the table gives them.
export const CATEGORIES = { performance: 'performance', accessibility: 'accessibility', 'best-practices': 'best practices', seo: 'SEO' };

// The audits read off a report: where each one's figure sits, and in what unit.
export const AUDITS = [
  { id: 'total-blocking-time', measure: 'Total blocking time', unit: 'ms', figure: (audit) => audit.numericValue },
  { id: 'mainthread-work-breakdown', measure: 'Main-thread work', unit: 'ms', figure: (audit) => audit.numericValue },
  {
    id: 'uses-text-compression', measure: 'Text compression, possible savings', unit: 'bytes',
    figure: (audit) => audit.details?.overallSavingsBytes ?? 0,
  },
  {
    id: 'render-blocking-resources', measure: 'Render-blocking resources, possible savings', unit: 'ms',
    figure: (audit) => audit.details?.overallSavingsMs ?? 0,
  },
];

// throttlingMethod stays Lighthouse's default, 'simulate': the page loads at full
// speed and Slow 4G with a 4x slower CPU is worked out from what it did, the way
// its published scores are made. Throttling the browser itself ('devtools')
// would repeat the first-visit measurement and add this shared machine's noise twice.
const FLAGS = { logLevel: 'error', output: 'json', onlyCategories: Object.keys(CATEGORIES), throttlingMethod: 'simulate' };

export async function runLighthouse(url) {
  const chromium = await launchChromium();
  try {
    const page = await chromium.browser.newPage();
    const result = await lighthouse(url, FLAGS, undefined, page);
    const { lhr } = result;
    if (lhr.runtimeError) throw new Error(`Lighthouse: ${lhr.runtimeError.code}: ${lhr.runtimeError.message}`);
    const scores = Object.fromEntries(Object.keys(CATEGORIES).map((id) => [id, lhr.categories[id].score]));
    const unscored = Object.keys(scores).filter((id) => scores[id] === null);
    if (unscored.length > 0) throw new Error(`Lighthouse gave no score for ${unscored.join(', ')}`);
    const audits = Object.fromEntries(AUDITS.map(({ id, figure }) => [id, figure(lhr.audits[id])]));
    const blocking = await blockingTasks(result);
    const shares = blocking.reduce((sum, task) => sum + task.blockingMs, 0);
    const warnings = Math.abs(shares - audits['total-blocking-time']) < 1 ? lhr.runWarnings
      : [...lhr.runWarnings, `its blocking tasks add up to ${Math.round(shares)} ms, not its ${Math.round(audits['total-blocking-time'])} ms`];
    return { scores, audits, blocking, warnings, version: lhr.lighthouseVersion };
  } finally {
    await chromium.close();
  }
}
