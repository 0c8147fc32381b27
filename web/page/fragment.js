// The address is the state: "#air?cv=-1&runs=10000&...&seed=4711". The tool
// comes before the "?", then the command line's flag names and value words.

export const TOOLS = ['air', 'bomb'];
export const DEFAULT_TOOL = 'air';

export function parseFragment(hash) {
  const text = hash.startsWith('#') ? hash.slice(1) : hash;
  const mark = text.indexOf('?');
  const tool = mark < 0 ? text : text.slice(0, mark);
  const query = mark < 0 ? '' : text.slice(mark + 1);
  if (tool === '') return { tool: DEFAULT_TOOL, query, problem: null };
  if (TOOLS.includes(tool)) return { tool, query, problem: null };
  return { tool: DEFAULT_TOOL, query: '', problem: unknownToolProblem(tool) };
}

export function fragmentOf(tool, query) {
  return `#${tool}?${query}`;
}

// The same words as quellstone-sim's message for an unknown command.
function unknownToolProblem(tool) {
  const shown = tool.length > 40 ? `${tool.slice(0, 40)}…` : tool;
  return {
    param: 'tool',
    value: tool,
    message: `unknown command ${JSON.stringify(shown)}; allowed commands: ${TOOLS.join(', ')}`,
  };
}

export function withoutParam(query, name) {
  return query.split('&').filter((pair) => pair !== '' && pair.split('=')[0] !== name).join('&');
}

export function queryOf(entries) {
  return entries.map(([name, value]) => `${name}=${encodeValue(value)}`).join('&');
}

// Value words and lists stay readable in the address; anything else a field
// may hold is escaped, so that it cannot add a parameter of its own.
function encodeValue(value) {
  return encodeURIComponent(value).replace(/%2C/gi, ',');
}
