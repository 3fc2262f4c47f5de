// "Слова": a table of words checked against the grammar in the editor, as the window's words
// panel: the word, the answer expected, the answer, its derivation or the reason for "нет",
// and "верно" or "неверно", with the summary line. The list is the core's, kept in the worker:
// pasted, opened from a file and saved as the window reads and writes list files, and checked
// again in pieces as the grammar changes, with progress and a way to stop. Loaded when the
// table is first opened.

import { download } from './files';
import type { ListProgress, ListRow } from './protocol';
import { byId, type PageState } from './state';

/** A list file is a small text; a larger one is no list of words typed by hand (the window's bound). */
export const MostListBytes = 4 * 1024 * 1024;
/** Words checked by one call: the worker answers each within a frame or so. */
const Chunk = 2000;
/** Rows shown at once; the rest are a page away. */
const RowsShown = 50;
/** Rows built in one frame. */
const RowsAFrame = 10;

function element<K extends keyof HTMLElementTagNameMap>(tag: K, props: Partial<HTMLElementTagNameMap[K]> = {}): HTMLElementTagNameMap[K] {
  return Object.assign(document.createElement(tag), props);
}

export function openWords(page: PageState): void {
  const existing = document.getElementById('wordsPanel');
  if (existing !== null) {
    existing.hidden = false;
    existing.dispatchEvent(new Event('reopen'));
    return;
  }
  mountWords(page);
}

function mountWords(page: PageState): void {
  const panel = element('section', { id: 'wordsPanel' });
  panel.setAttribute('aria-labelledby', 'wordsTitle');
  const title = element('h2', { id: 'wordsTitle' });
  const paste = element('textarea', { id: 'wordsPaste', rows: 3, spellcheck: false });
  paste.setAttribute('autocapitalize', 'off');
  const pasteLabel = element('label', { htmlFor: 'wordsPaste', id: 'wordsPasteLabel' });
  const add = element('button', { type: 'button', id: 'wordsAdd' });
  const open = element('button', { type: 'button', id: 'wordsOpen' });
  const file = element('input', { type: 'file', id: 'wordsFile', accept: '.txt,text/plain', hidden: true });
  const save = element('button', { type: 'button', id: 'wordsSave' });
  const clear = element('button', { type: 'button', id: 'wordsClear' });
  const close = element('button', { type: 'button', id: 'wordsClose' });
  const progress = element('progress', { id: 'wordsProgress', max: 1, value: 0 });
  const progressText = element('span', { id: 'wordsProgressText' });
  const cancel = element('button', { type: 'button', id: 'wordsCancel' });
  const progressRow = element('p', { className: 'wordsProgress' });
  progressRow.append(progress, ' ', progressText, ' ', cancel);
  const status = element('p', { id: 'wordsStatus', className: 'wordsStatus' });
  status.setAttribute('role', 'status');
  const table = element('table', { id: 'wordsTable' });
  const head = table.createTHead().insertRow();
  const headings = [0, 1, 2, 3, 4].map(() => {
    const th = element('th', { scope: 'col' });
    head.append(th);
    return th;
  });
  const body = table.createTBody();
  const previous = element('button', { type: 'button', id: 'wordsPrevious', textContent: '‹' });
  const next = element('button', { type: 'button', id: 'wordsNext', textContent: '›' });
  const place = element('span', { id: 'wordsPlace' });
  const pager = element('p', { className: 'wordsPager' });
  pager.append(previous, ' ', place, ' ', next);
  const summary = element('p', { id: 'wordsSummary' });
  summary.setAttribute('aria-live', 'polite');
  const tools = element('div', { className: 'tools' });
  tools.append(add, open, file, save, clear, close);
  const scroll = element('div', { className: 'wordsScroll' });
  scroll.append(table);
  panel.append(title, pasteLabel, paste, tools, status, progressRow, scroll, pager, summary);
  byId('main').append(panel);

  let total = 0;
  let checked = 0;
  let offset = 0;
  // The newest check: an older one, or one cancelled, stops at its next piece.
  let generation = 0;
  let running = false;
  // The grammar changed while the table was closed: it is checked again when it opens.
  let stale = false;
  let lastProgress: ListProgress | null = null;
  // The newest rows asked for: older ones stop being built.
  let shownRows = 0;
  // The lists given to the core since the last that replaced the list, and whether the last
  // check went through to its end.
  const given: { bytes: Uint8Array; file: string; replace: boolean }[] = [];
  let complete = false;

  function label(): void {
    const t = page.texts();
    title.textContent = t.words;
    pasteLabel.textContent = t.wordsPasteLabel;
    paste.placeholder = 'ab\tyes\n#\tno';
    for (const [button, text, name, hint] of [
      [add, t.wordsPaste, t.wordsPaste, t.wordsPasteHint],
      [open, t.wordsOpen, t.openList, t.wordsOpenHint],
      [save, t.wordsSave, t.saveList, t.wordsSaveHint],
      [clear, t.wordsClear, t.wordsClear, t.wordsClearHint],
      [close, t.close, t.close, t.close],
      [cancel, t.wordsCancel, t.wordsCancel, t.wordsCancel],
    ] as const) {
      button.textContent = text;
      button.setAttribute('aria-label', name);
      button.title = hint;
    }
    previous.setAttribute('aria-label', t.wordsPrevious);
    next.setAttribute('aria-label', t.wordsNext);
    [t.wordColumn, t.expectedColumn, t.answerColumn, t.reasonColumn, t.resultColumn].forEach((text, k) => {
      headings[k].textContent = text;
    });
  }

  function showProgress(p: ListProgress): void {
    lastProgress = p;
    total = p.total;
    checked = p.checked;
    summary.textContent = p.summary;
    const t = page.texts();
    progress.max = Math.max(1, p.total);
    progress.value = p.checked;
    progressText.textContent = t.wordsChecked(p.checked, p.total);
    progressRow.hidden = !running;
    panel.dataset.checked = String(p.checked);
    panel.dataset.total = String(p.total);
    panel.dataset.passed = String(p.passed);
    panel.dataset.failed = String(p.failed);
    panel.dataset.busy = String(running);
  }

  async function showRows(): Promise<void> {
    const t = page.texts();
    if (offset >= total) offset = Math.max(0, Math.floor((total - 1) / RowsShown) * RowsShown);
    const rows: ListRow[] = total === 0 ? [] : await page.client.ask('listRows', { from: offset, count: RowsShown });
    // Built a few rows a frame, so that no frame lays out the whole page of rows at once.
    const mine = ++shownRows;
    panel.dataset.rows = '';
    body.replaceChildren();
    for (let start = 0; start < rows.length; start += RowsAFrame) {
      if (start > 0) await new Promise((done) => requestAnimationFrame(done));
      if (mine !== shownRows) return;
      body.append(
        ...rows.slice(start, start + RowsAFrame).map((row, k) => {
          const tr = body.ownerDocument.createElement('tr');
          tr.dataset.word = row.word;
          tr.dataset.row = String(offset + start + k);
          tr.tabIndex = 0;
          if (row.pass !== undefined) tr.className = row.pass ? 'pass' : 'fail';
          for (const text of [row.word === '' ? '#' : row.word, row.expected, row.answer ?? '', row.reason ?? '', row.mark ?? ''])
            tr.insertCell().textContent = text;
          return tr;
        }),
      );
    }
    panel.dataset.rows = String(body.rows.length);
    place.textContent = total === 0 ? '' : t.wordsRows(offset + 1, Math.min(total, offset + RowsShown), total);
    previous.disabled = offset === 0;
    next.disabled = offset + RowsShown >= total;
  }

  /** Checks the whole list again against the grammar in the editor, a piece at a time. */
  async function check(): Promise<void> {
    const mine = ++generation;
    running = true;
    complete = false;
    // The page's Esc and its line of what runs stop the check as Stop does.
    const ended = page.client.job('listCheck', stop);
    try {
      let p = await page.client.ask('listRestart', {});
      showProgress(p);
      while (p.checked < p.total && mine === generation) {
        const before = p.checked;
        p = await page.client.ask('listCheck', { count: Chunk });
        if (mine !== generation) return;
        showProgress(p);
        // The rows shown are filled once their words are checked.
        if (before < offset + RowsShown && p.checked > offset) await showRows();
      }
      if (mine === generation && p.checked === 0) await showRows();
      complete = mine === generation;
    } catch (e) {
      page.failed(e);
    } finally {
      ended();
      if (mine === generation) {
        running = false;
        if (lastProgress !== null) showProgress(lastProgress);
        panel.dataset.done = String(mine);
      }
    }
  }

  async function addList(bytes: Uint8Array, fileName: string, replace: boolean): Promise<void> {
    status.textContent = '';
    try {
      if (replace) given.length = 0;
      given.push({ bytes, file: fileName, replace });
      const added = await page.client.ask('listAdd', { bytes, file: fileName, replace });
      status.textContent = added.error;
      total = added.total;
      await check();
    } catch (e) {
      page.failed(e);
    }
  }

  add.addEventListener('click', () => {
    // A pasted list is text: it goes to the core as UTF-8, as a list file in UTF-8 does.
    const bytes = new TextEncoder().encode(paste.value);
    if (bytes.length > MostListBytes) {
      status.textContent = page.texts().listTooLarge('', MostListBytes);
      return;
    }
    paste.value = '';
    void addList(bytes, '', false);
  });
  open.addEventListener('click', () => file.click());
  file.addEventListener('change', async () => {
    const chosen = file.files?.[0];
    file.value = '';
    if (chosen === undefined) return;
    if (chosen.size > MostListBytes) {
      status.textContent = page.texts().listTooLarge(chosen.name, MostListBytes);
      return;
    }
    await addList(new Uint8Array(await chosen.arrayBuffer()), chosen.name, true);
  });
  save.addEventListener('click', async () => {
    try {
      const bytes = await page.client.ask('listSave', {});
      download(`${page.fileName}-words.txt`, bytes, 'text/plain');
      status.textContent = page.texts().listSaved(`${page.fileName}-words.txt`);
    } catch (e) {
      page.failed(e);
    }
  });
  clear.addEventListener('click', () => void addList(new Uint8Array(), '', true));
  function stop(): void {
    generation++;
    running = false;
    if (lastProgress !== null) showProgress(lastProgress);
    status.textContent = page.texts().wordsCancelled(checked, total);
  }
  cancel.addEventListener('click', stop);
  // A worker started anew after a cancel holds no list: it is given the list again, and a
  // check that had ended is made again, so that the rows keep their answers.
  page.on('restarted', () => {
    for (const list of given) void page.client.ask('listAdd', list).catch((e) => page.failed(e));
    if (complete) void check();
  });
  close.addEventListener('click', () => {
    panel.hidden = true;
    byId('words').focus();
  });
  previous.addEventListener('click', () => {
    offset = Math.max(0, offset - RowsShown);
    void showRows();
  });
  next.addEventListener('click', () => {
    offset += RowsShown;
    void showRows();
  });
  // A row's word goes into the word field, whose path the picture then shows.
  const choose = (target: EventTarget | null) => {
    const row = (target as HTMLElement | null)?.closest('tr');
    if (row?.dataset.word === undefined) return;
    page.word.value = row.dataset.word;
    void page.redraw();
  };
  body.addEventListener('click', (event) => choose(event.target));
  body.addEventListener('keydown', (event) => {
    if (event.key === 'Enter' || event.key === ' ') {
      event.preventDefault();
      choose(event.target);
    }
  });

  // A new grammar is checked again; a word put into the field from a row is not a new grammar,
  // but an analysis does not say which: the list is checked again, its rows kept.
  let grammarShown = page.editor.value;
  page.on('analysis', () => {
    if (page.editor.value === grammarShown) return;
    grammarShown = page.editor.value;
    if (panel.hidden) stale = true;
    else void check();
  });
  panel.addEventListener('reopen', () => {
    if (stale || page.editor.value !== grammarShown) {
      stale = false;
      grammarShown = page.editor.value;
      void check();
    }
  });
  page.on('language', () => {
    label();
    void (async () => {
      try {
        showProgress(await page.client.ask('listProgress', {}));
        await showRows();
      } catch (e) {
        page.failed(e);
      }
    })();
  });
  label();
  void check();
}
