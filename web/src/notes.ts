// The notes on the grammar and the picture's collisions, one a line. Where the drawing stops,
// its log's line ("[Error! Don't find 'C']") is the window's log; the page says it as a note in
// words ("the diagram stops at it"), which the core puts on the line of the missing state.

import { byId, type PageState } from './state';

export function mountNotes(page: PageState): void {
  const notes = byId('notes');
  const title = byId('notesTitle');
  // The heading says how many notes there are when the list shows only the first of them.
  const heading = () => {
    const analysis = page.analysis;
    const t = page.texts();
    title.textContent = analysis !== null && analysis.noteCount > analysis.notes.length ? t.notesCount(analysis.noteCount) : t.notes;
  };
  page.on('analysis', (analysis) => {
    heading();
    const lines = [...analysis.noteLines, ...analysis.collisions.map((c) => c.text)];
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
  page.on('language', heading);
}
