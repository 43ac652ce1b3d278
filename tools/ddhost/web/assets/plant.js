// The plant page: every device behind the I/O system, live. The server sends the whole table
// once, then the rows that changed, each event with the table's version; the page filters and
// sorts what it holds and draws the rows in sight (plant_view.js).

import { get, notice } from './api.js';
import { PlantView } from './plant_view.js';

const $ = (id) => document.getElementById(id);

const plant = {
  columns: [],
  devices: new Map(), // by index
  version: 0,
  events: null,
  statusBits: [],
  sort: { key: null, descending: false },
};

// A device's status from the gravest: the order a status sort follows.
const gravity = ['no answer', 'fault', 'warning', 'notice', 'ok', 'waiting'];

const numeric = new Set(['device_id', 'value', 'updated', 'changes']);

function deviceOf(row) {
  const device = {};
  plant.columns.forEach((column, i) => { device[column] = row[i]; });
  return device;
}

function bitTexts(status) {
  return plant.statusBits.filter((bit) => (status & bit.bit) !== 0).map((bit) => bit.text).join(', ');
}

const view = new PlantView({
  viewport: $('plant-viewport'), spacer: $('plant-spacer'), rows: $('plant-rows'), bitTexts,
});

function compare(a, b) {
  const { key } = plant.sort;
  let order;
  if (key === 'status') {
    order = gravity.indexOf(a.status) - gravity.indexOf(b.status);
  } else if (numeric.has(key)) {
    const x = key === 'value' ? parseFloat(a.value) : a[key];
    const y = key === 'value' ? parseFloat(b.value) : b[key];
    // What has no number goes last, whichever way.
    if (x === null || Number.isNaN(x)) return y === null || Number.isNaN(y) ? a.index - b.index : 1;
    if (y === null || Number.isNaN(y)) return -1;
    order = x - y;
  } else {
    order = String(a[key]).localeCompare(String(b[key]));
  }
  if (plant.sort.descending) order = -order;
  return order || a.index - b.index;
}

function shownList() {
  const tag = $('filter-tag').value.trim().toLowerCase();
  const status = $('filter-status').value;
  const type = $('filter-type').value;
  const list = [];
  for (const device of plant.devices.values()) {
    if (tag && !device.tag.toLowerCase().includes(tag)) continue;
    if (status && device.status !== status) continue;
    if (type && device.type !== type) continue;
    list.push(device);
  }
  return list.sort(compare);
}

function showTypes() {
  const select = $('filter-type');
  const types = new Set([...plant.devices.values()].map((device) => device.type).filter(Boolean));
  const known = new Set([...select.options].map((option) => option.value));
  for (const type of [...types].sort()) {
    if (known.has(type)) continue;
    const option = document.createElement('option');
    option.value = type;
    option.textContent = type;
    select.append(option);
  }
}

function showCounts(shown) {
  const faults = [...plant.devices.values()].filter((device) => device.status === 'fault').length;
  $('shown-count').textContent = `Showing ${shown} of ${plant.devices.size} devices` +
    (faults ? ` · ${faults} with a fault` : '');
  $('device-count').textContent = `${plant.devices.size} devices`;
}

function refresh() {
  const list = shownList();
  view.show(list);
  showCounts(list.length);
  document.body.dataset.version = plant.version;
}

function showRotation(rotation) {
  if (!rotation) return;
  const cycle = rotation.cycles > 0 ? `${(rotation.cycle_ms / 1000).toFixed(2)} s` : 'not yet';
  $('rotation').textContent = `Polling cycle ${cycle} over ${rotation.polled} devices; ` +
    `${rotation.bursting} in burst mode`;
  $('rotation').dataset.cycles = rotation.cycles;
  $('trouble').textContent = rotation.trouble || '';
}

function take(rows) {
  for (const row of rows) {
    const device = deviceOf(row);
    device.version = plant.version;
    plant.devices.set(device.index, device);
  }
}

function showLive(text) {
  $('live-state').textContent = text;
  $('live-state').hidden = !text;
}

const rejoinMs = 2000;

function listen() {
  plant.events?.close();
  const events = new EventSource(`api/plant/events?since=${plant.version}`);
  events.onerror = () => {
    // A refused stream is closed for good (too many pages); a broken one reconnects by itself,
    // saying the version it holds.
    if (events.readyState !== EventSource.CLOSED || plant.events !== events) return;
    showLive('Live values wait: too many pages listen; this page joins when one closes.');
    setTimeout(() => { if (plant.events === events) listen(); }, rejoinMs);
  };
  events.onmessage = (message) => {
    const data = JSON.parse(message.data);
    showLive('');
    if (data.reload) {
      load().catch((error) => notice(error.message));
      return;
    }
    plant.version = data.version;
    if (data.rows) {
      take(data.rows);
      showTypes();
    }
    showRotation(data.rotation);
    refresh();
  };
  plant.events = events;
}

async function load() {
  const table = await get('api/plant');
  plant.columns = table.columns;
  plant.statusBits = table.status_bits;
  plant.version = table.version;
  plant.devices.clear();
  take(table.rows);
  const system = table.io_system;
  $('io-system').textContent = system ? `I/O system ${system.long_address}` : '';
  $('connection').textContent = table.connection;
  showRotation(table.rotation);
  showTypes();
  refresh();
  listen();
}

function sortBy(key) {
  plant.sort = { key, descending: plant.sort.key === key ? !plant.sort.descending : false };
  for (const button of document.querySelectorAll('.plant-head [data-sort]')) {
    const sorted = button.dataset.sort === key;
    button.classList.toggle('sorted', sorted);
    button.setAttribute('aria-sort', sorted ? (plant.sort.descending ? 'descending' : 'ascending') : 'none');
  }
  refresh();
}

function start() {
  for (const button of document.querySelectorAll('.plant-head [data-sort]')) {
    button.addEventListener('click', () => sortBy(button.dataset.sort));
  }
  for (const id of ['filter-tag', 'filter-status', 'filter-type']) {
    $(id).addEventListener('input', refresh);
  }
  sortBy('tag');
  return load().then(() => { document.body.dataset.ready = 'true'; });
}

start().catch((error) => notice(error.message));
