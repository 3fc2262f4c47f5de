// The notes on the grammar, the picture's collisions and the drawing's log, one a line.

import { byId, type PageState } from './state';

export function mountNotes(page: PageState): void {
  const notes = byId('notes');
  page.on('analysis', (analysis) => {
    const lines = [...analysis.noteLines, ...analysis.collisions.map((c) => c.text), ...analysis.log];
    if (analysis.moreCollisions !== '') lines.push(analysis.moreCollisions);
    if (analysis.error !== '') lines.push(analysis.error);
    notes.replaceChildren(
      ...(lines.length > 0 ? lines : [page.texts().noNotes]).map((line) => {
        const item = document.createElement('li');
        item.textContent = line;
        return item;
      }),
    );
  });
  page.on('language', () => {
    byId('notesTitle').textContent = page.texts().notes;
  });
}
