// The settings of one simulator as labelled form controls, built from the
// engine's description of its settings, so that names, captions, allowed
// values and defaults have one source.
import { element } from './dom.js';

// Not settings of a window: the seed has its own field, a sweep is the chart.
const NOT_IN_FORM = new Set(['seed', 'sweep']);

// The ten target rows, laid out as the bombardment window's columns.
const ROW_COLUMNS = [
  { param: 'sf', kind: 'number', title: 'Factors' },
  { param: 'intercepted', kind: 'check', title: 'Intercepted' },
  { param: 'fac', kind: 'number', title: '# of factories' },
];
const ROW_COUNT = 10;

export function buildForm(form, tool, infos) {
  const fields = [];
  const rowInfos = infos.filter((info) => ROW_COLUMNS.some((column) => column.param === info.name));
  if (rowInfos.length > 0) fields.push(rowListField(form, tool, rowInfos));
  for (const info of infos) {
    if (NOT_IN_FORM.has(info.name) || rowInfos.includes(info)) continue;
    fields.push(info.choices.length === 0 ? numberField(form, tool, info) : choiceField(form, tool, info));
  }
  const order = infos.map((info) => info.name).filter((name) => !NOT_IN_FORM.has(name));
  const byName = new Map();
  for (const field of fields) for (const name of field.names) byName.set(name, field);
  return {
    // [name, value words] for every setting, in the command line's order.
    entries: () => order.map((name) => [name, byName.get(name).value(name)]),
    fill(settings) {
      for (const name of order) if (name in settings) byName.get(name).set(name, settings[name]);
    },
    markInvalid(params) {
      for (const name of order) byName.get(name).invalid(name, params.includes(name));
    },
  };
}

function labelOf(info) {
  const text = info.label || info.meaning;
  return text.charAt(0).toUpperCase() + text.slice(1);
}

function setInvalid(control, invalid) {
  if (invalid) control.setAttribute('aria-invalid', 'true');
  else control.removeAttribute('aria-invalid');
}

function isOnOff(info) {
  return info.choices.length === 2 && info.choices.includes('on') && info.choices.includes('off');
}

function choiceField(form, tool, info) {
  const id = `${tool}-${info.name}`;
  const box = element('div', { class: isOnOff(info) ? 'field check' : 'field' });
  let control;
  if (isOnOff(info)) {
    control = element('input', { id, name: info.name, type: 'checkbox' });
    box.append(control, element('label', { for: id }, labelOf(info)));
  } else {
    control = element('select', { id, name: info.name });
    for (const choice of info.choices) control.append(element('option', { value: choice }, choice));
    box.append(element('label', { for: id }, labelOf(info)), control);
  }
  form.append(box);
  const onOff = isOnOff(info);
  return {
    names: [info.name],
    value: () => (onOff ? (control.checked ? 'on' : 'off') : control.value),
    set: (name, value) => {
      if (onOff) control.checked = value === 'on';
      else control.value = value;
    },
    invalid: (name, invalid) => setInvalid(control, invalid),
  };
}

function numberField(form, tool, info) {
  const id = `${tool}-${info.name}`;
  const box = element('div', { class: 'field' });
  const control = element('input', {
    id, name: info.name, type: 'number', step: '1', autocomplete: 'off', 'aria-describedby': `${id}-hint`,
  });
  box.append(element('label', { for: id }, labelOf(info)), control,
    element('p', { id: `${id}-hint`, class: 'hint' }, `Allowed: ${info.allowed}.`));
  form.append(box);
  return {
    names: [info.name],
    value: () => control.value.trim(),
    set: (name, value) => { control.value = value; },
    invalid: (name, invalid) => setInvalid(control, invalid),
  };
}

// sf, intercepted and fac as one table: a line per target row.
function rowListField(form, tool, rowInfos) {
  const columns = ROW_COLUMNS.filter((column) => rowInfos.some((info) => info.name === column.param));
  const table = element('table', { class: 'rows' });
  table.append(element('caption', {}, 'Target rows'));
  const head = element('tr');
  head.append(element('th', { scope: 'col' }, 'Row'));
  for (const column of columns) {
    const info = rowInfos.find((candidate) => candidate.name === column.param);
    head.append(element('th', { scope: 'col', id: `${tool}-${column.param}-head`, title: labelOf(info) }, column.title));
  }
  table.appendChild(element('thead')).append(head);
  const body = table.appendChild(element('tbody'));
  const controls = Object.fromEntries(columns.map((column) => [column.param, []]));
  for (let row = 1; row <= ROW_COUNT; row += 1) {
    const line = body.appendChild(element('tr'));
    line.append(element('th', { scope: 'row', id: `${tool}-row-${row}` }, String(row)));
    for (const column of columns) {
      const control = element('input', {
        name: `${column.param}-${row}`,
        'aria-labelledby': `${tool}-${column.param}-head ${tool}-row-${row}`,
        ...(column.kind === 'check' ? { type: 'checkbox' } : { type: 'number', step: '1', autocomplete: 'off' }),
      });
      controls[column.param].push(control);
      line.appendChild(element('td')).append(control);
    }
  }
  form.append(table);
  const kindOf = (name) => columns.find((column) => column.param === name).kind;
  return {
    names: columns.map((column) => column.param),
    value: (name) => controls[name]
      .map((control) => (kindOf(name) === 'check' ? (control.checked ? '1' : '0') : control.value.trim()))
      .join(','),
    set: (name, value) => {
      const values = value.split(',');
      controls[name].forEach((control, index) => {
        if (kindOf(name) === 'check') control.checked = values[index] === '1';
        else control.value = values[index] ?? '';
      });
    },
    invalid: (name, invalid) => controls[name].forEach((control) => setInvalid(control, invalid)),
  };
}
