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
 * Puts the link's grammar and word into the editor; false when there is none, or when the user
 * keeps a draft that is kept nowhere else (`draft`: the text that the link would replace).
 */
export async function openLink(page: PageState, draft: string | null, undoable = true): Promise<boolean> {
  const shared = await linked(page);
  if (shared === null) return false;
  if (draft !== null && draft !== shared.grammar && !(await mayReplace())) {
    history.replaceState(null, '', location.pathname + location.search);
    return false;
  }
  if (undoable) await loadText(page, shared.grammar);
  else await page.editor.set(shared.grammar);
  page.word.value = shared.word;
  page.kept = true;
  // A link carries no name: its grammar is named at its first save.
  page.named = false;
  page.fileName = 'grammar';
  return true;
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
    const fragment = await fragmentOf({ grammar: page.editor.value, word: page.word.value });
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
    if (!(await link())) return;
    page.kept = true;
    try {
      await navigator.clipboard.writeText(location.href);
      page.say((t) => t.shareCopied);
    } catch {
      page.say((t) => t.shareShown);
    }
  });
  page.on('analysis', () => {
    if (!live()) return;
    if (timer !== null) clearTimeout(timer);
    timer = setTimeout(() => {
      timer = null;
      void link(true).then((made) => {
        if (made) page.kept = true;
      });
    }, 300);
  });
  window.addEventListener('hashchange', async () => {
    if (timer !== null) clearTimeout(timer);
    timer = null;
    written = location.hash;
    if (await openLink(page, page.kept ? null : page.editor.value)) void page.redraw();
  });
  page.on('language', () => {
    const t = page.texts();
    byId('share').textContent = t.share;
    for (const [id, text] of [['replaceTitle', t.replaceTitle], ['replaceText', t.replaceText], ['replaceOpen', t.replaceOpen], ['replaceKeep', t.replaceKeep]] as const)
      byId(id).textContent = text;
  });
}
