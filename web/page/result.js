// The result section: a finished series as tables with headers. Every
// figure, title and word comes from the engine's view of the result; this
// only lays them out. For tools and tests, the section carries the series as
// quellstone-sim's JSON in data-json.
import { $, escaped, fromMarkup, markup } from './dom.js';
import { figuresTable, row, td, th } from './figures-table.js';

export function summaryText(view) {
  return `${view.runs} runs, seed ${view.seed}`;
}

// json: quellstone-sim's JSON of the series; view: the engine's view of it, parsed.
export function showResult(json, view) {
  $('result-summary').textContent = summaryText(view);
  // A view with sides is the air combat's, one table per side; else the bombardment's rows.
  $('result-tables').replaceChildren(fromMarkup(view.sides ? airTables(view) : bombTable(view)));
  $('result').hidden = false;
  $('result').dataset.json = json;
}

export function clearResult() {
  const result = $('result');
  delete result.dataset.json;
  result.hidden = true;
  $('result-tables').replaceChildren();
  $('result-summary').textContent = '';
}

function airTables(view) {
  const { titles } = view;
  return view.sides.map(({ key, caption }) => {
    const head = row([
      th(titles.outcome, { scope: 'col' }), th(titles.count, { scope: 'col' }), th(titles.share, { scope: 'col' }),
      th(titles.margin, { scope: 'col' }), th(titles.exact, { scope: 'col' }),
    ]);
    const lines = view.rows.map((line) => {
      const figures = line[key];
      return row([
        th(line.outcome, { scope: 'row' }), td(String(figures.count)), td(figures.share.sampled),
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

// A mean with its margin beside it, then the exact mean; a figure not shown has no margin.
function figureCells(figure) {
  const margin = figure.margin === '' ? '' : ` ${markup('span', { class: 'margin' }, escaped(figure.margin))}`;
  return [markup('td', {}, escaped(figure.sampled) + margin), td(figure.exact)];
}
