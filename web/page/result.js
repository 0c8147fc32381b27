// The result section: a finished series as tables with headers, and the runs
// of it that the result offers to show: for the air combat each outcome's
// first run, by a link in its row; for the bombardment any run, by its number.
// Every figure, title and word comes from the engine's view of the result;
// this only lays them out. Its data-json is the series as quellstone-sim's JSON.
import { $, escaped, fromMarkup, markup } from './dom.js';
import { figuresTable, row, td, th } from './figures-table.js';
import { setInvalid } from './forms.js';
import { hideSection, showSection } from './sections.js';
import { offerCopy } from './share.js';
import { filledIn, PROGRESS } from './status.js';

// json: quellstone-sim's JSON of the series; view: the engine's view of it, parsed;
// copy: the windows' copy text of it; runHref(show): the address that shows its run of the engine's word.
export function showResult(json, view, { copy, runHref }) {
  $('result-summary').textContent = filledIn(PROGRESS.summary, view);
  // A view with sides is the air combat's, one table per side; else the bombardment's rows.
  const air = Boolean(view.sides);
  $('result-hint').textContent = view.hint;
  $('result-tables').replaceChildren(fromMarkup(air ? airTables(view, runHref) : bombTable(view)));
  $('result-runs').replaceChildren(fromMarkup(air ? '' : runChoice(view)));
  showSection($('result'), json);
  offerCopy(copy);
}

export function clearResult() {
  hideSection($('result'));
  for (const part of ['result-runs', 'result-tables']) $(part).replaceChildren();
  for (const part of ['result-summary', 'result-hint']) $(part).textContent = '';
  offerCopy(null);
}

// The run number's field marked, with the engine's words on what is wrong with it, or unmarked for null.
export function showRunNumberProblem(message) {
  const field = $('run-number');
  if (!field) return;
  setInvalid(field, message !== null);
  $('run-number-problem').textContent = message ?? '';
}

// The outcome's name, a link to the first run of the series that ended so where one did.
function outcomeCell(outcome, run, runHref) {
  const name = run ? markup('a', { href: runHref(run.show), 'aria-label': run.label, 'data-show': run.show }, escaped(outcome)) : escaped(outcome);
  return markup('th', { scope: 'row' }, name);
}

function airTables(view, runHref) {
  const { titles } = view;
  return view.sides.map(({ key, caption }) => {
    const head = row([
      th(titles.outcome, { scope: 'col' }), th(titles.count, { scope: 'col' }), th(titles.share, { scope: 'col' }),
      th(titles.margin, { scope: 'col' }), th(titles.exact, { scope: 'col' }),
    ]);
    const lines = view.rows.map((line) => {
      const figures = line[key];
      return row([
        outcomeCell(line.outcome, figures.run, runHref), td(String(figures.count)), td(figures.share.sampled),
        td(figures.share.margin), td(figures.share.exact),
      ]);
    });
    return figuresTable('air', caption, head, lines);
  }).join('');
}

function bombTable(view) {
  const { titles } = view;
  // The row's title, then its target's settings, which a phone leaves out.
  const [rowTitle, ...settingTitles] = view.targetTitles;
  const head = row([
    th(rowTitle, { scope: 'col', rowspan: '2' }),
    ...settingTitles.map((title) => th(title, { scope: 'col', rowspan: '2', class: 'setting' })),
    ...view.figures.map(({ title }) => th(title, { scope: 'colgroup', colspan: '2' })),
  ]) + row(view.figures.flatMap(() => [th(titles.mean, { scope: 'col' }), th(titles.exact, { scope: 'col' })]));
  const lines = view.rows.map((line) => {
    const [rowCell, ...settingCells] = line.target;
    return row([
      th(rowCell, { scope: 'row' }),
      ...settingCells.map((text) => td(text, { class: 'setting' })),
      ...view.figures.flatMap(({ key }) => figureCells(line[key])),
    ], line.row === null ? { class: 'total' } : {});
  });
  return figuresTable('bomb', view.caption, head, lines);
}

// A field for any run's number and its button: the page's run choice (see app.js).
function runChoice({ runChoice: words, runs }) {
  const field = markup('input', {
    id: 'run-number', name: 'run', type: 'number', min: 1, max: runs, step: 1, inputmode: 'numeric', autocomplete: 'off',
    'aria-describedby': 'run-number-hint run-number-problem',
  });
  return markup('form', { id: 'run-choice', class: 'run-choice field', novalidate: '' },
    markup('label', { for: 'run-number' }, escaped(words.label))
    + markup('div', { class: 'run-choice-line' }, field + markup('button', { type: 'submit' }, escaped(words.button)))
    + markup('p', { id: 'run-number-hint', class: 'hint' }, escaped(words.hint))
    + markup('p', { id: 'run-number-problem', class: 'problem' }));
}

// A mean with its margin beside it, then the exact mean; a figure not shown has no margin.
function figureCells(figure) {
  const margin = figure.margin === '' ? '' : ` ${markup('span', { class: 'margin' }, escaped(figure.margin))}`;
  return [markup('td', {}, escaped(figure.sampled) + margin), td(figure.exact)];
}
