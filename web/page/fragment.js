// The address is the state: "#air?cv=-1&runs=10000&...&seed=4711". The tool
// comes before the "?", then the command line's flag names and value words;
// the engine reads both, and names an unknown tool in quellstone-sim's words.

export function parseFragment(hash) {
  const text = hash.startsWith('#') ? hash.slice(1) : hash;
  const mark = text.indexOf('?');
  return { tool: mark < 0 ? text : text.slice(0, mark), query: mark < 0 ? '' : text.slice(mark + 1) };
}

export function fragmentOf(tool, query) {
  return `#${tool}?${query}`;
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
