// The editor of large texts: CodeMirror's view lays out only the lines in sight, so that a text of
// a million lines opens, scrolls and takes keys as a short one does. It keeps the text area's
// behaviour: the key filter, the limit on what goes in, one undo step a load, and the id and the
// `value` that the page's tools read.

import { EditorSelection, EditorState, Text, type Extension } from '@codemirror/state';
import { EditorView, keymap } from '@codemirror/view';
import { history, historyKeymap, insertNewline, isolateHistory, standardKeymap } from '@codemirror/commands';

/** What the large editor asks of the page. */
export interface Hooks {
  /** The most bytes the text may take. */
  most: number;
  /** Whether a typed text holds a character the grammar cannot have; said when it does. */
  dropped(text: string): boolean;
  /** Said when something would take the text past `most`. */
  tooLarge(): void;
  /** The text changed. */
  changed(): void;
}

export interface LargeEditor {
  /** The text. */
  readonly value: string;
  /** Replaces the text as it stands, with the undo steps. */
  set(text: string): Promise<void>;
  /** Puts a whole new text in as one undo step, the cursor at its start. */
  load(text: string): Promise<void>;
  /** Puts a text in place of the selection, as a paste does. */
  insert(text: string): void;
  focus(): void;
  focused(): boolean;
}

/** The bytes of Windows-1251 a text takes: a character beyond 16 bits is one "?". */
function bytes(doc: Text): number {
  let n = 0;
  for (const iter = doc.iter(); !iter.next().done; ) {
    const chunk = iter.value;
    n += chunk.length;
    for (let i = 0; i + 1 < chunk.length; i++) {
      const unit = chunk.charCodeAt(i);
      if (unit >= 0xd800 && unit < 0xdc00) {
        const next = chunk.charCodeAt(i + 1);
        if (next >= 0xdc00 && next < 0xe000) --n, ++i;
      }
    }
  }
  return n;
}

/** The piece of a text that one task makes into lines: some milliseconds. */
const Piece = 1 << 17;

const later = () => new Promise((resolve) => setTimeout(resolve));

/**
 * The text as the view keeps it, made a piece at a time with a pause before each and after the
 * last, so that a text of a million lines never holds the page for longer than a piece.
 */
async function docOf(text: string): Promise<Text> {
  let doc: Text | null = null;
  for (let at = 0; doc === null || at < text.length; ) {
    await later();
    // Cut after a line's end, so that a CR LF stays whole.
    let end = Math.min(text.length, at + Piece);
    if (end < text.length) end = text.indexOf('\n', end) + 1 || text.length;
    const piece = Text.of(text.slice(at, end).split(/\r\n?|\n/));
    doc = doc === null ? piece : doc.append(piece);
    at = end;
  }
  await later();
  return doc;
}

/** Replaces `area` (hidden already, `height` pixels tall when shown) by the large editor. */
export async function largeEditor(
  area: HTMLTextAreaElement,
  text: string,
  from: number,
  to: number,
  height: number,
  hooks: Hooks,
): Promise<LargeEditor> {
  // A task apart from the one that ran this module.
  await later();
  const look = getComputedStyle(area);
  const extensions: Extension[] = [
    history(),
    // Enter breaks the line only: a grammar's line never starts with a space.
    keymap.of([{ key: 'Enter', run: insertNewline }, ...standardKeymap, ...historyKeymap]),
    EditorView.contentAttributes.of({
      id: 'editor',
      'aria-labelledby': 'editorLabel',
      'aria-describedby': 'editorHelp',
      spellcheck: 'false',
      autocapitalize: 'off',
      autocorrect: 'off',
    }),
    EditorView.domEventHandlers({
      keydown(event) {
        if (event.ctrlKey || event.altKey || event.metaKey || event.key.length !== 1 || !hooks.dropped(event.key)) return false;
        event.preventDefault();
        return true;
      },
    }),
    // Keyboards that type without key events (phones) are filtered where the text goes in.
    EditorView.inputHandler.of((_view, _from, _to, typed) => hooks.dropped(typed)),
    // A key, a paste or a drop that would take the text past the limit is refused.
    EditorState.transactionFilter.of((tr) => {
      if (!tr.docChanged || !tr.isUserEvent('input') || tr.newDoc.length <= hooks.most || bytes(tr.newDoc) <= hooks.most) return tr;
      hooks.tooLarge();
      return [];
    }),
    EditorView.updateListener.of((update) => {
      if (!update.docChanged) return;
      // The string follows each change: made again from the view's lines it would take longer
      // than a frame over a large text.
      if (next !== null) put(next, update.state.doc);
      else if (shown === update.startState.doc) {
        update.changes.iterChanges((fromA, toA, fromB, _toB, inserted) => {
          string = string.slice(0, fromB) + inserted.toString() + string.slice(fromB + toA - fromA);
        });
        shown = update.state.doc;
      }
      hooks.changed();
    }),
    EditorView.theme({
      '&': { height: `${height}px`, border: look.border, borderRadius: look.borderRadius, background: look.backgroundColor },
      '.cm-scroller': { font: look.font, overflow: 'auto' },
    }),
  ];
  const stateOf = (doc: Text, selection?: EditorSelection) => EditorState.create({ doc, selection, extensions });
  // The text as a string, which the page reads often, the view's text it is, and a whole new
  // text on its way into the view.
  let shown = await docOf(text);
  let string = '';
  let next: string | null = null;
  const put = (text: string, doc: Text) => {
    shown = doc;
    // As the text area's, the string's lines end in LF.
    string = text.includes('\r') ? text.replace(/\r\n?/g, '\n') : text;
    next = null;
  };
  put(text, shown);
  const clamp = (n: number) => Math.min(Math.max(n, 0), text.length);
  // In a box of its own, which the page's styles place (and the embed view hides) as they do
  // the text area: the view's own style holds its display.
  const box = document.createElement('div');
  box.className = 'large';
  const view = new EditorView({ state: stateOf(shown, EditorSelection.single(clamp(from), clamp(to))), parent: box });
  area.removeAttribute('id');
  area.after(box);
  const editor: LargeEditor = {
    get value() {
      if (shown !== view.state.doc) put(view.state.doc.toString(), view.state.doc);
      return string;
    },
    async set(text) {
      const doc = await docOf(text);
      view.setState(stateOf(doc));
      put(text, doc);
    },
    async load(text) {
      const doc = await docOf(text);
      next = text;
      view.dispatch({
        changes: { from: 0, to: view.state.doc.length, insert: doc },
        selection: { anchor: 0 },
        scrollIntoView: true,
        annotations: isolateHistory.of('full'),
        userEvent: 'load',
      });
    },
    insert(text) {
      view.dispatch({ ...view.state.replaceSelection(text), scrollIntoView: true, userEvent: 'input.paste' });
    },
    focus: () => view.focus(),
    focused: () => view.hasFocus,
  };
  // What reads and sets a text area's text reads and sets this one's; an input event sent with
  // a text so set tells the page, as the text area's does.
  Object.defineProperty(view.contentDOM, 'value', {
    get: () => editor.value,
    set: (text: string) => {
      const doc = Text.of(text.split(/\r\n?|\n/));
      view.setState(stateOf(doc));
      put(text, doc);
    },
  });
  view.contentDOM.addEventListener('input', (event) => {
    if (!event.isTrusted) hooks.changed();
  });
  return editor;
}
