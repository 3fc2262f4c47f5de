// The editor and its key filter, and the N, T and S fields the analysis fills.

import { encode1251 } from './codec';
import { byId, MostBytes, type PageState } from './state';

/** The largest load, with the text it replaces, that is one step of the editor's undo. */
const UndoableLoad = 256 * 1024;

/**
 * Puts a whole new text into the editor, as a file, an example or a link brings it: one step of
 * the editor's own undo, so that Ctrl+Z brings back the text before it, exactly.
 */
export function loadText(page: PageState, text: string): void {
  const editor = page.editor;
  if (editor.value === text) return;
  const focused = document.activeElement;
  page.loading = true;
  try {
    // The browser's editing command is the one way into a text area's undo stack; it takes
    // minutes over a text of a megabyte, which is set as it stands instead.
    let done = false;
    if (text.length + editor.value.length <= UndoableLoad) {
      editor.focus();
      editor.select();
      done = text === '' ? document.execCommand('delete') : document.execCommand('insertText', false, text);
    }
    if (!done || editor.value !== text) {
      editor.value = text;
      editor.dispatchEvent(new Event('input'));
    }
  } finally {
    page.loading = false;
  }
  editor.setSelectionRange(0, 0);
  if (focused instanceof HTMLElement && focused !== document.body && focused !== editor) focused.focus();
}

function mayType(page: PageState, text: string): string | null {
  for (const c of text) if (!page.typable.includes(c)) return c;
  return null;
}

export function mountEditor(page: PageState): void {
  const editor = page.editor;
  const fields = (['n', 't', 's'] as const).map((id) => byId<HTMLInputElement>(id));

  editor.addEventListener('keydown', (event) => {
    if (event.ctrlKey || event.altKey || event.metaKey || event.key.length !== 1) return;
    const dropped = mayType(page, event.key);
    if (dropped !== null) {
      event.preventDefault();
      // Said until the next message, so that a character dropped in passing is not missed.
      page.say((t) => t.dropped(dropped));
    }
  });
  // Keyboards that type without key events (phones) are filtered where the text goes in; a
  // drop, a key or a paste that would take the text past the limit is refused, as a paste is.
  editor.addEventListener('beforeinput', (event) => {
    if (page.loading || !event.inputType.startsWith('insert')) return;
    const added = event.data ?? event.dataTransfer?.getData('text/plain') ?? '';
    const replaced = editor.value.slice(editor.selectionStart, editor.selectionEnd);
    if (encode1251(editor.value).length - encode1251(replaced).length + encode1251(added).length > MostBytes) {
      event.preventDefault();
      page.say((t) => t.pasteTooLarge(MostBytes));
      return;
    }
    if (event.inputType !== 'insertText' || event.data === null) return;
    const dropped = mayType(page, event.data);
    if (dropped !== null) {
      event.preventDefault();
      page.say((t) => t.dropped(dropped));
    }
  });
  editor.addEventListener('paste', (event) => {
    const pasted = event.clipboardData?.getData('text/plain') ?? '';
    if (encode1251(editor.value).length + encode1251(pasted).length > MostBytes) {
      event.preventDefault();
      page.say((t) => t.pasteTooLarge(MostBytes));
    }
  });
  editor.addEventListener('input', () => {
    page.kept = false;
    void page.redraw();
  });

  page.on('analysis', (analysis) => {
    fields[0].value = analysis.n;
    fields[1].value = analysis.t;
    fields[2].value = analysis.s;
  });
  page.on('language', () => {
    const t = page.texts();
    byId('editorLabel').textContent = t.grammar;
    byId('editorHelp').textContent = t.grammarHelp;
  });
}
