// Diagnostics: the device status and the transmitter-specific status bytes as lamps, and the
// component's error log.

import { get, notice } from './api.js';

const $ = (id) => document.getElementById(id);

export const diagnosticNames = ['device_status',
  ...Array.from({ length: 25 }, (_, i) => `xmtr_specific_status_${i}`)];

export function lamps(list) {
  return list.map((lamp) => {
    const span = document.createElement('span');
    span.className = `lamp${lamp.on ? ' on' : ''}`;
    // The server says how much a bit matters; the colour follows.
    if (lamp.severity) span.classList.add(lamp.severity);
    span.dataset.bit = lamp.bit;
    span.textContent = lamp.text;
    return span;
  });
}

export async function showDiagnostics() {
  let data;
  try {
    data = await get('api/diagnostics');
  } catch (error) {
    notice(error.message);
    return;
  }
  const boxes = data.bytes.map((byte) => {
    const box = document.createElement('div');
    box.className = 'status-byte';
    box.dataset.name = byte.name;
    const title = document.createElement('h4');
    title.textContent = `${byte.label}: ${byte.shown}${byte.error ? ' (read failed: ' + byte.error + ')' : ''}`;
    const row = document.createElement('div');
    row.className = 'lamps';
    row.append(...lamps(byte.lamps));
    box.append(title, row);
    return box;
  });
  $('diagnostic-bytes').replaceChildren(...boxes);
  $('error-log').replaceChildren(...data.errors.map((text) => {
    const item = document.createElement('li');
    item.textContent = text;
    return item;
  }));
  if (!data.errors.length) {
    const item = document.createElement('li');
    item.textContent = '(empty)';
    $('error-log').append(item);
  }
}
