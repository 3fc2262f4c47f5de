// Whether the page works without the network, said where a person and a screen reader hear it:
// for a few seconds when the browser has stored it, and while the network is gone. Loaded after the first
// picture, with the service worker.

import type { PageState } from './state';

const texts = {
  ru: {
    stored: 'Страница сохранена в браузере и работает без сети.',
    offline: 'Нет сети: страница работает из копии, сохранённой в браузере.',
    unstored: 'Нет сети, а страница ещё не сохранена в браузере: после перезагрузки она не откроется.',
  },
  en: {
    stored: 'The page is stored in the browser and works without the network.',
    offline: 'No network: the page works from the copy stored in the browser.',
    unstored: 'No network, and the page is not stored in the browser yet: a reload would not open it.',
  },
};

/** `wasStored`: whether the page was stored already when it started. */
export function watchOffline(page: PageState, worker: ServiceWorkerContainer, wasStored: boolean): void {
  const note = document.createElement('p');
  note.id = 'offlineNote';
  note.setAttribute('role', 'status');
  note.setAttribute('aria-live', 'polite');
  note.hidden = true;
  document.body.prepend(note);
  // Offline, a line above the page, the page's state while it lasts; once stored, a note over
  // the page's foot for a few seconds, so that nothing moves under a click. Styled here,
  // since the first picture needs none of it.
  const place = (offline: boolean) => {
    note.style.cssText =
      'margin:0;padding:.2rem .5rem;background:#fff4c8;border:1px solid #a08000;font-size:.85rem;' +
      (offline ? '' : 'position:fixed;bottom:.5rem;right:.5rem;max-width:min(24rem,80vw);border-radius:4px;pointer-events:none;z-index:1');
  };
  // Stored in this visit: said for a few seconds, or until the network goes.
  let justStored = false;
  const show = () => {
    const t = texts[page.language];
    const text = !navigator.onLine ? (worker.controller !== null ? t.offline : t.unstored) : justStored ? t.stored : '';
    place(!navigator.onLine);
    note.textContent = text;
    note.hidden = text === '';
  };
  const stored = () => {
    justStored = true;
    show();
    setTimeout(() => {
      justStored = false;
      show();
    }, 8000);
  };
  if (!wasStored && worker.controller !== null) setTimeout(stored);
  else if (worker.controller === null) worker.addEventListener('controllerchange', stored, { once: true });
  window.addEventListener('online', show);
  window.addEventListener('offline', show);
  page.on('language', show);
  // Once the live region is in the page, so that what it says is heard.
  setTimeout(show);
}
