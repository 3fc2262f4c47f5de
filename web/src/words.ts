// The button "Слова", which opens the words table; the table's code is loaded when it is first
// opened, so that it adds nothing to what comes before the first picture.

import { byId, type PageState } from './state';

export function mountWords(page: PageState): void {
  const button = byId<HTMLButtonElement>('words');
  button.addEventListener('click', async () => {
    try {
      const table = await import('./wordstable');
      table.openWords(page);
    } catch (e) {
      page.failed(e);
    }
  });
  page.on('language', () => {
    const t = page.texts();
    button.textContent = t.words;
    button.title = t.wordsHint;
  });
}
