// The draft: the editor's text, the word, the states' places and the picture's size, kept in
// the browser (IndexedDB) as the user works, and brought back after a reload, a crash or a tab
// the browser discarded.

import type { Place } from './protocol';
import type { PageState } from './state';

export interface Draft {
  text: string;
  word: string;
  width: string;
  height: string;
  /** Every state's X and Y cells, or null while none was moved. */
  places: Place[] | null;
  /** Whether the text is kept elsewhere too: saved to a file or put into a link. */
  kept: boolean;
}

const Database = 'rgfa';
const Store = 'drafts';
const Key = 'current';

function database(): Promise<IDBDatabase> {
  return new Promise((resolve, reject) => {
    const request = indexedDB.open(Database, 1);
    request.onupgradeneeded = () => request.result.createObjectStore(Store);
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}

async function inStore<T>(mode: IDBTransactionMode, work: (store: IDBObjectStore) => IDBRequest<T>): Promise<T> {
  const db = await database();
  try {
    return await new Promise<T>((resolve, reject) => {
      const transaction = db.transaction(Store, mode);
      const request = work(transaction.objectStore(Store));
      transaction.oncomplete = () => resolve(request.result);
      transaction.onerror = () => reject(transaction.error);
      transaction.onabort = () => reject(transaction.error);
    });
  } finally {
    db.close();
  }
}

/** The kept draft, or null when there is none (or the browser keeps nothing). */
export async function readDraft(): Promise<Draft | null> {
  try {
    return ((await inStore('readonly', (s) => s.get(Key))) as Draft | undefined) ?? null;
  } catch {
    return null;
  }
}

/** Keeps the draft; throws with the browser's reason when it cannot. */
export async function writeDraft(draft: Draft): Promise<void> {
  await inStore('readwrite', (s) => s.put(draft, Key));
}

/** Keeps the draft a moment after each change, and says once when the browser refuses it. */
export function mountDraft(page: PageState): void {
  let timer: ReturnType<typeof setTimeout> | null = null;
  let refused = false;
  const keep = async () => {
    timer = null;
    try {
      // The places come with every picture: a draft kept while the core works asks it nothing.
      const places = page.analysis?.places ?? [];
      const moved = places.some(([x, y]) => x !== '' || y !== '');
      await writeDraft({
        text: page.editor.value,
        word: page.word.value,
        width: page.width.value,
        height: page.height.value,
        places: moved ? places : null,
        kept: page.kept,
      });
      refused = false;
    } catch (e) {
      if (!refused) page.say((t) => t.draftRefused(String(e instanceof Error ? e.message : e)));
      refused = true;
    }
  };
  const later = () => {
    if (timer !== null) clearTimeout(timer);
    timer = setTimeout(() => void keep(), 300);
  };
  page.on('analysis', later);
  page.on('picture', later);
  // A tab the browser is about to put away keeps what the last moment changed.
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden' && timer !== null) {
      clearTimeout(timer);
      void keep();
    }
  });
}
