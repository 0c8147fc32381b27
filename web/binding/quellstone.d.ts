// The engine as the page sees it: the module that Emscripten builds from
// quellstone_binding.cpp. Every figure and every text about a result comes
// from here; the page only lays them out.

export type Tool = 'air' | 'bomb';

// A fragment's query, such as "cv=-1&runs=10000&bounce=on&seed=4711": the
// command line's flag names without their dashes, and its value words.
export type Query = string;

export interface Problem {
  param: string;    // "cv"
  value: string;    // what the link held
  message: string;  // 'cv: "12" is not allowed; allowed values: whole numbers from -9 to 8'
}

// readSettings(tool, query), parsed from JSON.
export interface ReadSettings {
  settings: Record<string, string>;  // every setting, in the command line's order, as value words
  seed: number | null;               // the link's seed, if it held a valid one
  query: Query;                      // the canonical query of the settings and seed
  problems: Problem[];               // each bad or unknown parameter; it took its default
}

// describeSettings(tool), parsed from JSON: every setting, in the command line's order.
export interface SettingInfo {
  name: string;          // "cv", "runs", "sf", ...
  label: string;         // the windows' caption of the setting where it has one
  meaning: string;       // as quellstone-sim's help gives it
  allowed: string;       // as quellstone-sim's help and messages give it
  default: string;       // value words: "-1", "on", "1,2,4,7,10,14,19,25,25,0"
  choices: string[];     // the value words of a choice setting, else empty
}

// One sampled figure with its 95 % margin and the exact value, as texts:
// air combat shares { "16.4 %", "±0.73 %", "16.654 %" } (the checksum has ""
// for margin and exact); bombardment means { "3.0", "±0.012", "3.2" }.
export interface Figure { sampled: string; margin: string; exact: string; }

// Series.resultView(), parsed from JSON.
export interface AirView {
  tool: 'air'; runs: number; seed: number;
  rows: Array<{ outcome: string;  // "Destroyed - pilot killed", ..., "Checksum"
                active: { count: number; share: Figure };
                inactive: { count: number; share: Figure } }>;
}
export interface BombView {
  tool: 'bomb'; runs: number; seed: number; repairCost: boolean;
  // rows 1 to 10, then the totals (row: null); total is null when the repair cost is off ("-").
  rows: Array<{ row: number | null; SF: number | null; Fac: number | null; Intercepted: number | null;
                points: Figure; factories: Figure; total: Figure | null }>;
}

// airOddsChart(query), parsed from JSON: the exact chance of each outcome per
// side for every combat value from -9 to 8, the other settings as in the query.
export interface ChartPoint {
  cv: number;
  active: { pilotKilled: number; pilotSurvives: number; aborted: number; clearedThrough: number };
  inactive: { pilotKilled: number; pilotSurvives: number; aborted: number; clearedThrough: number };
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
  delete(): void;        // frees the engine's side of it
}

export interface QuellstoneModule {
  readSettings(tool: Tool, query: Query): string;
  describeSettings(tool: Tool): string;
  airOddsChart(query: Query): string;
  freshSeed(): number;  // the time-of-day seed that quellstone-sim takes without --seed
  // The settings from the query (a bad value takes its default, as readSettings
  // reports); the seed is the one given (0 .. 4294967295), whatever the query holds.
  Series: new (tool: Tool, query: Query, seed: number) => Series;
}

// The ES module's default export (Emscripten's MODULARIZE + EXPORT_ES6).
// Under Node, pass the .wasm bytes in: { wasmBinary }.
export default function createQuellstone(options?: { wasmBinary?: ArrayBuffer | Uint8Array }): Promise<QuellstoneModule>;
