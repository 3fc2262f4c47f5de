// Files: opening a grammar file, saving it, the examples, and the picture's exports in every
// format of the core's table that the page can write.

import { decode1251, decodeMarkedUtf8, encode1251, firstUnencodable, hasUtf8Mark, otherEncoding } from './codec';
import { loadText } from './editor';
import { examples } from './examples';
import { paint } from './painter';
import type { ExportFormat } from './protocol';
import { byId, MostBytes, type PageState } from './state';

export function download(name: string, data: BlobPart, type: string): void {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([data], { type }));
  link.download = name;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
}

/**
 * The name the grammar's files take: its file's or example's, or, for a typed grammar, the one
 * asked for at its first save or export; null when the person declines to name it.
 */
export async function grammarName(page: PageState): Promise<string | null> {
  if (page.named) return page.fileName;
  const { askName } = await import('./askname');
  const name = await askName(page, page.fileName);
  if (name === null) return null;
  const from = page.fileName;
  page.fileName = name;
  page.named = true;
  page.emit('named', { from });
  return name;
}

/** One choice of a menu: a button, which a click or Enter takes. */
function menuItem(text: string, value: string, choose: () => void): HTMLButtonElement {
  const item = document.createElement('button');
  item.type = 'button';
  item.textContent = text;
  item.dataset.value = value;
  item.addEventListener('click', choose);
  return item;
}

/** Whether the browser encodes a bitmap format: it gives PNG for one it does not know. */
function encodes(format: ExportFormat): boolean {
  const type = `image/${format.extension}`;
  return document.createElement('canvas').toDataURL(type).startsWith(`data:${type}`);
}

/** Opens a grammar file's bytes: Windows-1251, or UTF-8 with its mark; a JFLAP file is imported. */
export async function openBytes(page: PageState, name: string, bytes: Uint8Array): Promise<void> {
  if (bytes.length > MostBytes) return page.say((t) => t.tooLarge(name, MostBytes));
  if (/\.jff$/i.test(name)) return (await import('./shelfkeep')).openJflap(page, name, bytes);
  const utf8 = hasUtf8Mark(bytes);
  const encoding = utf8 ? null : otherEncoding(bytes);
  if (encoding !== null) return page.say((t) => t.otherEncoding(name, encoding));
  page.fileName = name.replace(/\.[^.]*$/, '') || 'grammar';
  page.named = true;
  page.symbols = [];
  await loadText(page, utf8 ? decodeMarkedUtf8(bytes) : decode1251(bytes));
  page.say(utf8 ? (t) => t.readAsUtf8(name) : '');
  void page.redraw();
}

export function mountFiles(page: PageState): void {
  const fileInput = byId<HTMLInputElement>('file');
  const exportMenu = byId('exportMenu');
  const exampleMenu = byId('examplesMenu');
  const scaleChoice = byId<HTMLSelectElement>('exportScale');
  let formats: ExportFormat[] = [];

  byId('open').addEventListener('click', () => fileInput.click());
  fileInput.addEventListener('change', async () => {
    const file = fileInput.files?.[0];
    if (file === undefined) return;
    await openBytes(page, file.name, new Uint8Array(await file.arrayBuffer()));
    fileInput.value = '';
  });
  byId('save').addEventListener('click', async () => {
    const named = await grammarName(page);
    if (named === null) return;
    const name = `${named}.rg-fa`;
    // A character that the file's encoding cannot hold would be lost: the save is refused, as the window's.
    const lost = firstUnencodable(page.editor.value);
    if (lost !== null) {
      const code = (lost.character.codePointAt(0) ?? 0).toString(16).toUpperCase().padStart(4, '0');
      return page.say((t) => t.notEncodable(name, lost.line, lost.character, code));
    }
    // Lines end in CR LF, as the window writes them.
    const text = page.editor.value.replace(/\r?\n/g, '\r\n');
    download(name, encode1251(text), 'application/octet-stream');
    page.kept = true;
    page.say((t) => t.saved(name));
  });

  // A choice takes effect on a click or Enter, never on moving through the list.
  function fillExports(): void {
    exportMenu.replaceChildren(...formats.map((f) => menuItem(f.label, f.id, () => void exportAs(f))));
  }
  void page.client.ready.then((ready) => {
    formats = ready.formats.filter((f) => f.source !== 'bitmap' || encodes(f));
    fillExports();
  });
  async function exportAs(format: ExportFormat): Promise<void> {
    exportMenu.hidePopover();
    const named = await grammarName(page);
    const analysis = page.analysis;
    if (analysis === null || named === null) return;
    // Named after the grammar and the view: the tikzpicture alone is not the TikZ document.
    const name = named + format.ending;
    // PNG and SVG at a scale of 1 to 4, as `rgfa-cli render --scale` writes them: the same
    // geometry drawn again that many times as large each way.
    const scale = Number(scaleChoice.value) || 1;
    if (format.source === 'bitmap') {
      // The picture as drawn, without a word's marks: at scale 1 one pixel a picture pixel.
      const bitmap = document.createElement('canvas');
      bitmap.width = analysis.width * scale;
      bitmap.height = analysis.height * scale;
      const context = bitmap.getContext('2d') as CanvasRenderingContext2D;
      context.setTransform(scale, 0, 0, scale, 0, 0);
      paint(context, analysis.calls);
      const type = `image/${format.extension}`;
      bitmap.toBlob((blob) => {
        if (blob === null) return page.failed((t) => `${t.exportAs} ${format.label}`, '');
        download(name, blob, type);
        page.say((t) => t.exported(name));
      }, type);
      return;
    }
    try {
      const written = await page.client.ask('write', { format: format.id, scale, symbols: page.symbols });
      if (written.text === undefined) return page.failed((t) => `${t.exportAs} ${format.label}`, written.error ?? '');
      download(name, written.text, format.extension === 'svg' ? 'image/svg+xml' : 'text/plain');
      page.say((t) => t.exported(name));
    } catch (e) {
      page.failed((t) => `${t.exportAs} ${format.label}`, e);
    }
  }

  function fillExamples(): void {
    exampleMenu.replaceChildren(
      ...examples.map((e) =>
        menuItem(e.name, e.name, () => {
          exampleMenu.hidePopover();
          page.fileName = e.name;
          page.named = true;
          page.symbols = [];
          void loadText(page, e.text).then(() => page.redraw());
        }),
      ),
    );
  }

  page.on('language', () => {
    const t = page.texts();
    for (const [id, text] of [
      ['open', t.open], ['save', t.save], ['examples', t.examples], ['export', t.exportAs], ['exportScaleLabel', t.exportScale],
    ] as const)
      byId(id).textContent = text;
    fillExamples();
  });
}
