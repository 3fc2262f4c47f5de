// The shelf "My grammars": the page's counterpart of the window's folder of files, kept in the
// browser. This part is loaded with the page: its two buttons, and the timing of keeping the
// grammar in the editor (the draft) as the shelf's current file while the user works. The
// keeping itself, the store, its texts, the list, the files it opens and downloads and the
// generation dialog are loaded once the first picture is drawn, or when first asked for.

import type { ShelfStore } from './shelfstore';
import { byId, type PageState } from './state';

/** What the shelf's parts share: the store, the current file and who wants to hear of changes. */
export interface Shelf {
  /** The store, opened at the first call; null when the browser gives none. */
  readonly store: Promise<ShelfStore | null>;
  /** The name of the file the editor holds, once it is on the shelf. */
  current: string | null;
  /** The page's file name when the editor last matched the current file; another one means the
   * editor got a grammar from elsewhere (a file, an example, a link), which gets a file of its own. */
  fileName: string;
  /** Whether the person named the current grammar: its file takes that name at the next keep. */
  renamed: boolean;
  /** Called after every change of the shelf. */
  changed: (() => void)[];
  /** Keeps the editor's grammar now, not a moment later. */
  keepNow(): Promise<void>;
  /** The panels made at their first opening, by name. */
  parts: Record<string, unknown>;
}

/** The grammar's name without its ending, as the page names its downloads. */
export function stemOf(name: string): string {
  return name.replace(/\.rg-fa$/, '') || 'grammar';
}

let mounted: Shelf | null = null;

/** The page's shelf, or null where it has none (the embed view). */
export function shelfOf(): Shelf | null {
  return mounted;
}

export function mountShelf(page: PageState): Shelf {
  const button = byId<HTMLButtonElement>('shelfButton');
  const generate = byId<HTMLButtonElement>('generateButton');
  let timer: ReturnType<typeof setTimeout> | null = null;
  let opened: Promise<ShelfStore | null> | null = null;
  const shelf: Shelf = {
    get store() {
      opened ??= import('./shelfstore')
        .then((m) => m.ShelfStore.open())
        .catch(async (e) => {
          page.say((await import('./shelftexts')).shelfTexts(page.language).unavailable(e instanceof Error ? e.message : String(e)));
          return null;
        });
      return opened;
    },
    current: null,
    renamed: false,
    // A grammar that came with the address is not the shelf's current one.
    fileName: /(^#|&)g=/.test(location.hash) ? '' : page.fileName,
    changed: [],
    parts: {},
    keepNow: async () => {
      if (timer === null) return;
      clearTimeout(timer);
      timer = null;
      await keep();
    },
  };
  // The current file's name is read once the first picture is drawn, before the first keep.
  page.on('analysis', () => void import('./shelfkeep').then((m) => m.readCurrent(page, shelf)));
  window.addEventListener('hashchange', () => (shelf.fileName = ''));

  const keep = async () => (await import('./shelfkeep')).keepGrammar(page, shelf);
  const later = () => {
    if (timer !== null) clearTimeout(timer);
    timer = setTimeout(() => {
      timer = null;
      void keep();
    }, 400);
  };
  // A grammar the person names at its first save keeps its file on the shelf, renamed after it
  // by the next keep.
  page.on('named', ({ from }) => {
    if (shelf.fileName !== from) return;
    shelf.renamed = true;
    later();
  });
  page.on('analysis', later);
  page.on('picture', later);
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') void shelf.keepNow();
  });

  button.addEventListener('click', async () => {
    const panel = await import('./shelfpanel');
    await panel.openShelf(page, shelf);
  });
  generate.addEventListener('click', async () => {
    const dialog = await import('./generatepanel');
    await dialog.openGenerate(page, shelf);
  });
  page.on('language', () => {
    const t = page.texts();
    button.textContent = t.shelf;
    generate.textContent = t.generate;
  });
  mounted = shelf;
  return shelf;
}
