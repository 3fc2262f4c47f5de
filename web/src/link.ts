// The share link: the grammar and the word in the page's address.

import { encode1251 } from './codec';
import { loadText } from './editor';
import { fragmentOf, sharedOf } from './share';
import { byId, MostBytes, type PageState } from './state';

/** Puts the grammar and the word of the address's link into the editor; false for none. */
export async function openLink(page: PageState): Promise<boolean> {
  if (location.hash.length < 2) return false;
  try {
    // A character of Windows-1251 takes at most 3 bytes of UTF-8.
    const shared = await sharedOf(location.hash, 3 * MostBytes);
    if (shared === null) return false;
    if (encode1251(shared.grammar).length > MostBytes) throw new Error('too large');
    loadText(page, shared.grammar);
    page.word.value = shared.word;
    return true;
  } catch {
    page.say(page.texts().brokenLink);
    return false;
  }
}

export function mountLink(page: PageState): void {
  byId('share').addEventListener('click', async () => {
    const fragment = await fragmentOf({ grammar: page.editor.value, word: page.word.value });
    history.replaceState(null, '', `#${fragment}`);
    try {
      await navigator.clipboard.writeText(location.href);
      page.say(page.texts().shareCopied);
    } catch {
      page.say(page.texts().shareShown);
    }
  });
  window.addEventListener('hashchange', async () => {
    if (await openLink(page)) void page.redraw();
  });
  page.on('language', () => {
    byId('share').textContent = page.texts().share;
  });
}
