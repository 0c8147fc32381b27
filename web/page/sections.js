// The sections that show the engine's answers (the result, the run, the
// charts, what-if, the odds card, the comparison) come on display and go
// here, and nowhere else: a section on display carries, for tools and tests,
// quellstone-sim's JSON of what it shows in data-json; a hidden one carries none.

// json: the JSON's text, or null for a section that shows nothing quellstone-sim tells as JSON.
export function showSection(section, json = null) {
  if (json === null) delete section.dataset.json;
  else section.dataset.json = json;
  section.hidden = false;
}

export function hideSection(section) {
  section.hidden = true;
  delete section.dataset.json;
}
