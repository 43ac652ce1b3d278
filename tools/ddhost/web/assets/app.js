// The page: header, tabs, language, the live connection to the refresh cycle, and the views.

import { settings, get, post, notice } from './api.js';
import { setUpDialog, runMethod, joinRun } from './dialog.js';
import { MenuView } from './menu.js';
import { TrendView } from './trend.js';
import { OfflineView } from './offline.js';
import { diagnosticNames, lamps, showDiagnostics } from './diagnostics.js';
import { showAudit } from './audit.js';

const $ = (id) => document.getElementById(id);

const page = {
  tab: 'device',
  watched: [],
  events: null,
  info: null,
  resetMethod: null,
  resetLabel: null,
};

function showHeader(header) {
  $('tag').textContent = header.tag;
  $('descriptor').textContent = header.descriptor;
  $('manufacturer').textContent = header.manufacturer;
  $('device-type').textContent = header.device_type;
  $('device-id').textContent = header.device_id;
  $('connection').textContent = `${header.connection}${header.connected === false ? ' (offline)' : ''}`;
  const noAnswer = header.no_answer ?? '';
  $('no-answer').textContent = noAnswer;
  // Values shown before the device went (or came back) are shown again, marked as they stand now.
  if (page.noAnswer !== undefined && noAnswer !== page.noAnswer) menu.refresh();
  page.noAnswer = noAnswer;
  $('header-status').textContent = header.header_status;
  // The header shows the bits that are set; the diagnostics show every one.
  $('status-lamps').replaceChildren(...lamps(header.status.filter((lamp) => lamp.on)));
  $('config-changed').hidden = !header.configuration_changed;
  // Offline nothing is written to the device: no reset either.
  $('reset-config').hidden = header.connected === false;
  page.resetMethod = header.reset_method;
  page.resetLabel = header.reset_label;
}

async function refreshHeader() {
  try {
    const header = await get('api/header');
    header.connected = !$('offline').checked;
    showHeader(header);
  } catch (error) {
    notice(error.message);
  }
}

// What the page says about its live values: paused while a run holds the device, waiting while
// too many pages listen; nothing while they flow.
function showLive(text) {
  $('run-state').textContent = text;
  $('run-state').hidden = !text;
  document.body.classList.toggle('paused', Boolean(text));
}

const pausedBy = (run) => `Live values paused: ${run?.title || 'a run'} is running.`;

// A page beyond the server's number of listening pages is refused; it is told so and asks again
// until a place frees.
const rejoinMs = 2000;
async function waitForPlace(events) {
  if (page.events !== events) return;
  const info = await get('api/info').catch(() => null);
  if (page.events !== events) return;
  showLive(`Live values wait: ${info ? info.listening : 'too many'} pages listen already (at most ` +
    `${info ? info.max_pages : '?'}); this page joins when one closes.`);
  setTimeout(() => { if (page.events === events) listen(); }, rejoinMs);
}

// Listens to the refresh cycle for the values shown now.
function listen() {
  page.events?.close();
  page.events = null;
  if ($('offline').checked) return;
  const names = [...page.watched, ...(page.tab === 'diagnostics' ? diagnosticNames : [])];
  const query = new URLSearchParams({ lang: settings.lang, watch: names.join(',') });
  const events = new EventSource(`api/events?${query}`);
  events.onerror = () => {
    // A refused stream is closed for good; a broken one reconnects by itself.
    if (events.readyState === EventSource.CLOSED) waitForPlace(events);
  };
  events.onmessage = (message) => {
    const data = JSON.parse(message.data);
    if (data.paused !== undefined) {
      showLive(data.paused ? pausedBy(data.run) : '');
      if (data.paused) joinRun().then((step) => { if (step) changed(); });
      return;
    }
    showLive('');
    document.body.dataset.cycle = data.cycle;
    menu.update(data.values);
    if (data.header) showHeader({ ...data.header, connected: true });
    if (page.tab === 'diagnostics') showDiagnostics();
    if (page.tab === 'trend') trend.poll().catch(() => {});
    if (page.tab === 'audit') showAudit();
  };
  page.events = events;
}

async function changed() {
  await Promise.all([refreshHeader(), menu.refresh()]);
}

const menu = new MenuView({
  onWatch: (names) => { page.watched = names; listen(); },
  onChanged: changed,
});
const trend = new TrendView();
new OfflineView({ onChanged: changed, largest: () => page.info?.largest_state_file ?? Infinity });

function selectTab(tab) {
  page.tab = tab;
  for (const button of document.querySelectorAll('#tabs button')) {
    button.classList.toggle('active', button.dataset.tab === tab);
  }
  for (const section of document.querySelectorAll('main > section')) section.hidden = section.id !== tab;
  if (tab === 'diagnostics') showDiagnostics();
  if (tab === 'trend') trend.poll().catch(() => {});
  if (tab === 'audit') showAudit();
  listen();
}

async function setOffline(offline) {
  try {
    await post('api/connection', { connected: !offline });
  } catch (error) {
    notice(error.message);
    $('offline').checked = !offline;
    return;
  }
  await menu.open(offline ? page.info.offline_root_menu : page.info.root_menu);
  await refreshHeader();
  listen();
}

// A device of a plant is served under the plant page, which the header leads back to.
function showPlantLink(plant) {
  const underPlant = plant ?? (window.location.pathname.startsWith('/device/') ? '/' : null);
  if (!underPlant) return;
  $('plant-link').href = underPlant;
  $('plant-link').hidden = false;
}

async function start() {
  setUpDialog();
  showPlantLink(null);
  page.info = await get('api/info');
  showPlantLink(page.info.plant);
  $('offline').checked = !page.info.connected;
  // A run that holds the device shows at once, wherever it stands, and the live values say that
  // they are paused; the page loads meanwhile and listens once its menu is shown.
  joinRun((run) => showLive(pausedBy(run))).then((step) => { if (step) changed(); });
  for (const button of document.querySelectorAll('#tabs button')) {
    button.addEventListener('click', () => selectTab(button.dataset.tab));
  }
  $('language').addEventListener('change', async () => {
    settings.lang = $('language').value;
    document.documentElement.lang = settings.lang;
    await menu.open(menu.root);
    await refreshHeader();
    if (page.tab === 'diagnostics') showDiagnostics();
    listen();
  });
  $('offline').addEventListener('change', () => setOffline($('offline').checked));
  $('reset-config').addEventListener('click', async () => {
    if (page.resetMethod) await runMethod(page.resetMethod, page.resetLabel);
    await changed();
  });
  await refreshHeader();
  await menu.open(page.info.connected ? page.info.root_menu : page.info.offline_root_menu);
  document.body.dataset.ready = 'true';
}

start().catch((error) => notice(error.message));
