// The page: its events, wired to what follows the address. The address holds
// the state (see address.js); the form, the series, the run of it shown and
// the sections that show the engine's views of the settings follow it, or the
// Game tool for a game's link. Every answer comes from the engine's worker;
// the page's events are handled one after another, in their order.
import { $ } from './dom.js';
import { facts } from './facts.js';
import { Engine } from './engine.js';
import { addressOf, hashOf, isShown, keptEntries, linkOf, queryOfAddress, showAddress, shownAddress } from './address.js';
import { Series, chosenSeed, markSeedInvalid, seedOf, withSeed } from './series.js';
import { RunSection, isOtherRun } from './run.js';
import { listenToSharing, shareTitleView } from './share.js';
import { Tools, showTool } from './tools.js';
import { showFailure, showMessages, showProblems } from './status.js';
import { Drawings } from './drawings.js';
import { oddsChartSection } from './odds-chart.js';
import { distributionSection } from './distribution.js';
import { whatIfSection, withOrder } from './what-if.js';
import { BestSplit } from './best-split.js';
import { cardSection } from './card.js';
import { Compare, comparedQuery } from './versus.js';
import { turnQueue } from './turns.js';
import { registerServiceWorker } from './offline.js';
import { GAME, Game } from './game.js';
import { AddToGame } from './add-to-game.js';

const engine = new Engine(window.quellstoneStart);
let engineAnswered = false;
const { inTurn, afterTurns } = turnQueue($('main'), (error) => showFailure(error, engineAnswered));
const series = new Series(engine);
const run = new RunSection(engine);
const tools = new Tools(engine, { changed: inTurn(settingsChanged), run: inTurn(runClicked) });
const compare = new Compare(engine, (address) => showAnswer(address, 'push'));
const drawings = new Drawings(inTurn);
// The sections that show the engine's views of the settings and a setup pinned beside them (the charts
// and the lists of changes and of splits drawn near the screen), asked in order: last the comparison, which
// may play two series. Each is { question: the engine's question, query(address): what it is asked of, by
// default the settings with the setup pinned beside them, or ask(address): the view, where the section asks
// the engine itself; show(view, address), hide() }, and a new one is a row here.
const whatIf = whatIfSection(drawings, (tool, settings) => tools.change(tool, settings), inTurn(orderChosen));
const bestSplit = new BestSplit(engine, drawings, {
  go: (address) => showAnswer(address, 'push'), use: (tool, settings) => tools.change(tool, settings),
});
const sections = [oddsChartSection(drawings), distributionSection(drawings), whatIf, bestSplit.section(),
  shareTitleView, cardSection(inTurn, (address) => showAnswer(address, 'push')), compare.section()];
// The Game tool, and adding the engagement of a simulator's settings to it.
const game = new Game(engine, (address, history) => showGame(address, history));
const adding = new AddToGame(engine, (tool) => tools.read(tool), game);

function start() {
  listen();
  compare.listen(inTurn);
  bestSplit.listen(inTurn);
  game.listen(inTurn);
  adding.listen(inTurn, () => shownAddress().tool);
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
  if (link.tool === GAME) {
    const bare = !location.hash.includes('?');
    await showGame(addressOf(link.tool, link.query), 'replace');
    // A bare "#luck" also names the game's figures, which a browser may have
    // scrolled to while they were on display: the tool opens at the top.
    if (bare) window.scrollTo(0, 0);
    return;
  }
  // An unknown tool is one of the problems; the engine then reads the first tool's defaults.
  const reading = engine.ask('readSettings', link.tool, link.query);
  // The link's form is on display at once; the engine's reading of the link fills it in.
  if (facts.tools.includes(link.tool)) tools.show(link.tool);
  const read = await reading;
  engineAnswered = true;
  const address = addressOf(read.tool, read.query);
  // Nothing runs with a bad value: the seed of such a link and its run shown are dropped
  // too; a setup pinned beside it stays.
  showAddress(read.problems.length === 0 ? address : withSeed(address, null), 'replace');
  // A short series' result and the link's settings come on display together.
  await series.follow(shownAddress());
  const form = tools.show(read.tool);
  adding.follow(read.tool);
  form.fill(read.settings);
  form.markInvalid([]);
  markSeedInvalid(false);
  showProblems(read);
  await run.follow(shownAddress(), { focus: isOtherRun(before, shownAddress()) });
  await showViews();
}

// The form's settings as the engine reads them, with the setup pinned beside
// them and the parameters of the address shown that a new setting keeps (the
// odds card on display, the order of the list of changes, the best split's
// aim) where they fit; or null where a value of the form is not allowed.
async function readForm(tool, shown) {
  return tools.read(tool, [...await compare.pinnedEntries(shown), ...keptEntries(shown)]);
}

// A new setting drops the series, and keeps the setup pinned beside it as it
// was, and what the address shows of the settings.
async function settingsChanged(tool) {
  const shown = shownAddress();
  const read = await readForm(tool, shown);
  if (!read) return;
  const address = await compare.followed(shown, addressOf(tool, read.query));
  if (tool === shown.tool && address.settings === shown.settings) return;
  await showAnswer(address, 'push');
}

async function runClicked() {
  if (series.running) return;
  const shown = shownAddress();
  const read = await readForm(shown.tool, shown);
  if (!read) return;
  const seed = await chosenSeed(engine, shown.tool);
  if (seed === null) return;
  const address = await compare.followed(shown, addressOf(shown.tool, read.query));
  const sameSettings = address.settings === shown.settings && seedOf(shown) === null;
  await showAnswer(withSeed(address, seed), sameSettings ? 'replace' : 'push');
}

// Puts the game of the address on display in the history's way, as the
// engine reads it: nothing of a simulator's stays on display.
async function showGame(address, history) {
  const view = await game.show(queryOfAddress(address));
  engineAnswered = true;
  showAddress(addressOf(GAME, view.query), history);
  adding.follow(GAME);
  showTool(GAME);
  showMessages(view.alert);
  await series.follow(shownAddress());
  await run.follow(shownAddress());
  for (const section of sections) section.hide();
}

// Puts the address on display in the history's way, with its series, its run shown and the views.
async function showAnswer(address, history) {
  showAddress(address, history);
  series.follow(shownAddress());
  await run.follow(shownAddress());
  await showViews();
}

// Cancelling drops the seed alone: a setup pinned beside the settings stays.
async function cancelClicked() {
  series.cancel();
  await showAnswer(withSeed(shownAddress(), null), 'replace');
}

// The run number's field names a run to show: its address is opened as a link is.
async function runNumberChosen() {
  const chosen = await run.chosen(shownAddress(), $('run-number').value.trim());
  if (chosen) location.hash = hashOf(chosen);
}

// A new order of the list of changes changes the address and that list alone.
async function orderChosen(order) {
  showAddress(withOrder(shownAddress(), order), 'replace');
  await showView(whatIf);
}

// Each section shows the engine's view of the address shown as soon as it has
// it, or nothing for a tool without one.
async function showViews() {
  await Promise.all(sections.map(showView));
}

async function showView(section) {
  const address = shownAddress();
  const hash = hashOf(address);
  const view = await (section.ask
    ? section.ask(address) : engine.ask(section.question, address.tool, (section.query ?? comparedQuery)(address)));
  // The address changed while the engine worked: the newer one's views follow.
  if (hashOf(shownAddress()) !== hash) return;
  if (view) await section.show(view, address);
  else section.hide();
}

start();
