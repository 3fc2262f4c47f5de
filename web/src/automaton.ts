// The automaton panel's button. The panel itself, with its Steps view and its word, is loaded
// at its first opening: the first picture does not need it.

import { byId, type PageState } from './state';

export function mountAutomaton(page: PageState): void {
  let panel: Promise<{ open(): Promise<void> }> | null = null;
  byId('dfa').addEventListener('click', async () => {
    try {
      panel ??= import('./automatonpanel').then((m) => m.mountPanel(page));
      await (await panel).open();
    } catch (e) {
      panel = null;
      page.failed((t) => t.dfa, e);
    }
  });
  page.on('language', () => {
    byId('dfa').textContent = page.texts().dfa;
  });
}
