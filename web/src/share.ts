// The share link: the grammar, and the word if any, in the URL fragment, deflated and in
// base64url, so that a link stays short enough for a QR code. Nothing leaves the browser.

export interface Shared {
  grammar: string;
  word: string;
}

async function pipe(bytes: Uint8Array<ArrayBuffer>, stream: CompressionStream | DecompressionStream): Promise<Uint8Array> {
  const out = new Blob([bytes]).stream().pipeThrough(stream);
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
  const packed = await pipe(new TextEncoder().encode(shared.grammar), new CompressionStream('deflate-raw'));
  let fragment = `g=${toBase64Url(packed)}`;
  if (shared.word !== '') fragment += `&w=${encodeURIComponent(shared.word)}`;
  return fragment;
}

/** Reads a fragment made by fragmentOf; null when it holds no grammar; throws when it is damaged. */
export async function sharedOf(fragment: string): Promise<Shared | null> {
  const params = new URLSearchParams(fragment.replace(/^#/, ''));
  const grammar = params.get('g');
  if (grammar === null) return null;
  const bytes = await pipe(fromBase64Url(grammar), new DecompressionStream('deflate-raw'));
  return {
    grammar: new TextDecoder('utf-8', { fatal: true }).decode(bytes),
    word: params.get('w') ?? '',
  };
}
