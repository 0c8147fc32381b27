// What the page's benchmarks share in reading their command line: each
// option's usage in the messages, a count of repetitions within a range, and
// the machine's load average to print beside the figures.
import { loadavg } from 'node:os';
import { parseArgs } from 'node:util';

// Ends the script with exit code 2 and one line on stderr, named after it.
export function failing(script) {
  return (message) => {
    console.error(`${script}: ${message}`);
    process.exit(2);
  };
}

// The values of options given as parseArgs takes them, each with its usage
// ("--site DIR"), and --repetitions read as a whole number from 1 to
// mostRepetitions; a bad option or count ends the script.
export function readRepeatedOptions(script, options, args, mostRepetitions) {
  const fail = failing(script);
  const allowed = `allowed options: ${Object.values(options).map(({ usage }) => usage).join(', ')}`;
  let values;
  try {
    ({ values } = parseArgs({ args, options, strict: true, allowPositionals: false }));
  } catch (error) {
    fail(`${error.message.split('\n')[0]}; ${allowed}`);
  }
  const repetitions = /^[0-9]+$/.test(values.repetitions) ? Number(values.repetitions) : NaN;
  if (!(repetitions >= 1 && repetitions <= mostRepetitions)) {
    fail(`--repetitions: "${values.repetitions}" is not allowed; allowed values: whole numbers from 1 to ${mostRepetitions}`);
  }
  return { values, repetitions, fail };
}

export const loadAverage = () => loadavg().map((load) => load.toFixed(2)).join(' ');
