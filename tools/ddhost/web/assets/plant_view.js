// The plant's rows as a window over a long list: a spacer as tall as all the rows, and only the
// rows in sight drawn, each of one fixed height, so that ten thousand rows scroll as smoothly as
// ten. The elements of the rows drawn are kept and filled anew.

export const rowHeight = 28; // px: .plant-row's height in style.css

// What the status column says, in words, and the mark that makes a fault stand out.
const statusWords = {
  fault: '⚠ Fault',
  'no answer': '✕ No answer',
  warning: 'Warning',
  notice: 'Notice',
  ok: 'OK',
  waiting: 'Waiting…',
};

function timeOf(ms) {
  return ms === null ? '' : new Date(ms).toLocaleTimeString([], { hour12: false });
}

export class PlantView {
  constructor({ viewport, spacer, rows, bitTexts }) {
    this.viewport = viewport;
    this.spacer = spacer;
    this.rows = rows;
    this.bitTexts = bitTexts; // the texts of the device status bits that are set
    this.list = [];
    this.drawn = [];
    let pending = false;
    viewport.addEventListener('scroll', () => {
      if (pending) return;
      pending = true;
      requestAnimationFrame(() => { pending = false; this.draw(); });
    });
    window.addEventListener('resize', () => this.draw());
  }

  // The rows in the order shown.
  show(list) {
    this.list = list;
    this.spacer.style.height = `${list.length * rowHeight}px`;
    this.draw();
  }

  draw() {
    const first = Math.max(0, Math.floor(this.viewport.scrollTop / rowHeight) - 2);
    const count = Math.min(this.list.length - first,
      Math.ceil(this.viewport.clientHeight / rowHeight) + 5);
    while (this.drawn.length < count) this.drawn.push(this.makeRow());
    this.rows.style.transform = `translateY(${first * rowHeight}px)`;
    for (let i = 0; i < this.drawn.length; ++i) {
      const element = this.drawn[i];
      if (i >= count) {
        element.hidden = true;
        continue;
      }
      element.hidden = false;
      this.fill(element, this.list[first + i]);
    }
  }

  makeRow() {
    const row = document.createElement('div');
    row.className = 'plant-row';
    row.setAttribute('role', 'row');
    const tag = document.createElement('a');
    row.append(tag);
    for (let i = 0; i < 8; ++i) row.append(document.createElement('span'));
    for (const cell of row.children) cell.setAttribute('role', 'cell');
    this.rows.append(row);
    return row;
  }

  fill(element, device) {
    if (element.dataset.index === String(device.index) && element.dataset.version === String(device.version)) {
      return;
    }
    element.dataset.index = device.index;
    element.dataset.version = device.version;
    element.dataset.status = device.status;
    element.className = `plant-row status-${device.status.replace(' ', '-')}`;
    const [tag, id, type, status, value, unit, updated, by, changes] = element.children;
    tag.textContent = device.tag || `(device ${device.index})`;
    tag.href = `/device/${device.index}/`;
    tag.title = device.address ? `long address ${device.address}` : '';
    id.textContent = device.device_id;
    type.textContent = device.type;
    type.title = device.described ? '' : 'this ddhost does not describe the type';
    status.textContent = statusWords[device.status] ?? device.status;
    status.title = this.bitTexts(device.device_status);
    value.textContent = device.value ?? '';
    value.className = 'number';
    unit.textContent = device.unit;
    updated.textContent = timeOf(device.updated);
    by.textContent = device.bursting ? 'burst' : 'poll';
    changes.textContent = device.changes;
    changes.className = 'number';
  }
}
