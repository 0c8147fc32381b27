// The settings of one simulator as labelled form controls, built from the
// engine's description of its settings, so that names, captions, groups,
// value words, allowed values and defaults have one source.
import { element } from './dom.js';

export function buildForm(form, tool, description) {
  const infos = new Map(description.settings.map((info) => [info.name, info]));
  const fields = [];
  let seriesSlot = null;
  for (const group of description.groups) {
    const members = group.settings.map((name) => infos.get(name));
    if (group.rows) {
      fields.push(rowListField(form, tool, group, members));
      continue;
    }
    const fieldset = element('fieldset', { class: 'group' });
    fieldset.append(element('legend', {}, group.legend));
    for (const info of members) fields.push(settingField(fieldset, tool, info));
    if (group.seed) {
      fieldset.classList.add('series');
      seriesSlot = fieldset;
    }
    form.append(fieldset);
  }
  for (const info of description.settings) {
    if (info.group === null) fields.push(settingField(form, tool, info));
  }
  const order = description.settings.map((info) => info.name);
  const byName = new Map();
  for (const field of fields) for (const name of field.names) byName.set(name, field);
  return {
    // Where the seed and the run button belong among the settings, or null.
    seriesSlot,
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

// A check box stands for the second of two value words, its absence for the first.
const checkedWord = (info, checked) => info.choices[checked ? 1 : 0];

function settingField(parent, tool, info) {
  if (info.kind === 'switch') return switchField(parent, tool, info);
  if (info.kind === 'choice') return choiceField(parent, tool, info);
  return numberField(parent, tool, info);
}

function switchField(parent, tool, info) {
  const id = `${tool}-${info.name}`;
  const control = element('input', { id, name: info.name, type: 'checkbox' });
  const box = element('div', { class: 'field check' });
  box.append(control, element('label', { for: id }, labelOf(info)));
  parent.append(box);
  return {
    names: [info.name],
    value: () => checkedWord(info, control.checked),
    set: (name, value) => { control.checked = value === checkedWord(info, true); },
    invalid: (name, invalid) => setInvalid(control, invalid),
  };
}

function choiceField(parent, tool, info) {
  const id = `${tool}-${info.name}`;
  const control = element('select', { id, name: info.name });
  for (const choice of info.choices) control.append(element('option', { value: choice }, choice));
  const box = element('div', { class: 'field' });
  box.append(element('label', { for: id }, labelOf(info)), control);
  parent.append(box);
  return {
    names: [info.name],
    value: () => control.value,
    set: (name, value) => { control.value = value; },
    invalid: (name, invalid) => setInvalid(control, invalid),
  };
}

function numberField(parent, tool, info) {
  const id = `${tool}-${info.name}`;
  const box = element('div', { class: 'field' });
  const control = element('input', {
    id, name: info.name, type: 'number', step: '1', autocomplete: 'off', 'aria-describedby': `${id}-hint`,
  });
  box.append(element('label', { for: id }, labelOf(info)), control,
    element('p', { id: `${id}-hint`, class: 'hint' }, `Allowed: ${info.allowed}.`));
  parent.append(box);
  return {
    names: [info.name],
    value: () => control.value.trim(),
    set: (name, value) => { control.value = value; },
    invalid: (name, invalid) => setInvalid(control, invalid),
  };
}

// The list settings as one table, a line per target row and a column per setting.
function rowListField(form, tool, group, members) {
  const { rows } = group;
  const infos = new Map(members.map((info) => [info.name, info]));
  const columns = rows.columns.map((column) => ({ ...column, info: infos.get(column.name) }));
  const table = element('table', { class: 'rows' });
  table.append(element('caption', {}, group.legend));
  const head = element('tr');
  head.append(element('th', { scope: 'col' }, rows.title));
  for (const { name, title, info } of columns) {
    head.append(element('th', { scope: 'col', id: `${tool}-${name}-head`, title: labelOf(info) }, title));
  }
  table.appendChild(element('thead')).append(head);
  const body = table.appendChild(element('tbody'));
  const controls = Object.fromEntries(columns.map(({ name }) => [name, []]));
  for (let row = 1; row <= rows.count; row += 1) {
    const line = body.appendChild(element('tr'));
    line.append(element('th', { scope: 'row', id: `${tool}-row-${row}` }, String(row)));
    for (const { name, info } of columns) {
      const control = element('input', {
        name: `${name}-${row}`,
        'aria-labelledby': `${tool}-${name}-head ${tool}-row-${row}`,
        ...(info.kind === 'switches' ? { type: 'checkbox' } : { type: 'number', step: '1', autocomplete: 'off' }),
      });
      controls[name].push(control);
      line.appendChild(element('td')).append(control);
    }
  }
  form.append(table);
  const isSwitch = (name) => infos.get(name).kind === 'switches';
  return {
    names: columns.map(({ name }) => name),
    value: (name) => controls[name]
      .map((control) => (isSwitch(name) ? checkedWord(infos.get(name), control.checked) : control.value.trim()))
      .join(','),
    set: (name, value) => {
      const values = value.split(',');
      controls[name].forEach((control, index) => {
        if (isSwitch(name)) control.checked = values[index] === checkedWord(infos.get(name), true);
        else control.value = values[index] ?? '';
      });
    },
    invalid: (name, invalid) => controls[name].forEach((control) => setInvalid(control, invalid)),
  };
}
