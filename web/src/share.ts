// The share link: the grammar, the word if any, and the states' places if any, in the URL
// fragment, deflated and in base64url, so that a link stays short enough for a QR code. Nothing
// leaves the browser.

export interface Shared {
  grammar: string;
  word: string;
  /** The picture's size and the states' places, as the text of the core's layout file; absent
   * while the states stand on their grid slots. */
  layout?: string;
}

async function deflate(bytes: Uint8Array<ArrayBuffer>): Promise<Uint8Array> {
  const out = new Blob([bytes]).stream().pipeThrough(new CompressionStream('deflate-raw'));
  return new Uint8Array(await new Response(out).arrayBuffer());
}

function toBase64Url(bytes: Uint8Array): string {
  let binary = '';
  for (const b of bytes) binary += String.fromCharCode(b);
  return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

function fromBase64Url(text: string): Uint8Array<ArrayBuffer> {
  if (!/^[A-Za-z0-9_-]*$/.test(text)) throw new Error('not base64url');
  const binary = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
  return Uint8Array.from(binary, (c) => c.charCodeAt(0));
}

export async function fragmentOf(shared: Shared): Promise<string> {
  const packed = await deflate(new TextEncoder().encode(shared.grammar));
  let fragment = `g=${toBase64Url(packed)}`;
  if (shared.word !== '') fragment += `&w=${encodeURIComponent(shared.word)}`;
  if (shared.layout !== undefined) fragment += `&l=${toBase64Url(await deflate(new TextEncoder().encode(shared.layout)))}`;
  return fragment;
}

// Inflates at most `most` bytes: a link of a few kilobytes can inflate to gigabytes, so the
// reading stops, and throws, as soon as it passes the bound.
async function inflate(bytes: Uint8Array<ArrayBuffer>, most: number): Promise<Uint8Array> {
  const reader = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('deflate-raw')).getReader();
  const chunks: Uint8Array[] = [];
  let length = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    length += value.length;
    if (length > most) {
      void reader.cancel();
      throw new Error('too large');
    }
    chunks.push(value);
  }
  const out = new Uint8Array(length);
  let at = 0;
  for (const chunk of chunks) {
    out.set(chunk, at);
    at += chunk.length;
  }
  return out;
}

/**
 * Reads a fragment made by fragmentOf; null when it holds no grammar; throws when it is damaged
 * or its grammar takes more than `mostBytes` bytes of UTF-8.
 */
export async function sharedOf(fragment: string, mostBytes: number): Promise<Shared | null> {
  const params = new URLSearchParams(fragment.replace(/^#/, ''));
  const grammar = params.get('g');
  if (grammar === null) return null;
  const bytes = await inflate(fromBase64Url(grammar), mostBytes);
  const utf8 = new TextDecoder('utf-8', { fatal: true });
  const layout = params.get('l');
  return {
    grammar: utf8.decode(bytes),
    word: params.get('w') ?? '',
    ...(layout === null ? {} : { layout: utf8.decode(await inflate(fromBase64Url(layout), mostBytes)) }),
  };
}

/**
 * A practice task: its sentence and either the key (a grammar or an expression), or, for a link
 * without hints, only the digest of the key's canonical minimal automaton.
 */
export interface Practice {
  task: string;
  key?: string;
  digest?: string;
}

export async function practiceFragmentOf(practice: Practice): Promise<string> {
  const packed = await deflate(new TextEncoder().encode(JSON.stringify(practice)));
  return `task=${toBase64Url(packed)}`;
}

/** Reads a fragment made by practiceFragmentOf; null when it holds no task; throws when damaged. */
export async function practiceOf(fragment: string, mostBytes: number): Promise<Practice | null> {
  const packed = new URLSearchParams(fragment.replace(/^#/, '')).get('task');
  if (packed === null) return null;
  const bytes = await inflate(fromBase64Url(packed), mostBytes);
  const read: unknown = JSON.parse(new TextDecoder('utf-8', { fatal: true }).decode(bytes));
  const field = (name: string): string | undefined => {
    const value = (read as Record<string, unknown>)[name];
    return typeof value === 'string' ? value : undefined;
  };
  const task = typeof read === 'object' && read !== null ? field('task') : undefined;
  if (task === undefined || (field('key') === undefined) === (field('digest') === undefined)) throw new Error('not a task');
  return { task, key: field('key'), digest: field('digest') };
}

/** The digest of a no-hints link: SHA-256 of the task, a line break and the canonical text, in hex. */
export async function practiceDigest(task: string, canonical: string): Promise<string> {
  const hash = await crypto.subtle.digest('SHA-256', new TextEncoder().encode(`${task}\n${canonical}`));
  return Array.from(new Uint8Array(hash), (b) => b.toString(16).padStart(2, '0')).join('');
}
