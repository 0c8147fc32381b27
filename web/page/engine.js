// The engine module on the page's own thread, for what answers at once:
// the settings' descriptions, reading a link's settings, the chart's odds and
// fresh seeds. Series run in the worker (runner.js).
import createQuellstone from './quellstone.mjs';

export async function loadEngine() {
  const module = await createQuellstone();
  return {
    describeSettings: (tool) => JSON.parse(module.describeSettings(tool)),
    readSettings: (tool, query) => JSON.parse(module.readSettings(tool, query)),
    airOddsChart: (query) => JSON.parse(module.airOddsChart(query)),
    freshSeed: () => module.freshSeed(),
  };
}
