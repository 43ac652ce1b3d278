// The audit trail: every write that reached the device, accepted or refused, newest first, as
// the store's trail holds it (docs/store.md).

import { get, notice } from './api.js';

const $ = (id) => document.getElementById(id);

function cell(text, className) {
  const td = document.createElement('td');
  td.textContent = text;
  if (className) td.className = className;
  return td;
}

export async function showAudit() {
  let data;
  try {
    data = await get('api/audit');
  } catch (error) {
    notice(error.message);
    return;
  }
  if (!data.store) {
    $('audit-summary').textContent =
      'No store: the trail of writes is kept beside a store (ddhost ui --store FILE).';
  } else {
    $('audit-summary').textContent = data.entries.length
      ? `The latest ${data.entries.length === 1 ? 'write' : `${data.entries.length} writes, newest first`}.`
      : 'No write has reached the device yet.';
  }
  $('audit-entries').tBodies[0].replaceChildren(...data.entries.map((entry) => {
    const row = document.createElement('tr');
    row.className = entry.accepted ? 'accepted' : 'refused';
    const changes = entry.changes.map((change) => `${change.item}: ${change.old} → ${change.new}`);
    row.append(
      cell(entry.time.replace('T', ' ').replace('Z', '')),
      cell(entry.who),
      cell(`${entry.command} ${entry.name}`),
      cell(`${entry.code} ${entry.text}${entry.accepted ? '' : ' (refused)'}`,
        entry.accepted ? '' : 'error'),
      cell(changes.join('\n') || '(nothing changed)', 'changes'));
    return row;
  }));
}
