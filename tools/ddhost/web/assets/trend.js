// The trend: the process values over a chosen window, drawn with Chart.js; pause, zoom and CSV.

import { get } from './api.js';

const $ = (id) => document.getElementById(id);
const colours = ['#1f77b4', '#d62728', '#2ca02c', '#9467bd', '#ff7f0e', '#8c564b'];

export class TrendView {
  constructor() {
    this.series = [];
    this.samples = [];
    this.last = -1;
    this.window = 120;
    this.chart = null;
    $('trend-window').addEventListener('change', () => { this.window = Number($('trend-window').value); this.draw(); });
    $('trend-zoom-in').addEventListener('click', () => this.zoom(0.5));
    $('trend-zoom-out').addEventListener('click', () => this.zoom(2));
    $('trend-pause').addEventListener('change', () => this.draw());
    $('trend-csv').addEventListener('click', () => this.exportCsv());
  }

  zoom(factor) {
    const span = this.window || Math.max(10, this.latest() - this.earliest());
    this.window = Math.max(5, Math.round(span * factor));
    this.draw();
  }

  earliest() { return this.samples.length ? this.samples[0][0] : 0; }
  latest() { return this.samples.length ? this.samples[this.samples.length - 1][0] : 0; }

  async poll() {
    const data = await get('api/trend', { since: String(this.last + 1e-9) });
    if (data.busy) $('trend-count').textContent = `${this.samples.length} samples · paused while a run holds the device`;
    if (!data.series) return;
    const keys = data.series.map((one) => `${one.key}=${one.label}=${one.unit}`).join();
    if (keys !== this.keys) {
      this.keys = keys;
      this.series = data.series;
      this.samples = [];
      this.chart?.destroy();
      this.chart = null;
    }
    for (const row of data.samples) {
      if (row[0] > this.last) this.samples.push(row);
    }
    if (this.samples.length) this.last = this.latest();
    this.samples = this.samples.slice(-7200);
    $('trend-count').textContent = `${this.samples.length} samples${data.error ? ' · read failed: ' + data.error : ''}`;
    this.draw();
  }

  make() {
    const units = [...new Set(this.series.map((one) => one.unit))];
    const scales = { x: { type: 'linear', title: { display: true, text: 's' } } };
    units.forEach((unit, i) => {
      scales[`y${i}`] = { type: 'linear', position: i % 2 ? 'right' : 'left', title: { display: true, text: unit } };
    });
    this.chart = new Chart($('trend-chart'), {
      type: 'line',
      data: {
        datasets: this.series.map((one, i) => ({
          label: `${one.label}${one.unit ? ' [' + one.unit + ']' : ''}`,
          data: [],
          yAxisID: `y${units.indexOf(one.unit)}`,
          borderColor: colours[i % colours.length],
          pointRadius: 0,
          borderWidth: 1.5,
        })),
      },
      options: { animation: false, maintainAspectRatio: false, parsing: false, scales },
    });
  }

  draw() {
    if ($('trend-pause').checked || !this.series.length) return;
    if (!this.chart) this.make();
    const from = this.window ? this.latest() - this.window : -Infinity;
    const shown = this.samples.filter((row) => row[0] >= from);
    this.chart.data.datasets.forEach((dataset, i) => {
      dataset.data = shown.map((row) => ({ x: row[0], y: row[i + 1] }));
    });
    this.chart.options.scales.x.min = this.window ? Math.max(0, this.latest() - this.window) : undefined;
    this.chart.update('none');
  }

  exportCsv() {
    const head = ['time_s', ...this.series.map((one) => `${one.key}${one.unit ? ' [' + one.unit + ']' : ''}`)];
    const quote = (text) => `"${String(text).replaceAll('"', '""')}"`;
    const lines = [head.map(quote).join(',')];
    for (const row of this.samples) lines.push(row.map((value) => (value ?? '')).join(','));
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([lines.join('\n') + '\n'], { type: 'text/csv' }));
    link.download = 'trend.csv';
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  }
}
