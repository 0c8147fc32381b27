// A finished series as tables with headers. Every figure, title and word
// comes from the engine's view of the result; this only lays them out.
import { element } from './dom.js';

function row(cells) {
  const line = element('tr');
  line.append(...cells);
  return line;
}

const th = (text, attributes = {}) => element('th', attributes, text);
const td = (text, attributes = {}) => element('td', attributes, text);

export function summaryText(view) {
  return `${view.runs} runs, seed ${view.seed}`;
}

// A view with sides is the air combat's, one table per side; else the bombardment's rows.
export function renderResult(container, view) {
  container.replaceChildren(...(view.sides ? airTables(view) : [bombTable(view)]));
}

function airTables(view) {
  const { titles } = view;
  return view.sides.map(({ key, caption }) => {
    const table = element('table', { class: 'figures air' });
    table.append(element('caption', {}, caption));
    table.appendChild(element('thead')).append(row([
      th(titles.outcome, { scope: 'col' }), th(titles.count, { scope: 'col' }), th(titles.share, { scope: 'col' }),
      th(titles.margin, { scope: 'col' }), th(titles.exact, { scope: 'col' }),
    ]));
    const body = table.appendChild(element('tbody'));
    for (const line of view.rows) {
      const figures = line[key];
      body.append(row([
        th(line.outcome, { scope: 'row' }), td(String(figures.count)), td(figures.share.sampled),
        td(figures.share.margin), td(figures.share.exact),
      ]));
    }
    return table;
  });
}

function bombTable(view) {
  const { titles } = view;
  const table = element('table', { class: 'figures bomb' });
  table.append(element('caption', {}, view.caption));
  const head = table.appendChild(element('thead'));
  // The row's title, then its target's settings, which a phone leaves out.
  const [rowTitle, ...settingTitles] = view.targetTitles;
  head.append(row([
    th(rowTitle, { scope: 'col', rowspan: '2' }),
    ...settingTitles.map((title) => th(title, { scope: 'col', rowspan: '2', class: 'setting' })),
    ...view.figures.map(({ title }) => th(title, { scope: 'colgroup', colspan: '2' })),
  ]));
  head.append(row(view.figures.flatMap(() => [th(titles.mean, { scope: 'col' }), th(titles.exact, { scope: 'col' })])));
  const body = table.appendChild(element('tbody'));
  for (const line of view.rows) {
    const [rowCell, ...settingCells] = line.target;
    const cells = row([
      th(rowCell, { scope: 'row' }),
      ...settingCells.map((text) => td(text, { class: 'setting' })),
      ...view.figures.flatMap(({ key }) => figureCells(line[key])),
    ]);
    if (line.row === null) cells.classList.add('total');
    body.append(cells);
  }
  return table;
}

// A mean with its margin beside it, then the exact mean; a figure not shown has no margin.
function figureCells(figure) {
  const mean = td(figure.sampled);
  if (figure.margin !== '') mean.append(' ', element('span', { class: 'margin' }, figure.margin));
  return [mean, td(figure.exact)];
}
