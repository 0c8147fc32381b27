// The engine module on the page's own thread, for what answers at once:
// the tools and their settings' descriptions, reading a link's settings, the
// charts' odds and fresh seeds. Series run in the worker (runner.js).
import createQuellstone from './quellstone.mjs';

export async function loadEngine() {
  const module = await createQuellstone();
  return {
    tools: JSON.parse(module.tools()),
    describeSettings: (tool) => JSON.parse(module.describeSettings(tool)),
    readSettings: (tool, query) => JSON.parse(module.readSettings(tool, query)),
    oddsChart: (tool, query) => JSON.parse(module.oddsChart(tool, query)),
    distributionChart: (tool, query) => JSON.parse(module.distributionChart(tool, query)),
    freshSeed: () => module.freshSeed(),
  };
}
