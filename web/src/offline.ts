// Whether the page works without the network, said where a person and a screen reader hear it:
// once in the status line when the browser has stored it, and in a note over the page's corner
// while the network is gone. Loaded after the first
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
  // Over the page's top corner, so that nothing moves when it comes, and never in the way of a
  // click; styled here, since the first picture needs none of it.
  note.style.cssText =
    'position:fixed;top:.3rem;right:.3rem;margin:0;padding:.2rem .5rem;max-width:min(24rem,60vw);font-size:.85rem;' +
    'background:#fff4c8;border:1px solid #a08000;border-radius:4px;pointer-events:none;z-index:1';
  document.body.append(note);
  const show = () => {
    const t = texts[page.language];
    note.textContent = navigator.onLine ? '' : worker.controller !== null ? t.offline : t.unstored;
    note.hidden = navigator.onLine;
  };
  // Stored in this visit: said once, in the status line, unless it holds something else.
  const stored = () => {
    if (page.saying() === '') page.say(() => texts[page.language].stored);
  };
  if (!wasStored && worker.controller !== null) stored();
  else if (worker.controller === null) worker.addEventListener('controllerchange', stored, { once: true });
  window.addEventListener('online', show);
  window.addEventListener('offline', show);
  page.on('language', show);
  // Once the live region is in the page, so that what it says is heard.
  setTimeout(show);
}
