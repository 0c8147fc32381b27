// The settings of one simulator as labelled form controls, built from the
// engine's description of its settings, so that names, captions, groups,
// value words, allowed values and defaults have one source. The form is
// written as markup and parsed in one go; its fields then find their controls
// by name.
import { escaped, fromMarkup, markup } from './dom.js';

export function buildForm(form, tool, description) {
  const infos = new Map(description.settings.map((info) => [info.name, info]));
  const parts = description.groups.map((group) => {
    const members = group.settings.map((name) => infos.get(name));
    if (group.rows) return rowListMarkup(tool, group, members);
    return markup('fieldset', { class: group.seed ? 'group series' : 'group' },
      markup('legend', {}, escaped(group.legend)) + members.map((info) => settingMarkup(tool, info)).join(''));
  });
  const ungrouped = description.settings.filter((info) => info.group === null);
  form.append(fromMarkup(parts.join('') + ungrouped.map((info) => settingMarkup(tool, info)).join('')));

  const fields = description.groups.filter((group) => group.rows)
    .map((group) => rowListField(form, group, group.settings.map((name) => infos.get(name))));
  for (const info of description.settings) {
    if (!fields.some((field) => field.names.includes(info.name))) fields.push(settingField(form, info));
  }
  const order = description.settings.map((info) => info.name);
  const byName = new Map();
  for (const field of fields) for (const name of field.names) byName.set(name, field);
  const built = {
    // Where the seed and the run button belong among the settings, or null.
    seriesSlot: form.querySelector('fieldset.series'),
    // [name, value words] for every setting, in the command line's order.
    entries: () => order.map((name) => [name, byName.get(name).value(name)]),
    fill(settings) {
      for (const name of order) if (name in settings) byName.get(name).set(name, settings[name]);
    },
    markInvalid(params) {
      for (const name of order) byName.get(name).invalid(name, params.includes(name));
    },
  };
  // The form starts from the defaults; a link's settings then change only the
  // controls they differ in, in the frame that shows its result.
  built.fill(Object.fromEntries(description.settings.map((info) => [info.name, info.default])));
  return built;
}

function labelOf(info) {
  const text = info.label || info.meaning;
  return text.charAt(0).toUpperCase() + text.slice(1);
}

// A control is written only when its value differs, so that a link's reading
// leaves the browser only the controls it changes to restyle and lay out.
// value: a check box's checked state, any other control's value.
function setControl(control, value) {
  const property = control.type === 'checkbox' ? 'checked' : 'value';
  if (control[property] !== value) control[property] = value;
}

// Marks a control whose value is not allowed, for screen readers and the styles.
export function setInvalid(control, invalid) {
  if (invalid) control.setAttribute('aria-invalid', 'true');
  else control.removeAttribute('aria-invalid');
}

// A check box stands for the second of two value words, its absence for the first.
const checkedWord = (info, checked) => info.choices[checked ? 1 : 0];

function settingMarkup(tool, info) {
  const id = `${tool}-${info.name}`;
  const label = markup('label', { for: id }, escaped(labelOf(info)));
  if (info.kind === 'switch') {
    return markup('div', { class: 'field check' }, markup('input', { id, name: info.name, type: 'checkbox' }) + label);
  }
  if (info.kind === 'choice') {
    const choices = info.choices.map((choice) => markup('option', { value: choice }, escaped(choice)));
    return markup('div', { class: 'field' }, label + markup('select', { id, name: info.name }, choices.join('')));
  }
  const control = markup('input', {
    id, name: info.name, type: 'number', step: '1', autocomplete: 'off', 'aria-describedby': `${id}-hint`,
  });
  const hint = markup('p', { id: `${id}-hint`, class: 'hint' }, escaped(info.hint));
  return markup('div', { class: 'field' }, label + control + hint);
}

function settingField(form, info) {
  const control = form.elements.namedItem(info.name);
  const checkBox = info.kind === 'switch';
  return {
    names: [info.name],
    value: () => (checkBox ? checkedWord(info, control.checked) : control.value.trim()),
    set: (name, value) => setControl(control, checkBox ? value === checkedWord(info, true) : value),
    invalid: (name, invalid) => setInvalid(control, invalid),
  };
}

// The list settings as one table, a line per target row and a column per setting.
function rowListMarkup(tool, group, members) {
  const { rows } = group;
  const infos = new Map(members.map((info) => [info.name, info]));
  const heads = rows.columns.map(({ name, title }) => markup('th', {
    scope: 'col', id: `${tool}-${name}-head`, title: labelOf(infos.get(name)),
  }, escaped(title)));
  const lines = [];
  for (let row = 1; row <= rows.count; row += 1) {
    const cells = rows.columns.map(({ name }) => markup('td', {}, markup('input', {
      name: `${name}-${row}`,
      'aria-labelledby': `${tool}-${name}-head ${tool}-row-${row}`,
      ...(infos.get(name).kind === 'switches' ? { type: 'checkbox' } : { type: 'number', step: '1', autocomplete: 'off' }),
    })));
    lines.push(markup('tr', {}, markup('th', { scope: 'row', id: `${tool}-row-${row}` }, String(row)) + cells.join('')));
  }
  return markup('table', { class: 'rows' }, markup('caption', {}, escaped(group.legend))
    + markup('thead', {}, markup('tr', {}, markup('th', { scope: 'col' }, escaped(rows.title)) + heads.join('')))
    + markup('tbody', {}, lines.join('')));
}

function rowListField(form, group, members) {
  const { rows } = group;
  const infos = new Map(members.map((info) => [info.name, info]));
  const controls = Object.fromEntries(rows.columns.map(({ name }) => [name,
    Array.from({ length: rows.count }, (unused, index) => form.elements.namedItem(`${name}-${index + 1}`))]));
  const isSwitch = (name) => infos.get(name).kind === 'switches';
  return {
    names: rows.columns.map(({ name }) => name),
    value: (name) => controls[name]
      .map((control) => (isSwitch(name) ? checkedWord(infos.get(name), control.checked) : control.value.trim()))
      .join(','),
    set: (name, value) => {
      const values = value.split(',');
      controls[name].forEach((control, index) => {
        const word = values[index] ?? '';
        setControl(control, isSwitch(name) ? word === checkedWord(infos.get(name), true) : word);
      });
    },
    invalid: (name, invalid) => controls[name].forEach((control) => setInvalid(control, invalid)),
  };
}
