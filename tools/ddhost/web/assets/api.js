// The page's requests to ddhost ui: reads by GET, changes by POST with a JSON body.

export const settings = { lang: 'en' };

export class ApiError extends Error {
  constructor(status, message) {
    super(message);
    this.status = status;
  }
}

async function answer(response) {
  const data = await response.json().catch(() => ({}));
  if (!response.ok) throw new ApiError(response.status, data.error || response.statusText);
  return data;
}

// While a run holds the device the reads answer 503; the page asks again until the run ends (its
// dialog shows meanwhile), rather than staying empty.
const busyRetryMs = 1000;

export async function get(path, params = {}) {
  const query = new URLSearchParams({ lang: settings.lang, ...params });
  for (;;) {
    const response = await fetch(`${path}?${query}`, { credentials: 'same-origin' });
    if (response.status !== 503) return answer(response);
    await new Promise((resolve) => { setTimeout(resolve, busyRetryMs); });
  }
}

export async function post(path, body = {}) {
  return answer(await fetch(path, {
    method: 'POST',
    credentials: 'same-origin',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify({ lang: settings.lang, ...body }),
  }));
}

export function notice(text) {
  const box = document.getElementById('notice');
  box.textContent = text;
  clearTimeout(notice.timer);
  notice.timer = setTimeout(() => { box.textContent = ''; }, 6000);
}
