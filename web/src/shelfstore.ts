// The shelf's files in the browser's IndexedDB: grammars with their layouts and picture sizes,
// answer sheets and lists of words. Every change is one transaction, so that a refused write
// (a full disk, a browser that keeps nothing) leaves the shelf as it was.

import { openDB, type DBSchema, type IDBPDatabase } from 'idb';

export interface ShelfFile {
  /** The file's name, as downloaded: "NAME.rg-fa", "NAME (1).answers.txt", "list.txt". */
  name: string;
  /** A grammar opens in the editor; a text (answers, a list) is read and downloaded. */
  kind: 'grammar' | 'text';
  /** The editor's text of a grammar (lines ended by LF), or the text of another file. */
  text: string;
  /** A grammar's layout file text, or null while its states stand on their grid. */
  layout: string | null;
  width: number;
  height: number;
  /** When it last changed, in milliseconds since the epoch. */
  changed: number;
}

interface Schema extends DBSchema {
  files: { key: string; value: ShelfFile };
  trash: { key: string; value: ShelfFile & { removed: number } };
  meta: { key: string; value: string };
}

/** A write the shelf refused: the name that is taken. */
export class Taken extends Error {
  constructor(readonly fileName: string) {
    super(fileName);
  }
}

/** A transaction that may be aborted for a name that is taken: its `done` then rejects, which the
 * caller, throwing Taken, does not wait for. A transaction that ends otherwise is still awaited. */
function aborting<T extends { done: Promise<void> }>(tx: T): T {
  tx.done.catch(() => undefined);
  return tx;
}

export class ShelfStore {
  private constructor(private readonly db: IDBPDatabase<Schema>) {}

  static async open(): Promise<ShelfStore> {
    const db = await openDB<Schema>('rgfa-shelf', 1, {
      upgrade(database) {
        database.createObjectStore('files', { keyPath: 'name' });
        database.createObjectStore('trash', { keyPath: 'name' });
        database.createObjectStore('meta');
      },
    });
    return new ShelfStore(db);
  }

  async list(): Promise<ShelfFile[]> {
    return (await this.db.getAll('files')).sort((a, b) => (a.name < b.name ? -1 : a.name > b.name ? 1 : 0));
  }

  async names(): Promise<string[]> {
    return this.db.getAllKeys('files');
  }

  get(name: string): Promise<ShelfFile | undefined> {
    return this.db.get('files', name);
  }

  /** Replaces the file of its name, or adds it. */
  async put(file: ShelfFile): Promise<void> {
    await this.db.put('files', file);
  }

  /** Adds all the files or none: a name that is taken throws Taken and nothing is written. */
  async addAll(files: ShelfFile[]): Promise<void> {
    const tx = aborting(this.db.transaction('files', 'readwrite'));
    try {
      for (const file of files) {
        if ((await tx.store.getKey(file.name)) !== undefined) throw new Taken(file.name);
        await tx.store.add(file);
      }
      await tx.done;
    } catch (e) {
      try {
        tx.abort();
      } catch {
        // already ended by the failure itself
      }
      throw e;
    }
  }

  /** Gives a file a new name that must be free; the current grammar keeps being current. */
  async rename(from: string, to: string): Promise<void> {
    const tx = aborting(this.db.transaction(['files', 'meta'], 'readwrite'));
    const files = tx.objectStore('files');
    const file = await files.get(from);
    if (file === undefined) return;
    if ((await files.getKey(to)) !== undefined) {
      tx.abort();
      throw new Taken(to);
    }
    await files.delete(from);
    await files.add({ ...file, name: to, changed: Date.now() });
    if ((await tx.objectStore('meta').get('current')) === from) await tx.objectStore('meta').put(to, 'current');
    await tx.done;
  }

  /** Moves a file into the trash, from where restore brings it back. */
  async remove(name: string): Promise<void> {
    const tx = aborting(this.db.transaction(['files', 'trash'], 'readwrite'));
    const file = await tx.objectStore('files').get(name);
    if (file !== undefined) {
      await tx.objectStore('trash').put({ ...file, removed: Date.now() });
      await tx.objectStore('files').delete(name);
    }
    await tx.done;
  }

  /** Brings a deleted file back under its name, which must be free again. */
  async restore(name: string): Promise<ShelfFile | undefined> {
    const tx = aborting(this.db.transaction(['files', 'trash'], 'readwrite'));
    const kept = await tx.objectStore('trash').get(name);
    if (kept === undefined) {
      await tx.done;
      return undefined;
    }
    if ((await tx.objectStore('files').getKey(name)) !== undefined) {
      tx.abort();
      throw new Taken(name);
    }
    const { removed: _, ...file } = kept;
    await tx.objectStore('files').add(file);
    await tx.objectStore('trash').delete(name);
    await tx.done;
    return file;
  }

  /** The deleted files, the latest first. */
  async trash(): Promise<string[]> {
    return (await this.db.getAll('trash')).sort((a, b) => b.removed - a.removed).map((f) => f.name);
  }

  async current(): Promise<string | null> {
    return (await this.db.get('meta', 'current')) ?? null;
  }

  async setCurrent(name: string): Promise<void> {
    await this.db.put('meta', name, 'current');
  }
}

/** A name of the shelf not yet taken: `wanted`, or its stem with " (2)", " (3)", … before the ending. */
export function freeName(wanted: string, taken: Iterable<string>): string {
  const names = new Set(taken);
  if (!names.has(wanted)) return wanted;
  const dot = wanted.endsWith('.rg-fa') ? wanted.length - 6 : wanted.lastIndexOf('.') > 0 ? wanted.lastIndexOf('.') : wanted.length;
  const [stem, ending] = [wanted.slice(0, dot), wanted.slice(dot)];
  for (let k = 2; ; ++k) {
    const name = `${stem} (${k})${ending}`;
    if (!names.has(name)) return name;
  }
}
