// The generation dialog "Сгенерировать", loaded when first opened: the settings of the window's
// dialog and of rgfa-cli generate (name, count, nonterminals, terminals; for exercises the seed,
// the rules' form, clean grammars and answer sheets). The core writes the batch a file at a time,
// the same files, byte for byte, as rgfa-cli generate writes for the same settings; each goes
// onto the shelf only where no file of its name is, so that two batches never mix, and a batch
// that meets a file written meanwhile stops there with a sentence, keeping what it wrote. A batch
// with a Moodle quiz also writes "NAME.moodle.xml" at its end: the pictures in it are painted
// here by the browser's canvas, and the rest of it is the core's, as rgfa-cli writes it.

import { Stale } from './core';
import { paint } from './painter';
import type { BatchFile } from './protocol';
import type { Shelf } from './shelf';
import { openGrammar, refusal } from './shelfkeep';
import { Taken, type ShelfFile } from './shelfstore';
import { shelfTexts } from './shelftexts';
import { byId, type PageState } from './state';

// The dialog and its look, added to the page at its first opening.
const markup = `
<dialog id="generatePanel" aria-labelledby="generateTitle">
  <h2 id="generateTitle"></h2>
  <div class="generateForm">
    <label for="generateName" id="generateNameLabel"></label><input id="generateName" autocomplete="off" spellcheck="false">
    <label for="generateCount" id="generateCountLabel"></label><input id="generateCount" type="number" min="1" max="100" value="1">
    <label for="generateNonterminals" id="generateNonterminalsLabel"></label><input id="generateNonterminals" type="number" min="1" max="30" value="1">
    <label for="generateTerminals" id="generateTerminalsLabel"></label><input id="generateTerminals" type="number" min="1" max="30" value="1">
  </div>
  <fieldset>
    <legend id="generateExercises"></legend>
    <div class="generateForm">
      <label for="generateSeed" id="generateSeedLabel"></label><input id="generateSeed" inputmode="numeric" autocomplete="off">
      <label for="generateForm" id="generateFormLabel"></label><select id="generateForm"></select>
    </div>
    <label><input type="checkbox" id="generateClean"> <span id="generateCleanLabel"></span></label>
    <label><input type="checkbox" id="generateAnswers"> <span id="generateAnswersLabel"></span></label>
    <label><input type="checkbox" id="generateMoodle"> <span id="generateMoodleLabel"></span></label>
  </fieldset>
  <p id="generateMessage" role="status" aria-live="polite"></p>
  <progress id="generateProgress" hidden></progress>
  <p>
    <button type="button" id="generateDone"></button>
    <button type="button" id="generateCancel"></button>
  </p>
</dialog>`;
const look = `
.generateForm { display: grid; grid-template-columns: auto minmax(6em, 16em); gap: 0.3em 0.6em; align-items: center; }
#generatePanel fieldset { margin: 0.6em 0; }
#generatePanel fieldset > label { display: inline-flex; align-items: center; gap: 0.3em; margin-right: 1em; min-height: 44px; }
#generateProgress { width: 100%; }
`;

interface Dialog {
  element: HTMLDialogElement;
  running: boolean;
  stop: boolean;
}

function field<T extends HTMLElement>(id: string): T {
  return byId<T>(id);
}

function label(page: PageState): void {
  const t = shelfTexts(page.language);
  for (const [id, text] of [
    ['generateTitle', t.dialogTitle], ['generateNameLabel', t.name], ['generateCountLabel', t.count],
    ['generateNonterminalsLabel', t.nonterminals], ['generateTerminalsLabel', t.terminals],
    ['generateExercises', t.exercises], ['generateSeedLabel', t.seed], ['generateFormLabel', t.rules],
    ['generateCleanLabel', t.clean], ['generateAnswersLabel', t.answers], ['generateMoodleLabel', t.moodle], ['generateDone', t.done],
    ['generateCancel', t.cancel],
  ] as const)
    byId(id).textContent = text;
  field<HTMLInputElement>('generateSeed').placeholder = t.seedPlaceholder;
  field<HTMLInputElement>('generateSeed').title = t.seedHint;
  byId('generateCleanLabel').title = t.cleanHint;
  byId('generateAnswersLabel').title = t.answersHint;
  byId('generateMoodleLabel').title = t.moodleHint;
  byId('generateDone').title = t.doneHint;
  const form = field<HTMLSelectElement>('generateForm');
  const chosen = form.value || 'mixed';
  form.replaceChildren(new Option(t.mixed, 'mixed'), new Option(t.right, 'right'), new Option(t.left, 'left'));
  form.value = chosen;
}

/** A quiz question's picture as a PNG file, painted as the page paints its own. */
async function pictureFile(picture: NonNullable<BatchFile['picture']>): Promise<Uint8Array> {
  const canvas = document.createElement('canvas');
  canvas.width = picture.width;
  canvas.height = picture.height;
  paint(canvas.getContext('2d') as CanvasRenderingContext2D, picture.calls);
  const blob = await new Promise<Blob | null>((done) => canvas.toBlob(done, 'image/png'));
  if (blob === null) throw new Error('the browser drew no PNG');
  return new Uint8Array(await blob.arrayBuffer());
}

async function run(page: PageState, shelf: Shelf, dialog: Dialog): Promise<void> {
  const t = shelfTexts(page.language);
  const message = byId('generateMessage');
  const progress = field<HTMLProgressElement>('generateProgress');
  const say = (text: string) => {
    message.textContent = text;
    page.say(text);
  };
  if (dialog.running) return say(t.busy);
  const store = await shelf.store;
  if (store === null) return;
  const name = field<HTMLInputElement>('generateName').value;
  if (name === '') return say(t.noName);
  const count = Math.trunc(Number(field<HTMLInputElement>('generateCount').value));
  dialog.running = true;
  dialog.stop = false;
  const done = byId<HTMLButtonElement>('generateDone');
  const cancel = byId<HTMLButtonElement>('generateCancel');
  done.disabled = true;
  cancel.textContent = t.stop;
  let written = 0;
  let first: ShelfFile | null = null;
  try {
    const started = await page.client.ask('batchStart', {
      name,
      count,
      nonterminals: Math.trunc(Number(field<HTMLInputElement>('generateNonterminals').value)),
      terminals: Math.trunc(Number(field<HTMLInputElement>('generateTerminals').value)),
      seed: field<HTMLInputElement>('generateSeed').value.trim(),
      form: field<HTMLSelectElement>('generateForm').value as 'mixed' | 'right' | 'left',
      clean: field<HTMLInputElement>('generateClean').checked,
      answers: field<HTMLInputElement>('generateAnswers').checked,
      moodle: field<HTMLInputElement>('generateMoodle').checked,
      taken: await store.names(),
    });
    if (started.refusal !== undefined) return say(started.refusal);
    if (started.quizTaken !== undefined) return say(t.quizTaken(started.quizTaken));
    if (started.badSeed) return say(t.badSeed);
    if (started.mostSymbols !== undefined) return say(t.mostSymbols(started.mostSymbols));
    progress.max = Math.max(1, count);
    progress.value = 0;
    progress.hidden = false;
    for (;;) {
      // One file a call: the page stays free between them, and "Stop" ends the batch here.
      if (dialog.stop) {
        say(`${t.stopped} ${await page.client.ask('batchWritten', { written, count: progress.max })}`);
        await page.client.ask('batchStop', {});
        return;
      }
      const next = await page.client.ask('batchNext', {});
      if (next.number === undefined) break;
      say(t.writing(next.number, next.count));
      const files: ShelfFile[] = [
        { name: next.name, kind: 'grammar', text: next.grammar.replace(/\r\n/g, '\n'), layout: null, width: page.side(page.width), height: page.side(page.height), changed: Date.now() },
      ];
      if (next.answers !== undefined && next.answersName !== undefined)
        files.push({ name: next.answersName, kind: 'text', text: next.answers, layout: null, width: 0, height: 0, changed: Date.now() });
      for (const file of files) {
        try {
          await store.addAll([file]);
        } catch (e) {
          if (e instanceof Taken) {
            // The grammar of this number stands written even when its answers cannot be.
            say(await page.client.ask('batchClash', { name: file.name, written, count: next.count }));
            await page.client.ask('batchStop', {});
            return;
          }
          throw e;
        }
        if (file.kind === 'grammar') ++written;
        first ??= file;
      }
      if (next.picture !== undefined) await page.client.ask('batchPicture', { png: await pictureFile(next.picture) });
      progress.value = next.number;
      for (const listener of shelf.changed) listener();
    }
    const quiz = await page.client.ask('batchQuiz', {});
    if (quiz.name !== undefined && quiz.text !== undefined) {
      try {
        await store.addAll([{ name: quiz.name, kind: 'text', text: quiz.text, layout: null, width: 0, height: 0, changed: Date.now() }]);
      } catch (e) {
        if (e instanceof Taken) return say(await page.client.ask('batchClash', { name: quiz.name, written, count: progress.max }));
        throw e;
      }
    }
    say(await page.client.ask('batchWritten', { written, count: progress.max }));
    if (first !== null) {
      dialog.element.close();
      await openGrammar(page, shelf, first);
    }
  } catch (e) {
    // Stopped by the page's line (or Esc): the worker that held the batch is gone, the files
    // written stay.
    if (e instanceof Stale) say(`${t.stopped} ${await page.client.ask('batchWritten', { written, count: progress.max }).catch(() => '')}`);
    else say(await refusal(page, e));
  } finally {
    dialog.running = false;
    done.disabled = false;
    cancel.textContent = t.cancel;
    for (const listener of shelf.changed) listener();
  }
}

export async function openGenerate(page: PageState, shelf: Shelf): Promise<void> {
  let dialog = shelf.parts.generate as Dialog | undefined;
  if (dialog === undefined) {
    document.body.insertAdjacentHTML('beforeend', markup);
    document.head.append(Object.assign(document.createElement('style'), { textContent: look }));
  }
  const element = byId<HTMLDialogElement>('generatePanel');
  if (dialog === undefined) {
    const made: Dialog = { element, running: false, stop: false };
    dialog = made;
    shelf.parts.generate = made;
    byId('generateDone').addEventListener('click', () => void run(page, shelf, made));
    field<HTMLInputElement>('generateName').addEventListener('keydown', (event) => {
      if (event.key === 'Enter') {
        event.preventDefault();
        void run(page, shelf, made);
      }
    });
    byId('generateCancel').addEventListener('click', () => {
      if (made.running) made.stop = true;
      else element.close();
    });
    // Esc while a batch is written stops it, as "Stop" does, and leaves the dialog open.
    element.addEventListener('cancel', (event) => {
      if (made.running) {
        event.preventDefault();
        made.stop = true;
      }
    });
    for (const id of ['generateName', 'generateSeed'])
      field<HTMLInputElement>(id).addEventListener('input', () => (byId('generateMessage').textContent = ''));
    page.on('language', () => label(page));
  }
  label(page);
  byId('generateMessage').textContent = '';
  field<HTMLProgressElement>('generateProgress').hidden = true;
  element.showModal();
  field<HTMLInputElement>('generateName').focus();
}
