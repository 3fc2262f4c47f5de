// The word field and its verdict, worded by the core.

import { byId, type PageState } from './state';

export function mountWord(page: PageState): void {
  const verdict = byId('verdict');
  page.word.addEventListener('input', () => void page.redraw());
  page.on('analysis', (analysis) => {
    verdict.textContent = analysis.word.text;
    // Green for a derived word, red otherwise, as in the window.
    verdict.className = analysis.word.verdict === 'derived' ? 'yes' : 'no';
  });
  page.on('language', () => {
    byId('wordLabel').textContent = page.texts().word;
  });
}
