// The share link: the grammar, and the word if any, in the URL fragment, deflated and in
// base64url, so that a link stays short enough for a QR code. Nothing leaves the browser.

export interface Shared {
  grammar: string;
  word: string;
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
  return {
    grammar: new TextDecoder('utf-8', { fatal: true }).decode(bytes),
    word: params.get('w') ?? '',
  };
}
