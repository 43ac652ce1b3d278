// The dialog of edits and method runs: an input typed by the variable, each step of a run
// (messages, prompts, the result), and abort.

import { get, post, notice } from './api.js';

const $ = (id) => document.getElementById(id);

// An input for a variable as the server describes it; value() gives the text ddhost takes.
export function buildInput(input, current) {
  const box = document.createElement('div');
  let value;
  switch (input.kind) {
    case 'enumeration': {
      const select = document.createElement('select');
      select.name = 'value';
      for (const entry of input.entries) {
        const option = new Option(entry.text, String(entry.value));
        option.selected = current === entry.value;
        select.add(option);
      }
      box.append(select);
      value = () => select.value;
      break;
    }
    case 'bits': {
      const boxes = input.bits.map((bit) => {
        const label = document.createElement('label');
        const check = document.createElement('input');
        check.type = 'checkbox';
        check.value = String(bit.bit);
        check.checked = bit.on;
        label.append(check, ` ${bit.text}`);
        box.append(label);
        return check;
      });
      value = () => String(boxes.reduce((sum, check) => sum + (check.checked ? Number(check.value) : 0), 0));
      break;
    }
    case 'text': {
      const field = document.createElement('input');
      field.type = 'text';
      field.name = 'value';
      // No maxLength: a cut text would be a change the person did not see; the server refuses.
      field.value = typeof current === 'string' ? current.trimEnd() : '';
      if (input.upper) {
        field.classList.add('upper');
        field.addEventListener('input', () => { field.value = field.value.toUpperCase(); });
      }
      box.append(field);
      value = () => field.value;
      break;
    }
    case 'date': {
      const field = document.createElement('input');
      field.type = 'date';
      field.name = 'value';
      if (typeof current === 'string') field.value = current;
      box.append(field);
      value = () => field.value;
      break;
    }
    case 'secret': {
      const field = document.createElement('input');
      field.type = 'password';
      field.name = 'value';
      field.autocomplete = 'off';
      box.append(field);
      value = () => { const text = field.value; field.value = ''; return text; };
      break;
    }
    default: {
      // A text field: the server reads the number as the page's language writes it, and refuses
      // what it cannot read with the reason (a number field would drop or regroup marks).
      const field = document.createElement('input');
      field.type = 'text';
      field.name = 'value';
      field.inputMode = input.whole ? 'numeric' : 'decimal';
      field.autocomplete = 'off';
      if (typeof input.entry === 'string' && current !== undefined) field.value = input.entry;
      box.append(field);
      value = () => field.value;
    }
  }
  return { element: box, value, hint: input.hint || '' };
}

let onOk = null;
let onAbort = null;
let onStep = null;

function show({ title, text = '', input = null, error = '', report = '', ok = 'OK', abort = 'Abort',
  leftIn = '', step = null, timeout = '' }) {
  const dialog = $('dialog');
  $('dialog-title').textContent = title;
  $('dialog-text').textContent = text;
  $('dialog-input').replaceChildren(...(input ? [input.element] : []));
  $('dialog-hint').textContent = input ? input.hint : '';
  $('dialog-error').textContent = error;
  $('dialog-report').textContent = report;
  $('dialog-left-in').textContent = leftIn;
  $('dialog-timeout').textContent = timeout;
  $('dialog-step').textContent = step || '';
  $('dialog-step').hidden = !step;
  $('dialog-ok').textContent = ok;
  $('dialog-abort').textContent = abort;
  $('dialog-abort').hidden = abort === null;
  if (!dialog.open) dialog.showModal();
  const field = dialog.querySelector('#dialog-input input, #dialog-input select');
  if (field) field.focus();
}

function close() {
  const dialog = $('dialog');
  if (dialog.open) dialog.close();
}

export function setUpDialog() {
  $('dialog-form').addEventListener('submit', (event) => {
    event.preventDefault();
    if (onOk) onOk();
  });
  $('dialog-abort').addEventListener('click', () => { if (onAbort) onAbort(); });
  $('dialog-step').addEventListener('click', () => { if (onStep) onStep(); });
  $('dialog').addEventListener('cancel', (event) => {
    event.preventDefault();
    if (onAbort) onAbort();
  });
}

// A run belongs to the device, not to a page: every page follows it, and any may answer a step.
// The run followed now, so that a page follows it once however it learnt of it.
let following = null;

const stepKey = (step) => `${step.state}:${step.step ?? ''}`;

// Follows a run step by step until it is done; resolves with its result.
function follow(title, step) {
  if (following) return following;
  following = new Promise((resolve) => {
    let watch = null;
    let countdown = null;
    const quiet = () => {
      clearInterval(watch);
      clearInterval(countdown);
      watch = countdown = null;
      onOk = onAbort = onStep = null;
    };
    const next = async (request) => {
      quiet();
      try {
        step = await request();
      } catch (error) {
        // Another page answered first: the run has gone on without this answer.
        step = error.status === 409 ? await get('api/dialog', { wait: '1' }).catch(() => ({ state: 'busy' }))
          : { state: 'done', ok: false, outcome: error.message };
      }
      render();
    };
    const answer = (body) => next(() => post('api/dialog', body));
    // While a step waits, another page may answer or abort it: the shown step follows the run.
    const watchRun = () => {
      const shown = stepKey(step);
      watch = setInterval(async () => {
        const now = await get('api/dialog').catch(() => null);
        if (now && watch && stepKey(now) !== shown) {
          quiet();
          step = now;
          render();
        }
      }, 1000);
    };
    // The run ends unanswered after the server's time-out; the page counts it down.
    const timeLeft = () => {
      if (step.answer_within_s === undefined) return '';
      const end = Date.now() + step.answer_within_s * 1000;
      const say = () => `Unanswered, the run is aborted in ${Math.max(0, Math.round((end - Date.now()) / 1000))} s.`;
      countdown = setInterval(() => { $('dialog-timeout').textContent = say(); }, 1000);
      return say();
    };
    const render = () => {
      const name = step.run?.title || title;
      if (step.state === 'busy') {
        next(() => get('api/dialog', { wait: '1' }));
        return;
      }
      if (step.state === 'message') {
        show({ title: name, text: step.text, timeout: timeLeft() });
        onOk = () => answer({});
        onAbort = () => answer({ abort: true });
        watchRun();
        return;
      }
      if (step.state === 'prompt') {
        const input = buildInput(step.input || {}, undefined);
        show({ title: name, text: step.text, input, error: step.error || '', timeout: timeLeft() });
        onOk = () => answer({ entry: input.value() });
        onAbort = () => answer({ abort: true });
        watchRun();
        return;
      }
      // Done (or idle): how it ended in the server's words, what the device is left in, then back
      // to the page.
      const edits = step.edits || [];
      const errors = [step.error, ...edits.map((edit) => edit.error)].filter(Boolean);
      const report = [step.report, ...edits.map((edit) => edit.report)].filter(Boolean).join('');
      const left = step.left_in;
      show({
        title: name,
        text: step.outcome || (step.ok ? 'Done.' : 'Not done.'),
        error: errors.join('\n'),
        report,
        abort: null,
        leftIn: left ? `The device is left so: ${left.text}` : '',
        step: left?.step ? left.step.label : null,
      });
      const finish = () => { quiet(); following = null; close(); resolve(step); };
      onOk = finish;
      if (left?.step) {
        onStep = () => {
          finish();
          start(left.step.label, () => post('api/edit',
            { variable: left.step.variable, value: left.step.value, title: left.step.label }));
        };
      }
    };
    render();
  });
  return following;
}

// Shows the run that holds the device, when one does and this page does not follow it yet;
// `onJoin` is told which run it is.
export async function joinRun(onJoin = () => {}) {
  if (following) return following;
  const step = await get('api/dialog').catch(() => null);
  if (!step || !['busy', 'message', 'prompt'].includes(step.state)) return null;
  onJoin(step.run);
  return follow(step.run?.title || '', step);
}

// Starts a run by `request` and follows it; a run that cannot start is told.
async function start(title, request) {
  let step;
  try {
    step = await request();
  } catch (error) {
    notice(error.message);
    return null;
  }
  return follow(title, step);
}

export function runMethod(name, label) {
  return start(label || name, () => post('api/run', { method: name, title: label || name }));
}

export function writeEdits(title, file, names, name) {
  return start(title, () => post('api/apply', { file, names, name, title }));
}

// The edit dialog of one variable: its input, then the run of the edit.
export async function editVariable(name) {
  let data;
  try {
    data = await get('api/variable', { name });
  } catch (error) {
    notice(error.message);
    return null;
  }
  const input = buildInput(data.input, data.value);
  const text = `${data.shown}${data.help ? '\n' + data.help : ''}`;
  const chosen = await new Promise((resolve) => {
    show({ title: data.label, text: data.shown, input, abort: 'Cancel' });
    $('dialog-text').title = text;
    onOk = () => resolve(input.value());
    onAbort = () => resolve(null);
  });
  onOk = onAbort = null;
  if (chosen === null) {
    close();
    return null;
  }
  return start(data.label, () => post('api/edit', { variable: name, value: chosen, title: data.label }));
}
