// Offline configuration: the device's configuration saved to a state file, a file held against
// the device, and the chosen differences written through the edit path.

import { post } from './api.js';
import { writeEdits } from './dialog.js';

const $ = (id) => document.getElementById(id);

export class OfflineView {
  constructor({ onChanged, largest }) {
    this.file = '';
    this.size = 0;
    this.largest = largest;  // the most bytes a state file may have, as the server says
    this.name = null;  // the file chosen last; an empty one is compared too
    this.onChanged = onChanged;
    $('open-state').addEventListener('change', async () => {
      const chosen = $('open-state').files[0];
      if (!chosen) return;
      this.name = chosen.name;
      this.size = chosen.size;
      this.file = this.size > this.largest() ? '' : await chosen.text();
      await this.compare();
    });
    $('write-chosen').addEventListener('click', async () => {
      const names = [...document.querySelectorAll('#differences input:checked')].map((box) => box.value);
      if (!names.length) return;
      await writeEdits('Write to device', this.file, names, this.name);
      await this.compare();
      this.onChanged();
    });
  }

  async compare() {
    if (this.name === null) return;
    const body = $('differences').tBodies[0];
    body.replaceChildren();
    $('unknown-names').replaceChildren();
    $('write-chosen').disabled = true;
    if (this.size > this.largest()) {
      $('compare-summary').textContent =
        `${this.name}: ${this.size} bytes, larger than a state file may be (${this.largest()} bytes)`;
      return;
    }
    let data;
    try {
      data = await post('api/compare', { file: this.file, name: this.name });
    } catch (error) {
      // What the server refuses before reading the file still names the file.
      $('compare-summary').textContent = `${this.name}: ${error.message}`;
      return;
    }
    if (data.error) {
      $('compare-summary').textContent = data.error;
      return;
    }
    for (const row of data.differences) {
      const line = body.insertRow();
      line.dataset.name = row.name;
      const check = document.createElement('input');
      check.type = 'checkbox';
      check.value = row.name;
      check.disabled = !row.writable;
      line.insertCell().append(check);
      line.insertCell().textContent = `${row.label} (${row.name})`;
      line.insertCell().textContent = row.file;
      line.insertCell().textContent = row.device;
    }
    $('compare-summary').textContent = data.differences.length
      ? `${data.file}: ${data.differences.length} values differ between the file and the device.`
      : `${data.file}: the file and the device hold the same values.`;
    if (data.unknown.length) {
      $('unknown-names').textContent =
        `${data.file}: unknown to this device, left alone: ${data.unknown.join(', ')}`;
    }
    $('write-chosen').disabled = !data.differences.some((row) => row.writable);
  }
}
