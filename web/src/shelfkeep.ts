// The shelf's work, loaded once the first picture is drawn: the editor's grammar kept as the
// shelf's current file, a grammar of the shelf put into the editor with its places, and the
// sentence of a refused write.

import { encode1251 } from './codec';
import { Stale } from './core';
import { loadText } from './editor';
import { shelfOf, stemOf, type Shelf } from './shelf';
import { freeName, type ShelfFile } from './shelfstore';
import type { PageState } from './state';

/** A sentence for a write the browser refused; nothing on the shelf was lost. */
export async function refusal(page: PageState, error: unknown): Promise<string> {
  const t = (await import('./shelftexts')).shelfTexts(page.language);
  if (error instanceof DOMException && error.name === 'QuotaExceededError') return t.full;
  return t.refused(error instanceof Error ? error.message : String(error));
}

/** The width and height a layout's text gives ("size W H" on its second line). */
export function layoutSize(layout: string): [number, number] | null {
  const size = /^size (\d+) (\d+)\r?$/m.exec(layout);
  return size === null ? null : [Number(size[1]), Number(size[2])];
}

/** Opens a JFLAP file as rgfa-cli import reads it: onto the shelf as a grammar of its own, with the
 * file's places, and into the editor; the renaming of its symbols is said, and a file the import
 * refuses gives the import's sentence. */
export async function openJflap(page: PageState, name: string, bytes: Uint8Array): Promise<void> {
  const imported = await page.client.ask('importJflap', { bytes, name });
  if (imported.grammar === undefined) return page.say(imported.error ?? '');
  const shelf = shelfOf();
  const store = shelf === null ? null : await shelf.store;
  const layout = imported.layout ?? null;
  const [width, height] = (layout === null ? null : layoutSize(layout)) ?? [page.side(page.width), page.side(page.height)];
  const file: ShelfFile = {
    name: freeName(`${name.replace(/\.jff$/i, '')}.rg-fa`, store === null ? [] : await store.names()),
    kind: 'grammar',
    text: imported.grammar,
    layout,
    width,
    height,
    changed: Date.now(),
  };
  try {
    if (shelf !== null && store !== null) {
      await store.addAll([file]);
      await openGrammar(page, shelf, file);
    } else {
      page.fileName = stemOf(file.name);
      page.named = true;
      await loadText(page, file.text);
      page.width.value = String(width);
      page.height.value = String(height);
      await page.redraw();
      await placeAsKept(page, layout, file.name);
    }
  } catch (e) {
    return page.say(await refusal(page, e));
  }
  if (imported.renamed !== undefined) page.say(imported.renamed);
}

/** Puts a grammar of the shelf into the editor, with its size and its states' places. */
export async function openGrammar(page: PageState, shelf: Shelf, file: ShelfFile): Promise<void> {
  await shelf.keepNow();
  shelf.current = file.name;
  page.fileName = stemOf(file.name);
  page.named = true;
  shelf.fileName = page.fileName;
  const store = await shelf.store;
  await store?.setCurrent(file.name);
  await loadText(page, file.text);
  page.width.value = String(file.width);
  page.height.value = String(file.height);
  await page.redraw();
  await placeAsKept(page, file.layout, file.name);
  for (const listener of shelf.changed) listener();
}

/** Places the states as a layout file's text has them, with its picture size and the JFLAP
 * symbols it keeps; says why not when it does not fit, naming it `name` and `ending`. */
export async function placeAsKept(page: PageState, layout: string | null, name: string, ending = '.layout'): Promise<void> {
  page.symbols = [];
  if (layout === null || layout === '') return;
  try {
    const kept = await page.client.ask('readLayout', {
      bytes: encode1251(layout),
      name: `${name}${ending}`,
      states: (await page.client.ask('document', {})).states,
    });
    page.symbols = kept.symbols ?? [];
    if (kept.issue !== undefined) return page.say(kept.issue);
    if (kept.places === undefined || kept.width === undefined || kept.height === undefined) return;
    if (page.side(page.width) !== kept.width || page.side(page.height) !== kept.height) {
      page.width.value = String(kept.width);
      page.height.value = String(kept.height);
      await page.redraw();
    }
    await page.place(kept.places.map((place, row) => ({ row, place })));
  } catch (e) {
    page.failed(e);
  }
}

/** The layout file's text of the picture as it stands, or null while a state has no place. */
export async function layoutOf(page: PageState): Promise<string | null> {
  const { states, places, width, height } = await page.client.ask('document', {});
  // A state on its grid slot has no place to keep, and then the grammar keeps no layout.
  if (places.some(([x, y]) => x === '' || y === '')) return null;
  const written = await page.client.ask('layoutText', { states, places, width, height, symbols: page.symbols });
  return written.text ?? null;
}

let reading: Promise<void> | null = null;

/** Reads which file of the shelf is the current one, once. */
export function readCurrent(page: PageState, shelf: Shelf): Promise<void> {
  reading ??= shelf.store.then(async (store) => {
    if (store === null) return;
    shelf.current = await store.current();
    if (shelf.current !== null && shelf.fileName === page.fileName) {
      page.fileName = stemOf(shelf.current);
      shelf.fileName = page.fileName;
      // A name the shelf gave a typed grammar is no name of its own: its first save asks.
      page.named = !/^grammar( \(\d+\))?$/.test(page.fileName);
    }
  });
  return reading;
}

// Whether the last keep was refused: said once, not at every key.
let refused = false;

/** Keeps the editor's grammar as the shelf's current file; a grammar that came from elsewhere (a
 * file, an example, a link) gets a file of its own. */
export async function keepGrammar(page: PageState, shelf: Shelf): Promise<void> {
  await readCurrent(page, shelf);
  const store = await shelf.store;
  if (store === null) return;
  // A name given meanwhile (the first save) wins over the one this keep began with.
  const began = page.fileName;
  try {
    let name = shelf.current;
    const existing = name === null ? undefined : await store.get(name);
    const renamed = shelf.renamed;
    shelf.renamed = false;
    if (renamed && name !== null && existing?.kind === 'grammar') {
      const from = name;
      name = freeName(`${page.fileName}.rg-fa`, (await store.names()).filter((n) => n !== from));
      if (name !== from) await store.rename(from, name);
    } else if (name === null || existing === undefined || existing.kind !== 'grammar' || page.fileName !== shelf.fileName) {
      name = freeName(`${page.fileName}.rg-fa`, await store.names());
      // The JFLAP symbols were the other grammar's.
      if (page.fileName !== shelf.fileName) page.symbols = [];
    }
    const layout = await layoutOf(page);
    await store.put({
      name,
      kind: 'grammar',
      text: page.editor.value,
      layout,
      width: page.side(page.width),
      height: page.side(page.height),
      changed: Date.now(),
    });
    if (name !== shelf.current) {
      shelf.current = name;
      // A name the person gave while this keep ran is the next keep's, which renames the file.
      if (page.fileName === began && !shelf.renamed) page.fileName = stemOf(name);
      await store.setCurrent(name);
    }
    if (page.fileName === began && !shelf.renamed) shelf.fileName = page.fileName;
    refused = false;
    for (const listener of shelf.changed) listener();
  } catch (e) {
    // A keep whose calls a cancel stopped is made again with the picture the new worker draws.
    if (e instanceof Stale) return;
    // The editor goes on, and the shelf keeps what it had.
    if (!refused) page.say(await refusal(page, e));
    refused = true;
  }
}
