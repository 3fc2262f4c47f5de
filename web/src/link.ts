// The share link: the grammar and the word in the page's address. Once made, the link follows
// the editing, so that a reload never shows an older grammar; a link the browsers cannot open is
// refused.

import { encode1251 } from './codec';
import { readDraft } from './draft';
import { loadText } from './editor';
import { fragmentOf, sharedOf, type Shared } from './share';
import { byId, MostBytes, type PageState } from './state';

/** The longest address every browser opens (Chromium takes 2 MB, others far less). */
export const MostLinkLength = 65536;

/** The grammar and word of the address's link; null for none, or a damaged link (said). */
async function linked(page: PageState): Promise<Shared | null> {
  if (location.hash.length < 2) return null;
  try {
    // A character of Windows-1251 takes at most 3 bytes of UTF-8.
    const shared = await sharedOf(location.hash, 3 * MostBytes);
    if (shared !== null && encode1251(shared.grammar).length > MostBytes) throw new Error('too large');
    return shared;
  } catch {
    page.say((t) => t.brokenLink);
    return null;
  }
}

/** Asks whether a link may replace a draft that is kept nowhere else. */
function mayReplace(): Promise<boolean> {
  const dialog = byId<HTMLDialogElement>('replaceDraft');
  return new Promise((resolve) => {
    const answer = (yes: boolean) => {
      dialog.close();
      resolve(yes);
    };
    byId('replaceOpen').onclick = () => answer(true);
    byId('replaceKeep').onclick = () => answer(false);
    dialog.oncancel = () => resolve(false);
    dialog.showModal();
  });
}

/**
 * Puts the link's grammar and word into the editor, and returns what the link holds; null when
 * there is none, or when the user keeps a draft that is kept nowhere else (`draft`: the text that
 * the link would replace). Its places are for placeLinked once the picture is drawn.
 */
export async function openLink(page: PageState, draft: string | null, undoable = true): Promise<Shared | null> {
  const shared = await linked(page);
  if (shared === null) return null;
  if (draft !== null && draft !== shared.grammar && !(await mayReplace())) {
    history.replaceState(null, '', location.pathname + location.search);
    return null;
  }
  if (undoable) await loadText(page, shared.grammar);
  else await page.editor.set(shared.grammar);
  page.word.value = shared.word;
  page.kept = true;
  // A link carries no name: its grammar is named at its first save.
  page.named = false;
  page.fileName = 'grammar';
  return shared;
}

/**
 * Places the states as the link holds them, with the picture's size, as the shelf places a
 * grammar's kept layout; a link without places draws as it did, and one whose places do not fit
 * the grammar says why.
 */
export async function placeLinked(page: PageState, shared: Shared): Promise<void> {
  if (shared.layout === undefined) return;
  const { placeAsKept } = await import('./shelfkeep');
  await placeAsKept(page, shared.layout, page.texts().share, '');
}

/** The draft a link opened at the start would replace, if it is kept nowhere else. */
export async function unkeptDraft(): Promise<string | null> {
  const draft = await readDraft();
  return draft !== null && !draft.kept && draft.text !== '' ? draft.text : null;
}

export function mountLink(page: PageState): void {
  // The address holds a link that follows the editing.
  const live = () => location.hash.startsWith('#g=');
  let timer: ReturnType<typeof setTimeout> | null = null;
  // The fragment this page wrote last: an address changed since by a new link is left alone.
  let written = location.hash;

  /** Puts the grammar into the address; false, with a sentence, when no browser would open it. */
  async function link(following = false): Promise<boolean> {
    const before = location.hash;
    // The places are the core's layout file's text, which the second module writes: taken at
    // every "Link", and, as the editing goes on, into a link that holds them already, so that a
    // link opened without them does not load the module.
    const placed = !following || /(^#|&)l=/.test(before);
    const layout = (placed ? await (await import('./shelfkeep')).layoutOf(page) : null) ?? undefined;
    const fragment = await fragmentOf({ grammar: page.editor.value, word: page.word.value, ...(layout === undefined ? {} : { layout }) });
    if (following && (location.hash !== before || before !== written)) return false;
    const address = `${location.origin}${location.pathname}${location.search}#${fragment}`;
    if (address.length > MostLinkLength) {
      page.say((t) => t.linkTooLong(address.length, MostLinkLength));
      if (live()) history.replaceState(null, '', location.pathname + location.search);
      return false;
    }
    history.replaceState(null, '', `#${fragment}`);
    written = location.hash;
    return true;
  }

  byId('share').addEventListener('click', async () => {
    try {
      if (!(await link())) return;
    } catch (e) {
      return page.failed((t) => t.share, e);
    }
    page.kept = true;
    try {
      await navigator.clipboard.writeText(location.href);
      page.say((t) => t.shareCopied);
    } catch {
      page.say((t) => t.shareShown);
    }
  });
  // A drag or an arrangement reaches the link as typing does.
  const follow = () => {
    if (!live()) return;
    if (timer !== null) clearTimeout(timer);
    timer = setTimeout(() => {
      timer = null;
      link(true)
        .then((made) => {
          if (made) page.kept = true;
        })
        .catch((e) => page.failed(e));
    }, 300);
  };
  page.on('analysis', follow);
  page.on('picture', follow);
  window.addEventListener('hashchange', async () => {
    if (timer !== null) clearTimeout(timer);
    timer = null;
    written = location.hash;
    const shared = await openLink(page, page.kept ? null : page.editor.value);
    if (shared === null) return;
    await page.redraw();
    await placeLinked(page, shared);
  });
  page.on('language', () => {
    const t = page.texts();
    byId('share').textContent = t.share;
    for (const [id, text] of [['replaceTitle', t.replaceTitle], ['replaceText', t.replaceText], ['replaceOpen', t.replaceOpen], ['replaceKeep', t.replaceKeep]] as const)
      byId(id).textContent = text;
  });
}
