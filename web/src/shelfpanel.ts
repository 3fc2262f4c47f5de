// The shelf's list, loaded when first opened: new, open, rename, duplicate, delete (undone by
// "Undo", also after a reload), download one file or all of them as a .zip of Windows-1251
// grammar files with their layout files, and files opened into it several at a time: grammar
// files, JFLAP files (imported by the core as rgfa-cli import does) and lists of words.

import { zipSync } from 'fflate';
import { decode1251, decodeMarkedUtf8, encode1251, firstUnencodable, hasUtf8Mark, otherEncoding } from './codec';
import { stemOf, type Shelf } from './shelf';
import { layoutSize, openGrammar, refusal } from './shelfkeep';
import { freeName, Taken, type ShelfFile, type ShelfStore } from './shelfstore';
import { shelfTexts } from './shelftexts';
import { byId, MostBytes, type PageState } from './state';

function download(name: string, data: Uint8Array<ArrayBuffer>, type: string): void {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([data], { type }));
  link.download = name.replace(/\//g, '_');
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
}

/** A file's bytes as they are written: a grammar in Windows-1251 with CR LF, as the window
 * writes it; another file in UTF-8. Null, with the line, for a character Windows-1251 lacks. */
export function fileBytes(file: ShelfFile): Uint8Array<ArrayBuffer> | { line: number } {
  if (file.kind !== 'grammar') return new TextEncoder().encode(file.text);
  const lost = firstUnencodable(file.text);
  if (lost !== null) return { line: lost.line };
  return encode1251(file.text.replace(/\r?\n/g, '\r\n'));
}

function grammarFile(name: string, text: string, layout: string | null, page: PageState): ShelfFile {
  return {
    name,
    kind: 'grammar',
    text: text.replace(/\r\n?/g, '\n'),
    layout,
    width: page.side(page.width),
    height: page.side(page.height),
    changed: Date.now(),
  };
}

/** Reads the files chosen, all of them or none: the files for the shelf, or the sentence why not. */
async function readChosen(page: PageState, chosen: File[], taken: string[]): Promise<{ files: ShelfFile[]; said: string[] } | { refused: string }> {
  const t = shelfTexts(page.language);
  const files: ShelfFile[] = [];
  const said: string[] = [];
  const layouts = new Map<string, string>();
  const names = [...taken];
  for (const file of chosen.filter((f) => f.name.endsWith('.layout')))
    layouts.set(file.name.slice(0, -'.layout'.length), new TextDecoder('windows-1251').decode(await file.arrayBuffer()));
  for (const file of chosen) {
    const lower = file.name.toLowerCase();
    if (lower.endsWith('.layout')) {
      if (!chosen.some((other) => other.name === file.name.slice(0, -'.layout'.length)))
        return { refused: t.notOpened(file.name, t.unknownKind) };
      continue;
    }
    if (file.size > MostBytes) return { refused: t.notOpened(file.name, t.tooLargeWhy(MostBytes)) };
    const bytes = new Uint8Array(await file.arrayBuffer());
    if (lower.endsWith('.jff')) {
      const imported = await page.client.ask('importJflap', { bytes, name: file.name });
      if (imported.grammar === undefined) return { refused: imported.error ?? '' };
      if (imported.renamed !== undefined) said.push(imported.renamed);
      const name = freeName(`${file.name.replace(/\.jff$/i, '')}.rg-fa`, names);
      const entry = grammarFile(name, imported.grammar, imported.layout ?? null, page);
      const size = imported.layout === undefined ? null : layoutSize(imported.layout);
      if (size !== null) [entry.width, entry.height] = size;
      files.push(entry);
      names.push(name);
      continue;
    }
    const grammar = lower.endsWith('.rg-fa');
    if (!grammar && !lower.endsWith('.txt')) return { refused: t.notOpened(file.name, t.unknownKind) };
    const utf8 = hasUtf8Mark(bytes);
    let text: string;
    if (grammar) {
      const encoding = utf8 ? null : otherEncoding(bytes);
      if (encoding !== null) return { refused: t.notOpened(file.name, t.otherEncodingWhy(encoding)) };
      text = utf8 ? decodeMarkedUtf8(bytes) : decode1251(bytes);
    } else {
      // A list of words is read as the window reads it: UTF-8 when it is valid UTF-8.
      text = otherEncoding(bytes) === 'UTF-8' || utf8 ? new TextDecoder('utf-8').decode(bytes) : decode1251(bytes);
    }
    const name = freeName(file.name, names);
    const layout = grammar ? (layouts.get(file.name) ?? null) : null;
    const entry = grammar ? grammarFile(name, text, layout, page) : { ...grammarFile(name, text, null, page), kind: 'text' as const };
    const size = layout === null ? null : layoutSize(layout);
    if (size !== null) [entry.width, entry.height] = size;
    files.push(entry);
    names.push(name);
  }
  return { files, said };
}

// The dialog and its look, added to the page at its first opening.
const markup = `
<dialog id="shelfPanel" aria-labelledby="shelfTitle">
  <h2 id="shelfTitle"></h2>
  <p id="shelfHelp" class="hint"></p>
  <p class="shelfTools">
    <button type="button" id="shelfNew"></button>
    <button type="button" id="shelfOpen"></button>
    <input type="file" id="shelfFiles" multiple hidden accept=".rg-fa,.jff,.txt,.layout">
    <button type="button" id="shelfZip"></button>
    <button type="button" id="shelfGenerate"></button>
    <button type="button" id="shelfUndo" hidden></button>
  </p>
  <p id="shelfStatus" role="status" aria-live="polite"></p>
  <ul id="shelfList"></ul>
  <pre id="shelfViewer" hidden tabindex="0"></pre>
  <p><button type="button" id="shelfClose"></button></p>
</dialog>`;
const look = `
#shelfList { list-style: none; padding: 0; margin: 0.5em 0; max-height: 50vh; overflow: auto; }
#shelfList li { display: flex; flex-wrap: wrap; align-items: center; gap: 0.3em; padding: 0.3em 0; border-bottom: 1px solid #ddd; }
#shelfList .name { flex: 1 1 12em; overflow-wrap: anywhere; }
#shelfList .actions { display: flex; flex-wrap: wrap; gap: 0.3em; }
#shelfViewer { max-height: 40vh; overflow: auto; background: #f6f6f6; padding: 0.5em; white-space: pre-wrap; }
.shelfTools { display: flex; flex-wrap: wrap; gap: 0.4em; }
`;

interface Panel {
  dialog: HTMLDialogElement;
  list: HTMLUListElement;
  status: HTMLElement;
  viewer: HTMLPreElement;
  undo: HTMLButtonElement;
}

async function fill(page: PageState, shelf: Shelf, store: ShelfStore, panel: Panel): Promise<void> {
  const t = shelfTexts(page.language);
  const files = await store.list();
  panel.undo.hidden = (await store.trash()).length === 0;
  const items = files.map((file) => {
    const item = document.createElement('li');
    item.dataset.name = file.name;
    const name = document.createElement('span');
    name.className = 'name';
    name.textContent = file.name;
    item.append(name);
    if (file.name === shelf.current) {
      const mark = document.createElement('em');
      mark.textContent = ` (${t.current})`;
      item.append(mark);
      item.setAttribute('aria-current', 'true');
    }
    const actions = document.createElement('span');
    actions.className = 'actions';
    const action = (label: string, kind: string, work: () => Promise<void>) => {
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = label;
      button.dataset.action = kind;
      button.setAttribute('aria-label', `${label}: ${file.name}`);
      button.addEventListener('click', () => void work().catch(async (e) => say(panel, page, await refusal(page, e))));
      actions.append(button);
    };
    action(t.openItem, 'open', async () => {
      if (file.kind === 'grammar') {
        panel.dialog.close();
        await openGrammar(page, shelf, file);
      } else {
        panel.viewer.hidden = false;
        panel.viewer.textContent = file.text;
        panel.viewer.setAttribute('aria-label', `${t.viewer}: ${file.name}`);
        panel.viewer.focus();
      }
    });
    action(t.rename, 'rename', async () => {
      let to = prompt(t.newName, file.name)?.trim();
      if (to === undefined || to === '' || to === file.name) return;
      if (file.kind === 'grammar' && !to.endsWith('.rg-fa')) to += '.rg-fa';
      if (/[\\/]/.test(to) || to.startsWith('.')) return say(panel, page, t.badName(to));
      try {
        await store.rename(file.name, to);
      } catch (e) {
        if (e instanceof Taken) return say(panel, page, t.taken(to));
        throw e;
      }
      if (shelf.current === file.name) {
        shelf.current = to;
        page.fileName = stemOf(to);
        page.named = true;
        shelf.fileName = page.fileName;
      }
      say(panel, page, t.renamed(file.name, to));
      await fill(page, shelf, store, panel);
    });
    action(t.duplicate, 'duplicate', async () => {
      if (file.name === shelf.current) await shelf.keepNow();
      const kept = (await store.get(file.name)) ?? file;
      await store.addAll([{ ...kept, name: freeName(file.name, await store.names()), changed: Date.now() }]);
      await fill(page, shelf, store, panel);
    });
    action(t.remove, 'remove', async () => {
      await store.remove(file.name);
      if (shelf.current === file.name) shelf.current = null;
      say(panel, page, t.removed(file.name));
      await fill(page, shelf, store, panel);
      panel.undo.focus();
    });
    action(t.download, 'download', async () => {
      const bytes = fileBytes(file);
      if ('line' in bytes) return say(panel, page, t.unencodable(file.name, bytes.line));
      download(file.name, bytes, file.kind === 'grammar' ? 'application/octet-stream' : 'text/plain;charset=utf-8');
    });
    item.append(actions);
    return item;
  });
  if (items.length === 0) {
    const empty = document.createElement('li');
    empty.textContent = t.empty;
    items.push(empty);
  }
  panel.list.replaceChildren(...items);
}

function say(panel: Panel, page: PageState, text: string): void {
  panel.status.textContent = text;
  page.say(text);
}

function mountPanel(page: PageState, shelf: Shelf, store: ShelfStore): Panel {
  document.body.insertAdjacentHTML('beforeend', markup);
  document.head.append(Object.assign(document.createElement('style'), { textContent: look }));
  const panel: Panel = {
    dialog: byId<HTMLDialogElement>('shelfPanel'),
    list: byId<HTMLUListElement>('shelfList'),
    status: byId('shelfStatus'),
    viewer: byId<HTMLPreElement>('shelfViewer'),
    undo: byId<HTMLButtonElement>('shelfUndo'),
  };
  const refill = () => void fill(page, shelf, store, panel);
  shelf.changed.push(() => {
    if (panel.dialog.open) refill();
  });
  const guarded = (work: () => Promise<void>) => () => void work().catch(async (e) => say(panel, page, await refusal(page, e)));
  byId('shelfNew').addEventListener(
    'click',
    guarded(async () => {
      await shelf.keepNow();
      const name = freeName('grammar.rg-fa', await store.names());
      const file = grammarFile(name, '', null, page);
      await store.addAll([file]);
      panel.dialog.close();
      await openGrammar(page, shelf, file);
    }),
  );
  const input = byId<HTMLInputElement>('shelfFiles');
  byId('shelfOpen').addEventListener('click', () => input.click());
  input.addEventListener(
    'change',
    guarded(async () => {
      const chosen = [...(input.files ?? [])];
      input.value = '';
      if (chosen.length === 0) return;
      const read = await readChosen(page, chosen, await store.names());
      if ('refused' in read) return say(panel, page, read.refused);
      try {
        await store.addAll(read.files);
      } catch (e) {
        if (e instanceof Taken) return say(panel, page, shelfTexts(page.language).taken(e.fileName));
        throw e;
      }
      say(panel, page, [shelfTexts(page.language).opened(read.files.length), ...read.said].join(' '));
      refill();
    }),
  );
  byId('shelfZip').addEventListener(
    'click',
    guarded(async () => {
      await shelf.keepNow();
      const t = shelfTexts(page.language);
      const entries: Record<string, Uint8Array> = {};
      for (const file of await store.list()) {
        const bytes = fileBytes(file);
        if ('line' in bytes) return say(panel, page, t.unencodable(file.name, bytes.line));
        entries[file.name] = bytes;
        if (file.kind === 'grammar' && file.layout !== null) entries[`${file.name}.layout`] = encode1251(file.layout);
      }
      download('grammars.zip', zipSync(entries) as Uint8Array<ArrayBuffer>, 'application/zip');
      say(panel, page, t.zipped(Object.keys(entries).length));
    }),
  );
  byId('shelfUndo').addEventListener(
    'click',
    guarded(async () => {
      const [latest] = await store.trash();
      if (latest === undefined) return;
      try {
        await store.restore(latest);
      } catch (e) {
        if (e instanceof Taken) return say(panel, page, shelfTexts(page.language).taken(latest));
        throw e;
      }
      say(panel, page, shelfTexts(page.language).restored(latest));
      refill();
    }),
  );
  byId('shelfGenerate').addEventListener('click', async () => {
    panel.dialog.close();
    const dialog = await import('./generatepanel');
    await dialog.openGenerate(page, shelf);
  });
  byId('shelfClose').addEventListener('click', () => panel.dialog.close());
  const label = () => {
    const t = shelfTexts(page.language);
    for (const [id, text] of [
      ['shelfTitle', t.shelfTitle], ['shelfHelp', t.shelfHelp], ['shelfNew', t.newGrammar], ['shelfOpen', t.openFiles],
      ['shelfZip', t.downloadAll], ['shelfGenerate', page.texts().generate], ['shelfUndo', t.undoRemove], ['shelfClose', t.close],
    ] as const)
      byId(id).textContent = text;
    if (panel.dialog.open) refill();
  };
  page.on('language', label);
  label();
  return panel;
}

export async function openShelf(page: PageState, shelf: Shelf): Promise<void> {
  const store = await shelf.store;
  if (store === null) return;
  await shelf.keepNow();
  let panel = shelf.parts.shelf as Panel | undefined;
  if (panel === undefined) {
    panel = mountPanel(page, shelf, store);
    shelf.parts.shelf = panel;
  }
  panel.viewer.hidden = true;
  panel.status.textContent = '';
  await fill(page, shelf, store, panel);
  panel.dialog.showModal();
}
