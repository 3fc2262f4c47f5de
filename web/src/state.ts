// The page's one piece of shared state, given to every panel: the core client, the language,
// the newest analysis, and the redraw cycle in which the newest text wins. Panels keep what is
// theirs alone in their own closures, and hear of each other through the events here.

import { encode1251, unencodableLines } from './codec';
import { CoreClient, Stale } from './core';
import { Editor } from './editor';
import { chooseLanguage, texts, type Language, type Texts } from './i18n';
import type { Analysis, Picture, Place, Symbols } from './protocol';
import type { Practice } from './share';

/**
 * A sentence for the status line: worded for a language, so that a switch words it again; or,
 * for one worded by the core in the language of its request, the sentence as it stands.
 */
export type Wording = string | ((t: Texts) => string);

/** The editor takes grammars of at most 2 MiB, as the window's does. */
export const MostBytes = 2 * 1024 * 1024;

/** What the panels hear of: a new analysis, a picture drawn again, the language switched. */
export interface PageEvents {
  analysis: Analysis;
  picture: Picture;
  language: Language;
  /** The person named the grammar in the editor, which was called `from`, at its first save. */
  named: { from: string };
  /** The automaton panel drew a view of its automaton. */
  automaton: { view: 'dfa' | 'minimal' | 'regex' };
  /**
   * A new worker is being given the page's state after a cancel: a panel that keeps more in
   * the core than the grammar (the words table's list) asks for it again here, at once.
   */
  restarted: null;
}

export function byId<T extends HTMLElement>(id: string): T {
  const element = document.getElementById(id);
  if (element === null) throw new Error(`the page has no element #${id}`);
  return element as T;
}

/** Words the buttons named by id: each its text and its tooltip, in the page's language. */
export function labelButtons(rows: readonly (readonly [id: string, text: string, hint: string])[]): void {
  for (const [id, text, hint] of rows) {
    byId(id).textContent = text;
    byId(id).title = hint;
  }
}

export class PageState {
  language: Language;
  /** The characters the key filter lets through, as the core gives them. */
  typable = '';
  /** The newest analysis shown, with the picture drawn since. */
  analysis: Analysis | null = null;
  /** The task of the practice link the page was opened with, or null. */
  practice: Practice | null = null;
  /** The grammar's name, for the files saved: the file or example it came from. */
  fileName = 'grammar';
  /** Whether the grammar has a name of its own; a typed one is asked for one at its first save. */
  named = false;
  /** What the letters of a grammar imported from a JFLAP file stand for there, for a .jff. */
  symbols: Symbols = [];
  /** Whether the editor's text is kept elsewhere too (a saved file, a link) since its last edit. */
  kept = false;
  /** Whether a whole text is being put into the editor, which the key filter lets through. */
  loading = false;
  /** How large the picture is shown, 0.25 to 4: the view only, never the picture's size. */
  zoom = 1;
  readonly client: CoreClient;
  readonly editor: Editor = new Editor(this);
  readonly word = byId<HTMLInputElement>('word');
  readonly width = byId<HTMLInputElement>('width');
  readonly height = byId<HTMLInputElement>('height');
  private readonly status = byId<HTMLParagraphElement>('status');
  /** What the status line says, to be said again in a language switched to. */
  private spoken: Wording = '';
  private readonly listeners: { [E in keyof PageEvents]: ((value: PageEvents[E]) => void)[] } = {
    analysis: [],
    picture: [],
    language: [],
    named: [],
    automaton: [],
    restarted: [],
  };
  // The text of the newest redraw, and how often it changed: an answer worked out for an
  // earlier grammar (an arrangement) is known by it.
  private drawnText: string | null = null;
  private busy: Promise<() => void> | null = null;
  private grammarChanges = 0;
  // The number of the newest redraw and of the newest call that draws the picture: an answer
  // to an older one is not shown.
  private tickets = 0;
  private newestRedraw = 0;
  private newestPicture = 0;

  constructor() {
    this.language = chooseLanguage(localStorage.getItem('rgfa-language'), navigator.languages ?? [navigator.language]);
    this.client = new CoreClient(
      () => this.language === 'en',
      (why) => this.say((t) => t.coreFailed(why)),
      () => {
        void this.give(this.analysis?.places ?? null);
        this.emit('restarted', null);
      },
    );
    // What runs for longer than a moment is shown, with a way to stop it: loaded when first needed.
    this.client.onSlow = () => {
      this.busy ??= import('./busy').then((busy) => busy.mountBusy(this));
      this.busy.then((show) => show()).catch((e) => this.failed(e));
    };
    this.on('language', () => {
      if (typeof this.spoken === 'function') this.say(this.spoken);
    });
  }

  /**
   * Gives the core the editor's grammar, the word, the size and the states' `places`: the
   * calls it makes go before every other call (see CoreClient.giveState).
   */
  give(places: readonly Place[] | null): Promise<unknown> {
    const asked = [this.redraw()];
    if (places !== null) asked.push(this.place(places.map((place, row) => ({ row, place }))));
    return Promise.all(asked);
  }

  /** A number that changes whenever the grammar sent to the core does. */
  grammar(): number {
    return this.grammarChanges;
  }

  texts(): Texts {
    return texts(this.language);
  }

  on<E extends keyof PageEvents>(event: E, listener: (value: PageEvents[E]) => void): void {
    this.listeners[event].push(listener);
  }

  emit<E extends keyof PageEvents>(event: E, value: PageEvents[E]): void {
    for (const listener of this.listeners[event]) listener(value);
  }

  /** The status line under the picture. */
  say(text: Wording): void {
    this.spoken = text;
    this.status.textContent = typeof text === 'string' ? text : text(this.texts());
  }

  saying(): string {
    return this.status.textContent ?? '';
  }

  /** A picture side as the core takes it. */
  side(field: HTMLInputElement): number {
    const n = Math.trunc(Number(field.value));
    return Number.isFinite(n) ? Math.min(2000, Math.max(5, n)) : 284;
  }

  /** Analyses the editor's text with the word and draws it; only the newest is shown. */
  async redraw(): Promise<void> {
    const ticket = ++this.tickets;
    this.newestRedraw = ticket;
    this.newestPicture = ticket;
    if (this.editor.value !== this.drawnText) {
      this.drawnText = this.editor.value;
      this.grammarChanges++;
    }
    try {
      const text = this.editor.value;
      const bytes = encode1251(text);
      const analysis = await this.client.ask('redraw', {
        bytes,
        lines: unencodableLines(text, bytes),
        width: this.side(this.width),
        height: this.side(this.height),
        word: this.word.value,
      });
      if (ticket !== this.newestRedraw) return;
      this.analysis = analysis;
      this.emit('analysis', analysis);
    } catch (e) {
      this.failed((t) => t.picture, e);
    }
  }

  /** Gives states new places and draws the picture again; only the newest picture is shown. */
  async place(moves: { row: number; place: Place }[]): Promise<void> {
    const ticket = ++this.tickets;
    this.newestPicture = ticket;
    try {
      const picture = await this.client.ask('place', { moves });
      if (ticket !== this.newestPicture || this.analysis === null) return;
      this.analysis = { ...this.analysis, ...picture };
      this.emit('picture', picture);
    } catch (e) {
      this.failed((t) => t.picture, e);
    }
  }

  /**
   * Says in one sentence that `what` (a control's text) failed, and why; with the error alone,
   * that a request failed. A stale call is no failure.
   */
  failed(what: Wording, error: unknown): void;
  failed(error: unknown): void;
  failed(...args: unknown[]): void {
    const error = args.length > 1 ? args[1] : args[0];
    if (error instanceof Stale) return;
    // The reason is the core's or the browser's, in the language it was given in.
    const why = String(error instanceof Error ? error.message : error).replace(/\.+$/, '');
    if (args.length < 2) return this.say((t) => t.requestFailed(why));
    const what = args[0] as Wording;
    this.say((t) => t.failed(typeof what === 'string' ? what : what(t), why));
  }
}
