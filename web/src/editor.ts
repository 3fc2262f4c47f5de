// The editor and its key filter, and the N, T and S fields the analysis fills. A text area holds
// the grammars people write; a text of many lines goes into an editor that lays out only the
// lines in sight (the browser's text area lays out every line, seconds over a million), loaded
// when such a text first comes.

import { encode1251 } from './codec';
import type { Hooks, LargeEditor } from './large';
import { byId, MostBytes, type PageState } from './state';

/** A text past either is edited in the large editor: the text area takes some 20 ms to lay out 1,000 lines. */
const LargeLength = 65536;
const LargeLines = 1000;
/** The most characters an N, T or S field shows. */
const MostShown = 4096;

function large(text: string): boolean {
  if (text.length > LargeLength) return true;
  let lines = 0;
  for (let at = text.indexOf('\n'); at >= 0; at = text.indexOf('\n', at + 1)) if (++lines > LargeLines) return true;
  return false;
}

function mayType(page: PageState, text: string): string | null {
  for (const c of text) if (c !== '\n' && !page.typable.includes(c)) return c;
  return null;
}

/** The text the user edits, in the text area or, once a large text came, the large editor. */
export class Editor {
  private big: LargeEditor | null = null;
  private growing: Promise<LargeEditor> | null = null;

  constructor(
    private readonly page: PageState,
    readonly area = byId<HTMLTextAreaElement>('editor'),
  ) {}

  get value(): string {
    return this.big?.value ?? this.area.value;
  }

  /** Whether the user is in the editor. */
  focused(): boolean {
    return this.big?.focused() ?? document.activeElement === this.area;
  }

  /** Sets the text as it stands, as the page's start and a link do: no step of the undo. */
  async set(text: string): Promise<void> {
    if (this.big === null && large(text)) await this.grow(this.area.value);
    if (this.big !== null) await this.big.set(text);
    else this.area.value = text;
  }

  /**
   * Puts a whole new text into the editor, as a file, an example or a link brings it: one step of
   * the editor's undo, so that Ctrl+Z brings back the text before it, exactly.
   */
  async load(text: string): Promise<void> {
    const page = this.page;
    if (this.value === text) return;
    if (this.big === null && (large(text) || large(this.area.value))) await this.grow(this.area.value);
    if (this.big !== null) return this.big.load(text);
    const editor = this.area;
    const focused = document.activeElement;
    page.loading = true;
    try {
      // The browser's editing command is the one way into a text area's undo stack.
      editor.focus();
      editor.select();
      const done = text === '' ? document.execCommand('delete') : document.execCommand('insertText', false, text);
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

  /**
   * Moves the text, with its selection, into the large editor; the text area is hidden at once,
   * so that the browser never lays a large text out in it.
   */
  grow(text: string, from = 0, to = from): Promise<LargeEditor> {
    const area = this.area;
    const focused = document.activeElement === area;
    const height = area.offsetHeight;
    area.hidden = true;
    area.value = text;
    this.growing ??= import('./large').then(async ({ largeEditor }) => {
      const big = await largeEditor(area, area.value, area.selectionStart, area.selectionEnd, height, this.hooks());
      area.value = '';
      this.big = big;
      if (focused) big.focus();
      return big;
    });
    area.setSelectionRange(from, to);
    return this.growing;
  }

  private hooks(): Hooks {
    const page = this.page;
    return {
      most: MostBytes,
      dropped: (text) => {
        const c = mayType(page, text);
        if (c !== null) page.say((t) => t.dropped(c));
        return c !== null;
      },
      tooLarge: () => page.say((t) => t.pasteTooLarge(MostBytes)),
      changed: () => {
        page.kept = false;
        void page.redraw();
      },
    };
  }
}

export function mountEditor(page: PageState): void {
  const editor = page.editor.area;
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
    const [from, to] = [editor.selectionStart, editor.selectionEnd];
    const replaced = editor.value.slice(from, to);
    if (encode1251(editor.value).length - encode1251(replaced).length + encode1251(added).length > MostBytes) {
      event.preventDefault();
      page.say((t) => t.pasteTooLarge(MostBytes));
      return;
    }
    if (event.inputType === 'insertText' && event.data !== null) {
      const dropped = mayType(page, event.data);
      if (dropped !== null) {
        event.preventDefault();
        page.say((t) => t.dropped(dropped));
        return;
      }
    }
    // A large paste or drop goes into the large editor, never into the text area.
    if (added.length > 0 && large(added)) {
      event.preventDefault();
      void page.editor.grow(editor.value, from, to).then((big) => big.insert(added));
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
    // A text grown large by typing, or set whole, moves into the large editor.
    if (large(editor.value)) void page.editor.grow(editor.value, editor.selectionStart, editor.selectionEnd);
    void page.redraw();
  });

  page.on('analysis', (analysis) => {
    // A field of 100,000 characters (a 2 MiB grammar's N) takes the browser tens of
    // milliseconds to lay out: past what a screen shows, it ends in "…".
    for (const [field, text] of [[fields[0], analysis.n], [fields[1], analysis.t], [fields[2], analysis.s]] as const)
      field.value = text.length > MostShown ? `${text.slice(0, MostShown)}…` : text;
  });
  page.on('language', () => {
    const t = page.texts();
    byId('editorLabel').textContent = t.grammar;
    byId('editorHelp').textContent = t.grammarHelp;
  });
}

/** Puts a whole new text into the editor as one step of its undo (see `Editor.load`). */
export function loadText(page: PageState, text: string): Promise<void> {
  return page.editor.load(text);
}
