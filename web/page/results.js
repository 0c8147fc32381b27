// A finished series as tables with headers. Every figure and text comes from
// the engine's view of the result; this only lays them out.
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

export function renderResult(container, view) {
  container.replaceChildren(...(view.tool === 'air' ? airTables(view) : [bombTable(view)]));
}

function airTables(view) {
  return [['active', 'Active side'], ['inactive', 'Inactive side']].map(([side, caption]) => {
    const table = element('table', { class: 'figures air' });
    table.append(element('caption', {}, `${caption}'s aircraft`));
    table.appendChild(element('thead')).append(row([
      th('Result', { scope: 'col' }), th('Count', { scope: 'col' }), th('Share', { scope: 'col' }),
      th('±95 %', { scope: 'col' }), th('Exact', { scope: 'col' }),
    ]));
    const body = table.appendChild(element('tbody'));
    for (const line of view.rows) {
      const figures = line[side];
      body.append(row([
        th(line.outcome, { scope: 'row' }), td(String(figures.count)), td(figures.share.sampled),
        td(figures.share.margin), td(figures.share.exact),
      ]));
    }
    return table;
  });
}

const BOMB_FIGURES = [['points', 'Points'], ['factories', 'Factories'], ['total', 'Total']];

function bombTable(view) {
  const table = element('table', { class: 'figures bomb' });
  table.append(element('caption', {}, 'Destroyed, mean per run'));
  const head = table.appendChild(element('thead'));
  head.append(row([
    th('Row', { scope: 'col', rowspan: '2' }),
    th('SF', { scope: 'col', rowspan: '2', class: 'setting' }),
    th('Fac', { scope: 'col', rowspan: '2', class: 'setting' }),
    th('Intercepted', { scope: 'col', rowspan: '2', class: 'setting' }),
    ...BOMB_FIGURES.map(([, title]) => th(title, { scope: 'colgroup', colspan: '2' })),
  ]));
  head.append(row(BOMB_FIGURES.flatMap(() => [th('Mean ±95 %', { scope: 'col' }), th('Exact', { scope: 'col' })])));
  const body = table.appendChild(element('tbody'));
  for (const line of view.rows) {
    const isTotal = line.row === null;
    const cells = row([
      th(isTotal ? 'Total' : String(line.row), { scope: 'row' }),
      td(line.SF === null ? '' : String(line.SF), { class: 'setting' }),
      td(line.Fac === null ? '' : String(line.Fac), { class: 'setting' }),
      td(line.Intercepted === null ? '' : (line.Intercepted ? 'yes' : 'no'), { class: 'setting' }),
      ...BOMB_FIGURES.flatMap(([key]) => figureCells(line[key])),
    ]);
    if (isTotal) cells.classList.add('total');
    body.append(cells);
  }
  return table;
}

function figureCells(figure) {
  if (figure === null) return [td('-'), td('-')];
  const mean = td(figure.sampled);
  mean.append(' ', element('span', { class: 'margin' }, figure.margin));
  return [mean, td(figure.exact)];
}
