// The page: its events, wired to what follows the address. The address holds
// the state (see address.js); the form, the series, the run of it shown and
// the sections that show the engine's views of the settings follow it. Every
// answer comes from the engine's worker; the page's events are handled one
// after another, in their order.
import { $ } from './dom.js';
import { facts } from './facts.js';
import { Engine } from './engine.js';
import { addressOf, hashOf, isShown, linkOf, showAddress, shownAddress } from './address.js';
import { Series, chosenSeed, markSeedInvalid, seedOf, shownRunOf, withSeed } from './series.js';
import { RunSection } from './run.js';
import { listenToSharing, shareTitleView } from './share.js';
import { Tools } from './tools.js';
import { showFailure, showProblems } from './status.js';
import { Drawings } from './drawings.js';
import { oddsChartSection } from './odds-chart.js';
import { distributionSection } from './distribution.js';
import { turnQueue } from './turns.js';
import { registerServiceWorker } from './offline.js';

const engine = new Engine(window.quellstoneStart);
let engineAnswered = false;
const { inTurn, afterTurns } = turnQueue($('main'), (error) => showFailure(error, engineAnswered));
const series = new Series(engine);
const run = new RunSection(engine);
const tools = new Tools(engine, { changed: inTurn(settingsChanged), run: inTurn(runClicked) });
// The sections that show the engine's views of the settings, each drawn once it is near the screen.
const drawings = new Drawings(inTurn);
const sections = [oddsChartSection(drawings), distributionSection(drawings), shareTitleView];

function start() {
  listen();
  inTurn(applyAddress)();
  // The service worker's copying of the site waits until the link's answer is drawn.
  afterTurns(registerServiceWorker);
}

function listen() {
  listenToSharing();
  $('run-test').addEventListener('click', inTurn(runClicked));
  $('result').addEventListener('submit', (event) => {
    event.preventDefault();
    inTurn(runNumberChosen)();
  });
  $('cancel').addEventListener('click', inTurn(cancelClicked));
  $('seed').addEventListener('keydown', (event) => {
    if (event.key === 'Enter') inTurn(runClicked)();
  });
  document.addEventListener('keydown', (event) => {
    if (event.key === 'Escape' && series.running) inTurn(cancelClicked)();
  });
  window.addEventListener('hashchange', inTurn(applyAddress));
  window.addEventListener('popstate', inTurn(applyAddress));
}

// Opening a link, going back or forward, or editing the address.
async function applyAddress() {
  if (isShown()) return;
  const before = shownAddress();
  const link = linkOf(location.hash);
  // An unknown tool is one of the problems; the engine then reads the first tool's defaults.
  const reading = engine.ask('readSettings', link.tool, link.query);
  // The link's form is on display at once; the engine's reading of the link fills it in.
  if (facts.tools.includes(link.tool)) tools.show(link.tool);
  const read = await reading;
  engineAnswered = true;
  const address = addressOf(read.tool, read.query);
  // Nothing runs with a bad value: the seed of such a link is dropped too.
  showAddress(read.problems.length === 0 ? address : { ...address, params: {} }, 'replace');
  // A short series' result and the link's settings come on display together.
  await series.follow(shownAddress());
  const form = tools.show(read.tool);
  form.fill(read.settings);
  form.markInvalid([]);
  markSeedInvalid(false);
  showProblems(read.problems);
  await run.follow(shownAddress(), { focus: isOtherRun(before, shownAddress()) });
  await showViews();
}

async function settingsChanged(tool) {
  const read = await tools.read(tool);
  if (!read) return;
  const { settings } = addressOf(tool, read.query);
  const shown = shownAddress();
  if (tool === shown.tool && settings === shown.settings) return;
  const address = { tool, settings, params: {} };
  showAddress(address, 'push');
  series.follow(address);
  await run.follow(address);
  await showViews();
}

async function runClicked() {
  if (series.running) return;
  const { tool } = shownAddress();
  const read = await tools.read(tool);
  if (!read) return;
  const seed = await chosenSeed(engine, tool);
  if (seed === null) return;
  const { settings } = addressOf(tool, read.query);
  const shown = shownAddress();
  const sameSettings = settings === shown.settings && seedOf(shown) === null;
  showAddress(withSeed({ tool, settings, params: {} }, seed), sameSettings ? 'replace' : 'push');
  series.follow(shownAddress());
  await run.follow(shownAddress());
  await showViews();
}

async function cancelClicked() {
  series.cancel();
  showAddress(withSeed(shownAddress(), null), 'replace');
  await run.follow(shownAddress());
  await showViews();
}

// The run number's field names a run to show: its address is opened as a link is.
async function runNumberChosen() {
  const chosen = await run.chosen(shownAddress(), $('run-number').value.trim());
  if (chosen) location.hash = hashOf(chosen);
}

// Whether the address shows another run of the series that the address before it showed.
function isOtherRun(before, after) {
  const show = shownRunOf(after);
  return before !== null && show !== null && show !== shownRunOf(before) && before.tool === after.tool
    && before.settings === after.settings && seedOf(before) === seedOf(after);
}

// Each section shows the engine's view of the settings shown, or nothing for a tool without one.
async function showViews() {
  const { tool, settings } = shownAddress();
  const views = await Promise.all(sections.map(({ question }) => engine.ask(question, tool, settings)));
  // Settings changed while the engine drew these: the newer ones' views follow.
  const shown = shownAddress();
  if (tool !== shown.tool || settings !== shown.settings) return;
  for (const [index, section] of sections.entries()) {
    if (views[index]) await section.show(views[index]);
    else section.hide();
  }
}

start();
