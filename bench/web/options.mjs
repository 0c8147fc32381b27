// What the page's benchmarks share in reading their command line: each
// option's usage in the messages, counts within a range (such as the
// repetitions), and the machine's load average to print beside the figures.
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
// ("--site DIR"); a bad option ends the script.
export function readOptions(script, options, args) {
  const fail = failing(script);
  const allowed = `allowed options: ${Object.values(options).map(({ usage }) => usage).join(', ')}`;
  try {
    return { values: parseArgs({ args, options, strict: true, allowPositionals: false }).values, fail };
  } catch (error) {
    return fail(`${error.message.split('\n')[0]}; ${allowed}`);
  }
}

// The option's value read as a whole number from 1 to most; any other ends the script.
export function readCount(fail, name, text, most) {
  const count = /^[0-9]+$/.test(text) ? Number(text) : NaN;
  if (!(count >= 1 && count <= most)) {
    fail(`--${name}: "${text}" is not allowed; allowed values: whole numbers from 1 to ${most}`);
  }
  return count;
}

// readOptions, and --repetitions read as a count from 1 to mostRepetitions.
export function readRepeatedOptions(script, options, args, mostRepetitions) {
  const { values, fail } = readOptions(script, options, args);
  return { values, repetitions: readCount(fail, 'repetitions', values.repetitions, mostRepetitions), fail };
}

export const loadAverage = () => loadavg().map((load) => load.toFixed(2)).join(' ');
