// "Исправить": shown while a note names a line it can mend (spaces, →, −>, ε, Cyrillic
// look-alikes), it rewrites every such line of the editor as one undo step, as the window's
// does. What it rewrites and when it is offered are the core's.

import { loadText } from './editor';
import { byId, type PageState } from './state';

/** The notes the window weighs for the button: those it shows. */
const NotesWeighed = 40;

export function mountFix(page: PageState): void {
  const button = byId<HTMLButtonElement>('fix');
  let asked = 0;

  page.on('analysis', async (analysis) => {
    const ticket = ++asked;
    const numbers = [...new Set(analysis.notes.slice(0, NotesWeighed).map((n) => n.line).filter((n) => n > 0))];
    if (numbers.length === 0) {
      button.hidden = true;
      return;
    }
    // The lines as the editor holds them, with the characters Windows-1251 has not.
    const lines = page.editor.value.split('\n');
    try {
      const fixable = await page.client.ask('fixable', {
        lines: numbers.map((line) => ({ line, text: lines[line - 1] ?? '' })),
      });
      if (ticket === asked) button.hidden = !fixable;
    } catch (e) {
      page.failed(e);
    }
  });
  button.addEventListener('click', async () => {
    try {
      const fixed = await page.client.ask('fixText', { text: page.editor.value });
      if (fixed === page.editor.value) return;
      await loadText(page, fixed);
      void page.redraw();
    } catch (e) {
      page.failed(e);
    }
  });
  page.on('language', () => {
    const t = page.texts();
    button.textContent = t.fix;
    button.title = t.fixHint;
  });
}
