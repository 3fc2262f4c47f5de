// Windows-1251, the grammar files' encoding, both ways. The browser decodes it; the encoder is
// the decoder's table turned round, so that no table is written out here.

const decoder = new TextDecoder('windows-1251');

/** The character each byte stands for. */
export const byteCharacters: number[] = Array.from({ length: 256 }, (_, b) =>
  decoder.decode(new Uint8Array([b])).codePointAt(0) ?? 0xfffd,
);

const byteOf = new Map<number, number>(byteCharacters.map((c, b) => [c, b]));

// The byte of each UTF-16 unit, -1 for none: the editor's 2 MiB are encoded at every keystroke,
// unit by unit, with no look-up of a map.
const unitByte = new Int16Array(65536).fill(-1);
for (const [c, b] of byteOf) if (c < 65536) unitByte[c] = b;

/** A character that Windows-1251 cannot hold is written as "?". */
export function encode1251(text: string): Uint8Array<ArrayBuffer> {
  const out = new Uint8Array(text.length);
  let n = 0;
  for (let i = 0; i < text.length; i++) {
    const unit = text.charCodeAt(i);
    // A character beyond the 16 bits takes two units and is one "?".
    if (unit >= 0xd800 && unit < 0xdc00 && i + 1 < text.length) {
      const next = text.charCodeAt(i + 1);
      if (next >= 0xdc00 && next < 0xe000) ++i;
    }
    const b = unitByte[unit];
    out[n++] = b < 0 ? 0x3f : b;
  }
  return out.subarray(0, n);
}

export function decode1251(bytes: Uint8Array): string {
  return decoder.decode(bytes);
}

/** Whether bytes start with UTF-8's byte-order mark, as Notepad writes it; the window reads such a file as UTF-8, and so does the page. */
export function hasUtf8Mark(bytes: Uint8Array): boolean {
  return bytes.length >= 3 && bytes[0] === 0xef && bytes[1] === 0xbb && bytes[2] === 0xbf;
}

/** The text of a file with UTF-8's mark, the mark left out. */
export function decodeMarkedUtf8(bytes: Uint8Array): string {
  return new TextDecoder('utf-8').decode(bytes.subarray(3));
}

/** The first character of text that Windows-1251 cannot hold, with its line (from 1), or null. */
export function firstUnencodable(text: string): { line: number; character: string } | null {
  let line = 1;
  for (const ch of text) {
    if (ch === '\n') ++line;
    else if (!byteOf.has(ch.codePointAt(0) ?? 0)) return { line, character: ch };
  }
  return null;
}

/**
 * The lines of `text` that hold a character Windows-1251 has not, by their number from 1, as the
 * text has them; `bytes` is its encoding, which holds a "?" wherever one was.
 */
export function unencodableLines(text: string, bytes: Uint8Array): Record<number, string> {
  const out: Record<number, string> = {};
  if (bytes.includes(0x3f))
    text.split('\n').forEach((line, i) => {
      if (firstUnencodable(line) !== null) out[i + 1] = line;
    });
  return out;
}

/**
 * Whether bytes look like a file in another encoding: UTF-8 with letters beyond ASCII, or a
 * byte-order mark of UTF-16. A Windows-1251 file of Russian text is almost never valid UTF-8.
 */
export function otherEncoding(bytes: Uint8Array): string | null {
  if (bytes.length >= 2 && ((bytes[0] === 0xff && bytes[1] === 0xfe) || (bytes[0] === 0xfe && bytes[1] === 0xff)))
    return 'UTF-16';
  if (!bytes.some((b) => b >= 0x80)) return null;
  try {
    new TextDecoder('utf-8', { fatal: true }).decode(bytes);
    return 'UTF-8';
  } catch {
    return null;
  }
}
