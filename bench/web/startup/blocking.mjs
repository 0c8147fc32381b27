// Lighthouse's total blocking time, task by task. Lighthouse works it out from
// a simulation of the page's load on the mobile profile: each main-thread task
// of the real load, lengthened for the slower CPU and placed on the simulated
// timeline, blocks for what it lasts beyond 50 ms between the simulated first
// contentful paint and the page's becoming interactive. This asks the same
// simulation (the figure blends an optimistic and a pessimistic estimate) for
// each task's share, so that the benchmark shows what the blocking time is
// made of.
import { Audit } from 'lighthouse/core/audits/audit.js';
import { LanternFirstContentfulPaint } from 'lighthouse/core/computed/metrics/lantern-first-contentful-paint.js';
import { LanternInteractive } from 'lighthouse/core/computed/metrics/lantern-interactive.js';
import { LanternTotalBlockingTime } from 'lighthouse/core/computed/metrics/lantern-total-blocking-time.js';
import * as Lantern from 'lighthouse/core/lib/lantern/lantern.js';

// Each estimate by its result's name, with its weight in the blend.
const { coefficients } = Lantern.Metrics.TotalBlockingTime;
const ESTIMATES = { optimisticEstimate: coefficients.optimistic, pessimisticEstimate: coefficients.pessimistic };
// Trace events that only wrap a task's real work.
const WRAPPERS = /RunTask|ThreadController|Checkpoint|RunMicrotasks|v8\.callFunction|FunctionCall|AsyncTask|Receive mojo/;
const WORK_NAMES = 3;

// The blocking tasks of one Lighthouse run ({ artifacts, lhr }), longest share
// first: { observedAtMs, observedMs, simulatedMs, blockingMs, work }.
export async function blockingTasks({ artifacts, lhr }) {
  const context = { settings: lhr.configSettings, computedCache: new Map() };
  const data = Audit.makeMetricComputationDataInput(artifacts, context);
  const [tbt, fcp, interactive] = await Promise.all([LanternTotalBlockingTime, LanternFirstContentfulPaint, LanternInteractive]
    .map((metric) => metric.request(data, context)));
  const navigationStart = artifacts.Trace.traceEvents.find((event) => event.name === 'navigationStart')?.ts ?? 0;
  const byNode = new Map();
  for (const [estimate, weight] of Object.entries(ESTIMATES)) {
    const [from, to] = [fcp[estimate].timeInMs, interactive[estimate].timeInMs];
    for (const [node, timing] of tbt[estimate].nodeTimings) {
      if (node.type !== 'cpu') continue;
      const blocking = Lantern.Metrics.TBTUtils.calculateTbtImpactForEvent(
        { start: timing.startTime, end: timing.endTime, duration: timing.duration }, from, to) * weight;
      const task = byNode.get(node.id) ?? {
        observedAtMs: (node.event.ts - navigationStart) / 1000, observedMs: node.event.dur / 1000,
        simulatedMs: timing.duration, blockingMs: 0, work: workOf(node),
      };
      task.blockingMs += blocking;
      byNode.set(node.id, task);
    }
  }
  return [...byNode.values()].filter((task) => task.blockingMs > 0).sort((a, b) => b.blockingMs - a.blockingMs);
}

// The names of the trace events a task spent the most time in.
function workOf(node) {
  const spent = new Map();
  for (const event of node.childEvents) {
    if (!WRAPPERS.test(event.name)) spent.set(event.name, (spent.get(event.name) ?? 0) + (event.dur ?? 0));
  }
  return [...spent].sort((a, b) => b[1] - a[1]).slice(0, WORK_NAMES).map(([name]) => name);
}
