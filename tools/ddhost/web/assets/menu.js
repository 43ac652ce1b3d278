// The device's menus: a tree of the menus on the left, the entries of the chosen menu on the right
// with their values, marks, and the buttons that edit a value or run a method.

import { get, notice } from './api.js';
import { editVariable, runMethod } from './dialog.js';

const $ = (id) => document.getElementById(id);

export class MenuView {
  constructor({ onWatch, onChanged }) {
    this.onWatch = onWatch;      // the dynamic variables shown now
    this.onChanged = onChanged;  // after an edit or a run
    this.root = 'root_menu';
    this.current = 'root_menu';
  }

  // Shows the tree from `root`; the menu shown stays unless the root changes.
  async open(root) {
    if (root !== this.root) this.current = root;
    this.root = root;
    const tree = $('tree');
    tree.replaceChildren();
    const list = document.createElement('ul');
    tree.append(list);
    await this.addNode(list, root, null, []);
    await this.show(this.current);
  }

  async addNode(list, name, label, path) {
    const item = document.createElement('li');
    const twisty = document.createElement('span');
    twisty.className = 'twisty';
    twisty.textContent = '▸';
    const title = document.createElement('span');
    title.dataset.menu = name;
    title.textContent = label || name;
    item.append(twisty, title);
    list.append(item);
    const children = document.createElement('ul');
    children.hidden = true;
    item.append(children);
    let loaded = false;
    let loading = false;
    const expand = async () => {
      if (!loaded) {
        if (loading) return;
        let menu;
        loading = true;
        try {
          menu = await get('api/menu', { name });
        } catch (error) {
          notice(error.message);
          return;
        } finally {
          loading = false;
        }
        loaded = true;
        title.textContent = menu.label;
        for (const entry of menu.entries) {
          // A menu that shows itself again is not opened again.
          if (entry.kind === 'menu' && !path.includes(entry.name) && entry.name !== name) {
            await this.addNode(children, entry.name, entry.label, [...path, name]);
          }
        }
        if (!children.childElementCount) twisty.textContent = ' ';
      }
      children.hidden = !children.hidden;
      if (children.childElementCount) twisty.textContent = children.hidden ? '▸' : '▾';
    };
    twisty.addEventListener('click', expand);
    title.addEventListener('click', () => this.show(name));
    if (path.length === 0) await expand();
  }

  async show(name) {
    // The menu chosen last is the one shown, whichever answer comes last: a refresh of the menu
    // that was shown before must not bring it back over a newer choice.
    const asked = (this.asked = (this.asked || 0) + 1);
    this.current = name;
    let menu;
    try {
      menu = await get('api/menu', { name });
    } catch (error) {
      notice(error.message);
      return;
    }
    if (asked !== this.asked) return;
    for (const node of document.querySelectorAll('#tree [data-menu]')) {
      node.classList.toggle('selected', node.dataset.menu === name);
    }
    $('menu-title').textContent = menu.label;
    const body = $('entries').tBodies[0];
    body.replaceChildren();
    const watched = [];
    for (const entry of menu.entries) {
      const row = body.insertRow();
      row.dataset.name = entry.name;
      row.className = `entry-${entry.kind}`;
      const label = row.insertCell();
      label.textContent = entry.label;
      if (entry.conditional) label.append(mark('conditional'));
      const value = row.insertCell();
      const action = row.insertCell();
      if (entry.kind === 'variable') {
        value.className = 'value';
        setValue(value, entry);
        if (entry.read_only) label.append(mark('read-only'));
        if (entry.dynamic) watched.push(entry.name);
        if (!entry.read_only && !menu.offline) action.append(button('Edit', 'edit', async () => {
          await editVariable(entry.name);
          this.onChanged();
        }));
      } else if (entry.kind === 'method' && !menu.offline) {
        action.append(button('Run', 'run', async () => {
          await runMethod(entry.name, entry.label);
          this.onChanged();
        }));
      } else if (entry.kind === 'menu') {
        value.textContent = '›';
        label.addEventListener('click', () => this.show(entry.name));
      }
    }
    this.onWatch(watched);
  }

  refresh() {
    return this.show(this.current);
  }

  update(values) {
    for (const [name, data] of Object.entries(values)) {
      const cell = document.querySelector(`#entries tr[data-name="${CSS.escape(name)}"] td.value`);
      if (cell) setValue(cell, data);
    }
  }
}

function setValue(cell, data) {
  cell.textContent = data.shown ?? '';
  cell.classList.toggle('failed', Boolean(data.error));
  cell.classList.toggle('stale', Boolean(data.stale));
  cell.dataset.stale = data.stale ?? '';
  cell.title = [data.error && `read failed: ${data.error}`, data.stale].filter(Boolean).join('; ');
}

function mark(text) {
  const span = document.createElement('span');
  span.className = 'mark';
  span.textContent = text;
  return span;
}

function button(text, className, action) {
  const element = document.createElement('button');
  element.type = 'button';
  element.className = className;
  element.textContent = text;
  element.addEventListener('click', action);
  return element;
}
