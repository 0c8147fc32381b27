// The engine as the page sees it: the module that Emscripten builds from
// quellstone_binding.cpp. Every figure, word and message comes from here; the
// page only lays them out.

// A command of quellstone-sim, as tools() names the simulators, "air", "bomb",
// and GameTexts names the game's, "luck".
export type Tool = string;

// A fragment's query, such as "cv=-1&runs=10000&bounce=on&seed=4711": the
// command line's flag names without their dashes, and its value words.
export type Query = string;

export interface Problem {
  param: string;    // "cv"; "tool" for a link's unknown tool
  value: string;    // what the link held
  message: string;  // 'cv: "12" is not allowed; allowed values: whole numbers from -9 to 8'
}

// readSettings(tool, query), parsed from JSON.
export interface ReadSettings {
  tool: Tool;                        // the link's tool; the first of tools() for none or an unknown one
  settings: Record<string, string>;  // every setting, in the command line's order, as value words
  runs: number;                      // the runs of a series with these settings
  seed: number | null;               // the link's seed, if it held a valid one
  show: string | null;               // the run of the series that the link shows, if it named a valid one: "37", "AX2", "total:20"
  // The figure that orders the list of what would change the odds, if the link named a valid one ("by=AX"): "AX", "points".
  order: string | null;
  // A comparison's setup A, pinned by the link's "vs.KEY=VALUE" parameters (the link's
  // own settings are B's): every setting of A, as value words; null for a link that pins nothing.
  pinned: Record<string, string> | null;
  // The canonical query of the settings, the seed, the run shown, the order, "card=on" for
  // the odds card on display (see OddsCard), and then "vs." and
  // each setting in which A differs ("&vs.cv=-1"); for an A that differs in none, its
  // first setting ("&vs.cv=-1" beside "cv=-1"), so that the link goes on pinning it.
  query: Query;
  problems: Problem[];               // each bad or unknown parameter (it took its default), or the unknown tool
  // The lines of the alert about the problems: every message where there are five
  // or fewer, else the first four and "and 9996 more problems"; [] for none.
  alert: string[];
}

// One setting of describeSettings(tool).
export interface SettingInfo {
  name: string;          // "cv", "runs", "sf", ...
  label: string;         // the windows' caption of the setting where it has one
  meaning: string;       // as quellstone-sim's help gives it
  allowed: string;       // as quellstone-sim's help and messages give it
  hint: string;          // what a form tells under the field: "Allowed: whole numbers from -9 to 8."
  default: string;       // value words: "-1", "on", "1,2,4,7,10,14,19,25,25,0"
  // A whole number, one of the choices, a check box (choices: unchecked, checked),
  // or a list of one of these per target row.
  kind: 'number' | 'choice' | 'switch' | 'numbers' | 'switches';
  choices: string[];     // the value words, by value; empty for numbers
  group: string | null;  // the name of its group, if it has one
}

// A group of settings, as a form shows it: a fieldset with its legend, or the
// target rows' table with the legend as its caption.
export interface SettingGroup {
  name: string;
  legend: string;
  settings: string[];    // its settings' names, in the command line's order
  seed: boolean;         // whether the series' seed and run button belong here
  rows: { count: number; title: string; columns: Array<{ name: string; title: string }> } | null;
}

// describeSettings(tool), parsed from JSON: every setting in the command line's
// order; the groups in the order a form shows them, before the settings of none.
export interface SettingsForm { settings: SettingInfo[]; groups: SettingGroup[]; }

// One sampled figure with its 95 % margin and the exact value, as texts:
// air combat shares { "16.4 %", "±0.73 %", "16.654 %" } (the checksum has ""
// for margin and exact, and a series of one run "-" for margin); bombardment
// means { "3.0", "±0.012", "3.2" }, { "-", "", "-" } for a total without the
// repair cost, and "" for margin in a series of one run.
export interface Figure { sampled: string; margin: string; exact: string; }

// A view's offer of a run of the series: the link's word for it and what the offer says.
// { "AX2", "Destroyed - pilot killed: show a run like this" }, { "points:7", "Show the first run with at least 7 points" }
export interface RunOffer { show: string; label: string; }

// Series.resultView(), parsed from JSON.
export interface AirView {
  tool: Tool; runs: number; seed: number;
  titles: { outcome: string; count: string; share: string; margin: string; exact: string };
  sides: Array<{ key: 'active' | 'inactive'; caption: string }>;  // "Active side's aircraft"
  // How an outcome shows a run like this; for a series of one run, then why it has no margin.
  hint: string;
  rows: Array<{ outcome: string;  // "Destroyed - pilot killed", ..., "Checksum"
                // run: the first run of the series that ended so; null where none did, and for the checksum
                active: { count: number; share: Figure; run: RunOffer | null };
                inactive: { count: number; share: Figure; run: RunOffer | null } }>;
}
export interface BombView {
  tool: Tool; runs: number; seed: number; repairCost: boolean;
  caption: string;
  titles: { mean: string; exact: string };
  targetTitles: string[];  // "Row", "SF", "Fac", "Intercepted"
  figures: Array<{ key: 'points' | 'factories' | 'total'; title: string }>;
  // rows 1 to 10, then the totals (row: null; target "Total", "", "", "")
  rows: Array<{ row: number | null;
                target: string[];  // under targetTitles: "3", "4", "1", "no"
                points: Figure; factories: Figure; total: Figure }>;
  hint: string;  // for a series of one run, why it has no margin (the margins are ""); else ""
  // Any run of the series by its number: the field's label and hint, the button's words.
  runChoice: { label: string; hint: string; button: string };
}

// A chance with its text, as the chart tells it: { 0.1665, "16.7 %" }.
export interface Chance { chance: number; text: string; }

// oddsChart(tool, query), parsed from JSON: null for a tool without a chart;
// for the air combat the exact chance of each outcome per side for every combat
// value from -9 to 8, the other settings as in the query.
export interface OddsChart {
  heading: string;     // "Exact odds across combat values"
  hint: string;        // what the chart shows, and how to read it by pointer and keyboard
  axis: string;        // the combat value's caption
  valueName: string;   // "CV"
  chosen: number;      // the query's own combat value
  outcomes: string[];  // the outcomes' labels, in the order of each side's chances
  sides: Array<{ key: 'active' | 'inactive'; caption: string }>;
  points: Array<{
    cv: number;
    text: string;  // the combat value as the axis tells it: "-3", "0", "+3"
    active: Chance[]; inactive: Chance[];
    pinned?: { active: Chance[]; inactive: Chance[] };  // A's chances, in a comparison
    // By side, the sentence that reads the point out:
    // "CV +1 (chosen): Destroyed - pilot killed 16.7 %, Destroyed - pilot survives 16.3 %, ..."
    labels: { active: string; inactive: string };
  }>;
  ticks: Array<{ cv: number; text: string }>;  // the combat values that the axis labels: -9, -6, ..., +6, +8
  chanceTicks: Chance[];                       // { 0, "0 %" } to { 1, "100 %" }
  // Only for a query that pins a setup A ("vs." parameters): each point has A's chances
  // beside its own as "pinned": { active: Chance[]; inactive: Chance[] }, each readout
  // tells A's beside ("16.7 % (A 15.2 %)"), and the two sets of curves are named:
  // [{ key: "setup", label: "B, as set" }, { key: "pinned", label: "A, pinned" }].
  curves?: Array<{ key: 'setup' | 'pinned'; label: string }>;
}

// distributionChart(tool, query), parsed from JSON: null for a tool without one;
// for the bombardment, the exact chance that one run destroys at least k, for
// the settings in the query and without a series, and the spread of each figure.
export interface DistributionChart {
  heading: string;  // "Chance of destroying at least k"
  hint: string;
  // The marks, as the legend names them: the 10th to 90th percentile, shaded, and the median, a line.
  legend: Array<{ key: 'spread' | 'median'; label: string }>;
  axis: string;     // the title of the axis of k
  chanceTicks: Array<{ chance: number; text: string }>;  // { 0, "0 %" } to { 1, "100 %" }
  // The points and, with the repair cost, the total.
  panels: Array<{
    key: 'points' | 'total';
    caption: string;                            // "Points"
    p10: number; median: number; p90: number;   // values of k
    ticks: Array<{ k: number; text: string }>;  // the values of k that the axis labels
    // k from 0 to the largest value that a run reaches, each value at its own index;
    // label: "Points, at least 7: 62.4 % of runs (median)"; run: the first run of
    // a series that destroyed at least k ("points:7"), for a page that shows a series.
    // In a comparison, k goes as far as either setup reaches, pinned is A's chance
    // of at least k (null where A leaves the figure out), and the label ends with
    // A's: "... (median) (A 58.1 %)".
    values: Array<{ k: number; atLeast: number; pinned?: number | null; label: string; run: RunOffer }>;
  }>;
  // titles: "Destroyed", then a column per figure shown; rows: a measure's
  // title, then its value per figure ("Mean", "6.9", "2.0", "14.9"). In a
  // comparison, each measure's line of A, then B's ("Mean, A", "Mean, B"), a
  // column per figure that either shows, "-" for one that a setup leaves out.
  table: { caption: string; titles: string[]; rows: string[][] };
  // Only for a query that pins a setup A ("vs." parameters): the two setups'
  // bars, as the legend names them: [{ key: "setup", label: "B, as set" },
  // { key: "pinned", label: "A, pinned" }]. The band and the median are B's.
  bars?: Array<{ key: 'setup' | 'pinned'; label: string }>;
}

// whatIf(tool, query), parsed from JSON: every one-step change of the query's
// settings, each worked out exactly as a setup of its own, without a series,
// in the list's order or by the figure that the query's "by" names, the
// greatest change of it up or down first.
export interface WhatIf {
  heading: string;      // "What would change it"
  hint: string;         // what the figures are: the exact ones now, then each change's difference
  applyHint: string;    // how the page's controls make the changes, by pointer and keyboard
  changeTitle: string;  // the title of the changes' column: "Change"
  // The air combat's key to its figures' names: titles "Active side", "Inactive side",
  // "Result", then a row per outcome: ["AX2", "DX2", "Destroyed - pilot killed"], ...,
  // ["AX", "DX", "Destroyed - pilot killed or survives"]; null for the bombardment.
  key: { titles: string[]; rows: string[][] } | null;
  // The figures, in the order of every line's cells: the air combat's counters and
  // each side's aircraft destroyed { "AX2", "AX2", "Active side's aircraft: Destroyed -
  // pilot killed" }, ..., { "AX", ... }, { "DX2", ... }, ..., the bombardment's run's
  // { "points", "Points", "Points" }, factories and total. orderLabel: the words of the
  // control that orders the list by the figure ("Order by AX2 (...), the greatest change
  // first"); null for a figure the settings do not show (the total without the repair cost).
  columns: Array<{ key: string; title: string; description: string; orderLabel: string | null }>;
  order: string | null;  // the key of the column that orders the list; null for the list's own order
  listOrder: string;     // the words of the control that puts the list back in its own order: "Change: the list in its own order"
  now: { label: string; cells: string[] };  // "Now" and the exact figures: "16.654 %", "6.9"; "-" for none
  // The changes that make a difference, each with its words ("Combat value
  // (active - inactive): -2", "Row 5: 14 SF, the next column's fewest"), the name
  // of the control that makes it ("Apply: ..."), the setting it changes and its
  // new value as a link has them ("cv", "-2"; "sf", "1,2,4,7,14,14,19,25,25,0"),
  // and its differences from now: "+5.372", "-0.1", "0.0"; "-" for none.
  rows: Array<{ label: string; apply: string; parameter: string; value: string; cells: string[] }>;
  // The changes that make none, in one line: "These 2 changes make no difference: ..."; null for none.
  noDifference: string | null;
  // Exactly the array under the key "what_if" of `quellstone-sim TOOL FLAGS --what-if [--by FIGURE] --json`.
  json: Array<{ change: string; row: number | null;
                exact: Record<string, number | null>; difference: Record<string, number | null> }>;
}

// oddsCard(tool, query), parsed from JSON: the odds card of the query's
// settings, one printed page of exact odds. The air combat's has a line per
// combat value from -9 to 8 (its other settings as in the query), the
// bombardment's a line per column of strategic factors, not intercepted and
// intercepted, whatever the query's settings.
export interface OddsCard {
  heading: string;  // "Air combat: odds card"
  settings: Array<{ label: string; value: string }>;  // the air combat's, all but the CV; [] for the bombardment
  lead: string;     // what the table holds, and in what unit
  // The heads over the columns, from the first, each over `span` columns ("" over the lines' headers):
  // "Active side's aircraft", "Inactive side's aircraft"; "Mean per roll", "Chance in % of at least".
  groups: Array<{ title: string; span: number }>;
  // Each column's short title and what it stands for, { "AX2", "Active side's aircraft:
  // Destroyed - pilot killed" }, { "≥2 pt", "At least 2 points" }, and where its texts stand.
  columns: Array<{ title: string; description: string; align: 'left' | 'right' }>;
  rows: string[][];  // each line's texts under the columns: its header first ("-9", "2-3"), then "16.7", "<0.1", "no"
  key: string[];     // the lines that tell what the short titles stand for
  foot: { version: string;  // "Quellstone Simulator 1.0.0"
          link: string };   // after the page's address: "#air?bounce=on&...&card=on", the card's setup with the card on display
  words: { print: string; close: string; hint: string };  // "Print an odds card", "Close the card", how the browser prints it
  // Exactly what `quellstone-sim TOOL FLAGS --card --json` prints: { card: { settings?, rows } }.
  json: { card: { settings?: Record<string, string>; rows: unknown[] } };
// A split of a bombing force, exactly as quellstone-sim's JSON has it: each
// row's SF, the rest of the force, the exact means per run (total null without
// the repair cost) and the chance aimed at (null where the mean is aimed at).
export interface SplitJson {
  sf: number[]; spare: number;
  mean: { points: number; factories: number; total: number | null };
  at_least: number | null;
}

// bestSplit(tool, query, progress), parsed from JSON: null for a tool without
// one; for the bombardment, the five best splits of the query's force by the
// aim of its "best-split" parameter (the mean where it has none), beside the
// split as given.
export interface BestSplit {
  heading: string;         // "Best split"
  // Why there is nothing to split, in quellstone-sim's words: a force of 0 SF or
  // no row with a factory; null where there is, and then the rest is there.
  problem: string | null;
  hint?: string;           // the ranking, and what a split is
  // The form of what to aim for: the mean, or the chance of reaching K of a figure.
  aim?: {
    label: string;                            // "Aim for"
    mean: { label: string; value: string };   // value: "mean", as the link's aim
    // The figures a run has (the total only with the repair cost): value is the
    // link's aim with "{k}" for K ("total:{k}"), K from 0 to most, the form's K at start.
    figures: Array<{ key: string; label: string; value: string; most: number; start: number }>;
    count: string;                            // the label of K
    chosen: string;                           // "mean" or the figure aimed at
    atLeast: number | null;                   // K aimed at
  };
  titles?: string[];       // "Place", "SF of rows 1 to 10", "Spare", "Points", ..., "P(total >= 12)"
  // The best, then the split as given ("As given"): cells under the titles after
  // the place; sf: the split's SF as a link has them; use: the button's words and
  // useLabel its name for the keyboard (null for the split as given); now: whether
  // it is the split as given.
  rows?: Array<{ label: string; cells: string[]; sf: string; use: string | null; useLabel: string | null; now: boolean }>;
  place?: string;          // "The split as given is at place 2." or "... is not among them."
  // Exactly the object under the key "best_split" of `quellstone-sim bomb FLAGS --best-split AIM --json`.
  json?: { force: number; by: string; now: SplitJson; best: SplitJson[]; query: Query };
}

// bestSplitTexts(), parsed from JSON: the words of a search under way.
export interface BestSplitTexts {
  heading: string;    // the section's, as BestSplit's
  searching: string;  // the status while it runs
  progress: string;   // the progress bar's label
  cancel: string;     // the control that ends it
  cancelled: string;  // the status once cancelled
}

// A table of a comparison: its caption ("" for none), its column titles and its rows' cells' texts.
export interface VersusTable { caption: string; titles: string[]; rows: string[][]; }

// versus(tool, query), parsed from JSON: null for a query that pins nothing. A
// is the query's setup with its "vs." settings, B the query's own. With a seed
// in the query both series are played whole from it, json is exactly
// `quellstone-sim TOOL <A's flags> --seed SEED --versus '<B's changes>' --json --exact`
// as an object, and copy the text of Copy results: the heading, the tables'
// lines tab-separated and last that command; without one, json and copy are
// null and the view tells the exact odds alone.
export interface Versus {
  json: { a: unknown; b: unknown; difference: { exact: unknown }; same_setup: boolean } | null;
  copy: string | null;
  view: {
    heading: string;  // "Air combat, A against B, seed 5"; without a seed, no seed
    hint: string;     // what A and B are, and whether the series were played
    same: string | null;  // where A and B are the same setup, the line that says so
    // "Setting", "A", "B": the runs, then each setting; changed: whether A and B differ in it, by row
    settings: VersusTable & { changed: boolean[] };
    // Air combat: one table per side, a row per outcome, then one of its aircraft
    // destroyed, the pilot killed or surviving; bombardment: one per figure,
    // a row per target row and the total. Titles: the row's, then "A", "exact A", "B",
    // "exact B", "B - A" (the sampled "A" and "B" only where both series were played).
    tables: VersusTable[];
  };
}

// comparingTexts(), parsed from JSON: the words of pinning a setup as A.
export interface ComparingTexts {
  pin: string; unpin: string;           // the control's words, pinned or not: "Pin as A", "Unpin"
  pinHint: string; pinnedHint: string;  // what it tells beside it, not pinned and pinned
  ofB: string;                          // the label of a section that shows B alone: "B, the settings as they are now"
  bothSetups: string[];                 // the settings, by their names in a link, that a change makes to A and B alike: ["runs"]
}

// A line of a run's account, with the lines under it: a round's rolls under
// the round, a bounce round under the roll that started it, its rolls under it.
export interface RunLine { text: string; lines: RunLine[]; }

// A roll of the air combat as quellstone-sim's "run" tells it.
export interface AirRoll {
  fires: 'active' | 'inactive'; at: 'active' | 'inactive';
  dice: [number, number];   // 1 to 10 each, in the order drawn
  column: number;           // -10 to +10, before grouping
  code: string;             // the table's code
  shifted: string | null;   // the code after the night shift, where it applies
  counts: string | null;    // the counter it added one to
  bounce: { rolls: AirRoll[] } | null;  // the bounce round it started
}

// shownRun(tool, query), parsed from JSON: null for a query without a seed or
// a run to show. run: exactly the object under the key "run" of
// `quellstone-sim TOOL --json --show RUN` for the same settings and seed, null
// where no run of the series was so; view: its account for people, heading
// saying so and nothing else where there is no run.
export interface ShownRun {
  run: { number: number; seed: number;
         // the air combat's
         rounds?: Array<{ rolls: AirRoll[] }>; cleared?: string[];
         outcome?: { active: string; inactive: string };
         // the bombardment's
         rows?: Array<{ row: number; die: number; modified: number; points: number; factories: number }>;
         points?: number; factories?: number; total?: number | null } | null;
  view: {
    title: string;         // "A run of the series, die by die"
    // "Run 3 (the first with AX2), from seed 2996491197", or why there is none: "Inactive
    // side's aircraft, destroyed - pilot killed (DX2): none of these 100 runs ended so."
    heading: string;
    lines: RunLine[];      // rounds (air combat) or target rows (bombardment)
    outcome: string[];     // each side's outcome, or the run's figures
    legendTitle: string;   // "Key"
    legend: Array<{ term: string; meaning: string }>;  // the account's codes and abbreviations
    commandTitle: string;  // "This run alone"
    command: string;       // the quellstone-sim command that plays the run alone; "" without a run
    aloneLink: string;     // the words of the link that opens the run alone in the page
    aloneQuery: string;    // that link's query: a series of one run from the run's seed, its run shown; ""
  };
}

// Words that name a number of runs, by its plural category (Intl.PluralRules('en')):
// { one: "1 run, seed {seed}", other: "{runs} runs, seed {seed}" }.
export interface RunsWords { one: string; other: string; }

// progressTexts(), parsed from JSON: the words of a series as it plays, with
// gaps for the page to fill in: {runs}, {seed}, {done} and {message}.
export interface ProgressTexts {
  summary: RunsWords;       // the result's size and seed: "{runs} runs, seed {seed}"
  running: RunsWords;       // the status while it plays: "Running {runs} runs, seed {seed}…"
  finished: RunsWords;      // and once done: "Finished: {runs} runs, seed {seed}."
  cancelled: string;        // "Cancelled: no result."
  progress: string;         // beside the progress bar: "{done} of {runs}"
  failed: string;           // the series failed: "The series failed: {message}"
  engineFailed: string;     // the engine failed once it had answered
  engineNotLoaded: string;  // the engine failed before its first answer
}

// sharingTexts(), parsed from JSON: the words of sharing an answer.
export interface SharingTexts {
  share: string; copy: string;                    // the controls: "Share", "Copy results"
  linkCopied: string; resultsCopied: string;      // what is told once copied
  linkRefused: string; resultsRefused: string;    // the one line where the clipboard is refused
  linkField: string; resultsField: string;        // the label of the field that then holds the link or the results
}

// ---- The Game tool: a game's log against the exact odds

// A game link's query: "log=air?cv=0;ended=AX1,DC~bomb?destroyed=5,1", its
// events apart by "~" and an event's pairs by ";", then the page's own
// "&figure=my_aircraft.outcome", the figure whose distribution is drawn.
export type GameQuery = string;

// A figure of a game's luck told for people: "my_aircraft.destroyed", and its
// sentence: "Your aircraft: 3 destroyed where 1.8 were expected; games like
// yours went worse for you 19 % of the time"; worse: that chance.
export interface LuckFigure { figure: string; text: string; worse: number; }

// The distribution of a figure over the game's events, the game's own value marked.
export interface LuckChart {
  figure: string;     // "my_aircraft.outcome"
  caption: string;    // "Your aircraft: outcomes"
  sentence: string;   // the figure's sentence, as in LuckFigure
  axis: string;       // the values' caption: "Outcomes, over the 3 air combats"
  actual: number;     // the game's own value
  legend: Array<{ key: 'worse' | 'yours' | 'better'; label: string }>;
  chanceTicks: Chance[];  // from 0 to top
  top: number;            // the axis' highest chance: at least every value's p
  ticks: Array<{ k: number; text: string }>;  // the values labelled under the axis
  // k from the first value charted up: all but a millionth of the chance either side, and the game's own.
  values: Array<{ k: number; p: number; atMost: number; atLeast: number; actual: boolean;
                  side: 'worse' | 'yours' | 'better';  // the game's own, or one that went worse or better for the player
                  label: string }>;  // "3 destroyed: 12.0 % of games like yours (your game)"
}

// One event of the game in words, with its own chance of going worse for each
// aircraft's outcome (a raid's for its total, or without the repair cost its points).
export interface LuckEvent {
  number: number;  // from 1
  line: string;    // as a log's line
  text: string;    // "Air combat at CV +2, fighter vs. fighter; your aircraft, the inactive side's: ..."
  chances: Array<{ figure: string; worse: number; text: string }>;  // "Your aircraft: worse for you in 19 % of such combats"
  remove: string;  // the label of its control that removes it: "Remove event 3"
}

// luck(tool, query), parsed from JSON.
export interface GameView {
  query: GameQuery;   // the game's link as the page writes it: "" for a game of no events
  alert: string[];    // a bad log or figure in the command line's words ('event 3: cv: ...'); [] for none
  title: string;      // the share sheet's line: "Quellstone Simulator: your game of 4 events"
  file: string;       // the log as "Save the log" writes it: a line per event, every setting written
  // null for a game of no events yet (or a bad link)
  luck: { json: string;  // exactly what `quellstone-sim luck --json` prints for the log, without its last line feed
          figures: { heading: string;  // "Your game: 4 events"
                     families: Array<{ heading: string; figures: LuckFigure[] }> };  // "Over the 2 air combats:"
          chart: LuckChart;  // the link's figure, or the first that tells an event's own luck
          events: { heading: string; events: LuckEvent[] } } | null;
}

// addToGame, removeFromGame and openLog, parsed from JSON: the game's link with
// the change made, or null and the problem in the command line's words.
export interface GameChange { query: GameQuery | null; alert: string[]; event: number | null; }

// A field of the "Add to my game" form: a choice of values, or values in
// parts, which a log's line takes joined by commas ("AX1,DC", "5,1").
export interface AddField {
  name: string;    // as a log's line names it: "mine", "ended", "destroyed"
  legend: string;
  kind: 'choice' | 'parts';
  choices?: Array<{ value: string; label: string }>;
  default?: string;
  parts?: Array<{ label: string; default: string;
                  choices?: Array<{ value: string; label: string }>;  // or a whole number in the range
                  range?: { lowest: number; highest: number } }>;
}

// gameTexts(), parsed from JSON: the Game tool's words, and the form of "Add to my game" for each simulator.
export interface GameTexts {
  tool: Tool;  // "luck", as quellstone-sim names the command; the game's link is "#luck?" and a GameQuery
  title: string; heading: string; hint: string; empty: string;
  open: string; save: string; fileName: string;  // "Open a log…", "Save the log", the saved file's name
  chartHeading: string; chartHint: string;
  add: { button: string; heading: string; hint: string; submit: string; cancel: string;
         forms: Record<Tool, { fields: AddField[] }> };
}

// A series played in slices that continue one generator: however it is sliced,
// it ends with the same figures as one whole series with that seed.
export interface Series {
  advance(maxRuns: number): number;  // plays up to maxRuns more runs; returns the runs done so far
  runsDone(): number;
  runs(): number;
  done(): boolean;
  resultJson(): string;  // once done: exactly what `quellstone-sim TOOL --json --exact` prints, without its final line feed; "" before
  resultView(): string;  // once done: AirView or BombView as JSON; "null" before
  resultCopy(): string;  // once done: exactly the windows' "Copy results" text for the same settings and seed; "" before
  delete(): void;        // frees the engine's side of it
}

// The page's questions, in the order questions() names them: each is asked of
// a tool and a link's query (openLog of a file's text), and answers with
// JSON's text, which the page's worker hands on as it is.
export interface Questions {
  readSettings(tool: string, query: Query): string;     // ReadSettings, for any tool the link names
  oddsChart(tool: Tool, query: Query): string;          // OddsChart, or null
  distributionChart(tool: Tool, query: Query): string;  // DistributionChart, or null
  shownRun(tool: Tool, query: Query): string;           // ShownRun, or null
  whatIf(tool: Tool, query: Query): string;             // WhatIf
  oddsCard(tool: Tool, query: Query): string;           // OddsCard
  versus(tool: Tool, query: Query): string;             // Versus, or null
  // One string: the settings' situation in one line, for a share sheet:
  // "Quellstone Simulator: air combat at CV -1, bomber vs. fighter"; for a query
  // that pins a setup A, both: "... at CV -1, bomber vs. fighter (A) against ... (B)"
  shareTitle(tool: Tool, query: Query): string;
  // One number: the seed that a series of the query plays from, its own seed where it
  // holds a valid one, else the time-of-day seed that quellstone-sim takes without --seed.
  seriesSeed(tool: Tool, query: Query): string;
  luck(tool: Tool, query: GameQuery): string;            // GameView; tool: GameTexts' tool
  // GameChange: the event of a simulator's settings ("cv=0&runs=10000&..."), whose
  // side is the player's and what happened ("&mine=active&ended=AX1,DC"), added to
  // the game's log ("&log=..."); tool: the simulator.
  addToGame(tool: Tool, query: Query): string;
  removeFromGame(tool: Tool, query: GameQuery): string;  // GameChange: the game without its "&event=N"
  openLog(tool: Tool, text: string): string;             // GameChange: the game of a log file's text, as quellstone-sim luck reads it
}

// Hears how far a search has come, from 0 to 1, never falling.
export type Progress = (fractionDone: number) => void;

// The page's searches, in the order searches() names them: each is asked as a
// question is, with a Progress (or undefined); the page cancels one by ending the worker.
export interface Searches {
  bestSplit(tool: Tool, query: Query, progress: Progress): string;  // BestSplit, or null
}

export interface QuellstoneModule extends Questions, Searches {
  questions(): string;                  // JSON: the names of the members of Questions, in its order
  searches(): string;                   // JSON: the names of the members of Searches, in its order
  bestSplitTexts(): string;             // BestSplitTexts as JSON
  tools(): string;                      // JSON: the tools, in quellstone-sim's order of its commands
  describeSettings(tool: Tool): string;  // SettingsForm as JSON
  progressTexts(): string;              // ProgressTexts as JSON
  sharingTexts(): string;               // SharingTexts as JSON
  comparingTexts(): string;             // ComparingTexts as JSON
  gameTexts(): string;                  // GameTexts as JSON
  // The settings from the query (a bad value takes its default, as readSettings
  // reports); the seed is the one given (0 .. 4294967295), whatever the query holds.
  Series: new (tool: Tool, query: Query, seed: number) => Series;
}

// The ES module's default export (Emscripten's MODULARIZE + EXPORT_ES6).
// Under Node, pass the .wasm bytes in: { wasmBinary }.
export default function createQuellstone(options?: { wasmBinary?: ArrayBuffer | Uint8Array }): Promise<QuellstoneModule>;
