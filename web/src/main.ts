// The page: the editor and its fields, the picture, the word, the notes, files, the share link
// and the automaton panel. Everything about grammars comes from the core in the worker.

import { decode1251, decodeMarkedUtf8, encode1251, firstUnencodable, hasUtf8Mark, otherEncoding } from './codec';
import { examples } from './examples';
import { chooseLanguage, texts, type Language } from './i18n';
import { paint, paintCanvas } from './painter';
import type { Analysis, Arranged, Automaton, Call, Conversions, Envelope, Picture, Place, Reply, Request } from './protocol';
import { fragmentOf, sharedOf } from './share';

/** The editor takes grammars of at most 2 MiB, as the window's does. */
const MostBytes = 2 * 1024 * 1024;
/** The automaton panel's picture, as the window's. */
const DfaSide = 420;

const $ = <T extends HTMLElement>(id: string) => document.getElementById(id) as T;
const editor = $<HTMLTextAreaElement>('editor');
const wordField = $<HTMLInputElement>('word');
const widthField = $<HTMLInputElement>('width');
const heightField = $<HTMLInputElement>('height');
const canvas = $<HTMLCanvasElement>('picture');
const status = $<HTMLParagraphElement>('status');

let language: Language = chooseLanguage(localStorage.getItem('rgfa-language'), navigator.languages ?? [navigator.language]);
let typable = '';
let last: Analysis | null = null;
let conversions: Conversions | null = null;
let dfaView: 'dfa' | 'minimal' | 'regex' = 'dfa';
let fileName = 'grammar';

// ---- the worker ----

const worker = new Worker(new URL('./worker.js', import.meta.url), { type: 'module' });
let nextId = 1;
const waiting = new Map<number, (reply: Reply) => void>();
let ready: () => void;
const started = new Promise<void>((resolve) => (ready = resolve));

worker.onmessage = (event: MessageEvent<Reply>) => {
  const reply = event.data;
  if (reply.kind === 'ready') {
    typable = reply.result.typable as string;
    ready();
    return;
  }
  if (reply.kind === 'failed') {
    say(texts(language).coreFailed(String(reply.result)));
    return;
  }
  const done = waiting.get(reply.id);
  waiting.delete(reply.id);
  done?.(reply);
  document.body.dataset.pending = String(waiting.size);
};

function ask(request: Request): Promise<Reply> {
  const id = nextId++;
  const envelope: Envelope = { id, english: language === 'en', request };
  return new Promise((resolve) => {
    waiting.set(id, resolve);
    // How many answers the page waits for, for its tests and for tools that read the page.
    document.body.dataset.pending = String(waiting.size);
    worker.postMessage(envelope);
  });
}

// ---- the redraw cycle: the newest text wins ----

let newestRedraw = 0;
let newestPicture = 0;

function size(field: HTMLInputElement): number {
  const n = Math.trunc(Number(field.value));
  return Number.isFinite(n) ? Math.min(2000, Math.max(5, n)) : 284;
}

async function redraw(): Promise<void> {
  await started;
  const request: Request = {
    kind: 'redraw',
    bytes: encode1251(editor.value),
    width: size(widthField),
    height: size(heightField),
    word: encode1251(wordField.value),
  };
  const id = nextId;
  newestRedraw = id;
  newestPicture = id;
  const reply = await ask(request);
  if (reply.kind !== 'redraw' || reply.id !== newestRedraw) return;
  show(reply.result as Analysis);
}

function show(result: Analysis): void {
  last = result;
  const t = texts(language);
  $<HTMLInputElement>('n').value = result.n;
  $<HTMLInputElement>('t').value = result.t;
  $<HTMLInputElement>('s').value = result.s;
  showPicture(result);
  const verdict = $('verdict');
  verdict.textContent = result.word.text;
  // Green for a derived word, red otherwise, as in the window.
  verdict.className = result.word.verdict === 'derived' ? 'yes' : 'no';
  const notes = $('notes');
  notes.replaceChildren();
  const lines = [
    ...result.noteLines,
    ...result.collisions.map((c) => c.text),
    ...result.log,
  ];
  if (result.error !== '') lines.push(result.error);
  for (const line of lines.length > 0 ? lines : [t.noNotes]) {
    const item = document.createElement('li');
    item.textContent = line;
    notes.append(item);
  }
}

function showPicture(picture: Picture): void {
  paintCanvas(canvas, picture.width, picture.height, [picture.calls, picture.pathCalls]);
  canvas.setAttribute(
    'aria-label',
    `${texts(language).picture}: ${picture.states.map((s) => s.name).join(', ')}`,
  );
  // Where each state stands, for the page's tests and for tools that read the page.
  canvas.dataset.states = picture.states.map((s) => `${s.name}:${s.x},${s.y}`).join(' ');
  // When each picture was painted, for bench/web-figures.sh.
  performance.mark('rgfa-picture');
}

// ---- the editor and its key filter ----

function say(text: string): void {
  status.textContent = text;
}

function mayType(text: string): string | null {
  for (const c of text) if (!typable.includes(c)) return c;
  return null;
}

editor.addEventListener('keydown', (event) => {
  if (event.ctrlKey || event.altKey || event.metaKey || event.key.length !== 1) return;
  const dropped = mayType(event.key);
  if (dropped !== null) {
    event.preventDefault();
    say(texts(language).dropped(dropped));
  } else {
    say('');
  }
});
// Keyboards that type without key events (phones) are filtered where the text goes in.
editor.addEventListener('beforeinput', (event) => {
  if (event.inputType !== 'insertText' || event.data === null) return;
  const dropped = mayType(event.data);
  if (dropped !== null) {
    event.preventDefault();
    say(texts(language).dropped(dropped));
  }
});
editor.addEventListener('paste', (event) => {
  const pasted = event.clipboardData?.getData('text/plain') ?? '';
  if (encode1251(editor.value).length + encode1251(pasted).length > MostBytes) {
    event.preventDefault();
    say(texts(language).pasteTooLarge(MostBytes));
  }
});
editor.addEventListener('input', () => void redraw());
wordField.addEventListener('input', () => void redraw());
for (const field of [widthField, heightField]) field.addEventListener('change', () => void redraw());

// ---- dragging states, with undo and redo ----

interface Move {
  row: number;
  from: Place;
  to: Place;
}
interface Step {
  moves: Move[];
  size?: { from: [number, number]; to: [number, number] };
}
const undoSteps: Step[] = [];
const redoSteps: Step[] = [];
let drag: { row: number; from: Place; to: Place; pointer: number } | null = null;
// A press is answered by the worker; where the pointer went meanwhile, and whether it was
// released, is kept so that a quick drag (a finger, a busy machine) is not lost.
let pressing: { pointer: number; to: Place | null; released: boolean } | null = null;

async function place(moves: { row: number; place: Place }[]): Promise<void> {
  const id = nextId;
  newestPicture = id;
  const reply = await ask({ kind: 'place', moves });
  if (reply.id !== newestPicture || reply.kind !== 'place' || last === null) return;
  const picture = reply.result as Picture;
  last = { ...last, ...picture };
  showPicture(picture);
}

canvas.addEventListener('pointerdown', async (event) => {
  const [x, y] = [Math.trunc(event.offsetX), Math.trunc(event.offsetY)];
  const pointer = event.pointerId;
  canvas.setPointerCapture(pointer);
  const press = { pointer, to: null as Place | null, released: false };
  pressing = press;
  const reply = await ask({ kind: 'stateAt', x, y });
  if (pressing !== press) return;
  pressing = null;
  const { row, places } = reply.result as { row: number; places: Place[] };
  if (row < 0) return;
  drag = { row, from: places[row], to: places[row], pointer };
  if (press.to !== null) {
    drag.to = press.to;
    void place([{ row, place: drag.to }]);
  }
  if (press.released) finishDrag();
});
canvas.addEventListener('pointermove', (event) => {
  const to: Place = [String(Math.trunc(event.offsetX)), String(Math.trunc(event.offsetY))];
  if (pressing !== null && event.pointerId === pressing.pointer) pressing.to = to;
  if (drag === null || event.pointerId !== drag.pointer) return;
  drag.to = to;
  void place([{ row: drag.row, place: drag.to }]);
});
function finishDrag(): void {
  if (drag === null) return;
  if (drag.to[0] !== drag.from[0] || drag.to[1] !== drag.from[1]) {
    undoSteps.push({ moves: [{ row: drag.row, from: drag.from, to: drag.to }] });
    redoSteps.length = 0;
  }
  drag = null;
}
const endDrag = (event: PointerEvent) => {
  if (pressing !== null && event.pointerId === pressing.pointer) pressing.released = true;
  if (drag === null || event.pointerId !== drag.pointer) return;
  finishDrag();
};
canvas.addEventListener('pointerup', endDrag);
canvas.addEventListener('pointercancel', endDrag);

async function takeStep(step: Step, back: boolean): Promise<void> {
  if (step.size) {
    const [w, h] = back ? step.size.from : step.size.to;
    widthField.value = String(w);
    heightField.value = String(h);
  }
  await place(step.moves.map((m) => ({ row: m.row, place: back ? m.from : m.to })));
  if (step.size) await redraw();
}

async function undo(): Promise<void> {
  const step = undoSteps.pop();
  if (step === undefined) return;
  redoSteps.push(step);
  await takeStep(step, true);
}
async function redo(): Promise<void> {
  const step = redoSteps.pop();
  if (step === undefined) return;
  undoSteps.push(step);
  await takeStep(step, false);
}
$('undo').addEventListener('click', () => void undo());
$('redo').addEventListener('click', () => void redo());
document.addEventListener('keydown', (event) => {
  if (!(event.ctrlKey || event.metaKey) || document.activeElement === editor || document.activeElement === wordField) return;
  const key = event.key.toLowerCase();
  if (key === 'z' && !event.shiftKey) {
    event.preventDefault();
    void undo();
  } else if (key === 'y' || (key === 'z' && event.shiftKey)) {
    event.preventDefault();
    void redo();
  }
});

$('grid').addEventListener('click', async () => {
  const places = (await ask({ kind: 'places' })).result as Place[];
  const moves = places.map((from, row) => ({ row, from, to: ['', ''] as Place }));
  undoSteps.push({ moves });
  redoSteps.length = 0;
  await place(moves.map((m) => ({ row: m.row, place: m.to })));
});
$('fit').addEventListener('click', async () => {
  const fitted = (await ask({ kind: 'fit' })).result as { width?: number; height?: number; error?: string };
  if (fitted.width === undefined || fitted.height === undefined) {
    say(fitted.error ?? '');
    return;
  }
  undoSteps.push({ moves: [], size: { from: [size(widthField), size(heightField)], to: [fitted.width, fitted.height] } });
  redoSteps.length = 0;
  widthField.value = String(fitted.width);
  heightField.value = String(fitted.height);
  await redraw();
});

$('arrange').addEventListener('click', async () => {
  const t = texts(language);
  const button = $<HTMLButtonElement>('arrange');
  button.disabled = true;
  say(t.arranging);
  try {
    const before = (await ask({ kind: 'places' })).result as Place[];
    const arranged = (await ask({ kind: 'arrange' })).result as Arranged;
    if (arranged.places === undefined || arranged.width === undefined || arranged.height === undefined) {
      say(arranged.tooMany !== undefined ? t.tooManyToArrange(arranged.tooMany) : (arranged.error ?? ''));
      return;
    }
    const moves = arranged.places.map((to, row) => ({ row, from: before[row], to }));
    const step: Step = { moves, size: { from: [size(widthField), size(heightField)], to: [arranged.width, arranged.height] } };
    undoSteps.push(step);
    redoSteps.length = 0;
    say('');
    await takeStep(step, false);
  } finally {
    button.disabled = false;
  }
});

// ---- files ----

function download(name: string, data: BlobPart, type: string): void {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([data], { type }));
  link.download = name;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
}

export function openBytes(name: string, bytes: Uint8Array): void {
  const t = texts(language);
  if (bytes.length > MostBytes) return say(t.tooLarge(name, MostBytes));
  const utf8 = hasUtf8Mark(bytes);
  const encoding = utf8 ? null : otherEncoding(bytes);
  if (encoding !== null) return say(t.otherEncoding(name, encoding));
  fileName = name.replace(/\.[^.]*$/, '') || 'grammar';
  editor.value = utf8 ? decodeMarkedUtf8(bytes) : decode1251(bytes);
  say(utf8 ? t.readAsUtf8(name) : '');
  void redraw();
}

$('open').addEventListener('click', () => $<HTMLInputElement>('file').click());
$<HTMLInputElement>('file').addEventListener('change', async (event) => {
  const input = event.target as HTMLInputElement;
  const file = input.files?.[0];
  if (file === undefined) return;
  openBytes(file.name, new Uint8Array(await file.arrayBuffer()));
  input.value = '';
});
$('save').addEventListener('click', () => {
  // Lines end in CR LF, as the window writes them.
  // A character that the file's encoding cannot hold would be lost: the save is refused, as the window's.
  const lost = firstUnencodable(editor.value);
  if (lost !== null) {
    const code = (lost.character.codePointAt(0) ?? 0).toString(16).toUpperCase().padStart(4, '0');
    return say(texts(language).notEncodable(`${fileName}.rg-fa`, lost.line, lost.character, code));
  }
  const text = editor.value.replace(/\r?\n/g, '\r\n');
  download(`${fileName}.rg-fa`, encode1251(text), 'application/octet-stream');
});

const exportChoice = $<HTMLSelectElement>('export');
exportChoice.addEventListener('change', async () => {
  const format = exportChoice.value;
  exportChoice.value = '';
  if (format === 'png') {
    if (last === null) return;
    // The picture as drawn, one pixel a picture pixel, without a word's path.
    const png = document.createElement('canvas');
    png.width = last.width;
    png.height = last.height;
    paint(png.getContext('2d') as CanvasRenderingContext2D, last.calls);
    png.toBlob((blob) => blob && download(`${fileName}.png`, blob, 'image/png'));
    return;
  }
  if (format === '') return;
  const request: Request =
    format === 'dot' ? { kind: 'dot' } : format === 'svg' ? { kind: 'svg' } : { kind: 'tikz', fragment: format === 'tikz' };
  const reply = await ask(request);
  if (typeof reply.result !== 'string') return say(String(reply.result?.error ?? reply.result));
  const extension = format === 'tikz' ? 'tex' : format;
  download(`${fileName}.${extension}`, reply.result, format === 'svg' ? 'image/svg+xml' : 'text/plain');
});

const exampleChoice = $<HTMLSelectElement>('examples');
exampleChoice.addEventListener('change', () => {
  const chosen = examples.find((e) => e.name === exampleChoice.value);
  exampleChoice.value = '';
  if (chosen === undefined) return;
  fileName = chosen.name;
  editor.value = chosen.text;
  void redraw();
});

// ---- the share link ----

$('share').addEventListener('click', async () => {
  const fragment = await fragmentOf({ grammar: editor.value, word: wordField.value });
  history.replaceState(null, '', `#${fragment}`);
  try {
    await navigator.clipboard.writeText(location.href);
    say(texts(language).shareCopied);
  } catch {
    say(texts(language).shareShown);
  }
});

async function openFragment(): Promise<boolean> {
  if (location.hash.length < 2) return false;
  try {
    // A character of Windows-1251 takes at most 3 bytes of UTF-8.
    const shared = await sharedOf(location.hash, 3 * MostBytes);
    if (shared === null) return false;
    if (encode1251(shared.grammar).length > MostBytes) throw new Error('too large');
    editor.value = shared.grammar;
    wordField.value = shared.word;
    return true;
  } catch {
    say(texts(language).brokenLink);
    return false;
  }
}
window.addEventListener('hashchange', async () => {
  if (await openFragment()) void redraw();
});

// ---- the automaton panel ----

const panel = $<HTMLDialogElement>('dfaPanel');

function automatonTable(automaton: Automaton): void {
  const t = texts(language);
  const table = $<HTMLTableElement>('dfaTable');
  table.replaceChildren();
  const head = table.insertRow();
  head.append(Object.assign(document.createElement('th'), { textContent: t.state, scope: 'col' }));
  for (const symbol of automaton.alphabet) head.append(Object.assign(document.createElement('th'), { textContent: symbol, scope: 'col' }));
  automaton.names.forEach((name, s) => {
    const row = table.insertRow();
    const mark = (s === 0 ? '→' : '') + (automaton.accepting[s] ? '*' : '');
    row.append(Object.assign(document.createElement('th'), { textContent: `${mark}${name}`, scope: 'row' }));
    for (const to of automaton.moves[s]) row.insertCell().textContent = to < 0 ? t.noMove : automaton.names[to];
  });
}

function showDfa(): void {
  const t = texts(language);
  const c = conversions;
  const problem = $('dfaProblem');
  const view = $('dfaView');
  const regex = $('regex');
  for (const [id, name] of [['tabDfa', 'dfa'], ['tabMinimal', 'minimal'], ['tabRegex', 'regex']] as const)
    $(id).setAttribute('aria-selected', String(dfaView === name));
  problem.textContent = c?.problem ? c.problem.text : '';
  $<HTMLButtonElement>('insertGrammar').disabled = !c?.grammar;
  view.hidden = dfaView === 'regex' || !c?.dfa;
  regex.hidden = dfaView !== 'regex';
  if (c === null || c.problem) return;
  if (dfaView === 'regex') {
    regex.textContent = c.expression ?? (c.expressionProblem ? c.expressionProblem.text : '');
    return;
  }
  const automaton = (dfaView === 'dfa' ? c.dfa : c.minimal) as Automaton;
  paintCanvas($<HTMLCanvasElement>('dfaPicture'), DfaSide, DfaSide, [automaton.calls as Call[]]);
  $('dfaPicture').setAttribute('aria-label', `${t.dfaTitle}: ${automaton.names.join(', ')}`);
  automatonTable(automaton);
}

async function askConversions(): Promise<void> {
  conversions = (await ask({ kind: 'conversions', width: DfaSide, height: DfaSide })).result as Conversions;
  showDfa();
}

$('dfa').addEventListener('click', async () => {
  await askConversions();
  panel.showModal();
});
$('tabDfa').addEventListener('click', () => ((dfaView = 'dfa'), showDfa()));
$('tabMinimal').addEventListener('click', () => ((dfaView = 'minimal'), showDfa()));
$('tabRegex').addEventListener('click', () => ((dfaView = 'regex'), showDfa()));
$('closeDfa').addEventListener('click', () => panel.close());
$('insertGrammar').addEventListener('click', () => {
  if (!conversions?.grammar) return;
  editor.value = conversions.grammar.join('\n');
  panel.close();
  void redraw();
});

// ---- languages and help ----

function label(): void {
  const t = texts(language);
  document.documentElement.lang = language;
  document.title = t.title;
  $('title').textContent = t.title;
  const named: [string, string][] = [
    ['open', t.open], ['save', t.save], ['share', t.share], ['dfa', t.dfa], ['help', t.help],
    ['language', t.language], ['editorLabel', t.grammar], ['editorHelp', t.grammarHelp],
    ['wordLabel', t.word], ['notesTitle', t.notes], ['widthLabel', t.width], ['heightLabel', t.height],
    ['grid', t.grid], ['fit', t.fit], ['arrange', t.arrange], ['undo', t.undo], ['redo', t.redo], ['dfaTitle', t.dfaTitle],
    ['tabDfa', t.dfaTab], ['tabMinimal', t.minimalTab], ['tabRegex', t.regexTab],
    ['insertGrammar', t.insertGrammar], ['closeDfa', t.close], ['examplesLabel', t.examples],
    ['exportLabel', t.exportAs], ['helpText', t.helpText],
  ];
  for (const [id, text] of named) $(id).textContent = text;
  document.body.dataset.labelled = 'true';
  $('language').setAttribute('lang', language === 'ru' ? 'en' : 'ru');
  exportChoice.options[0].textContent = '…';
  exampleChoice.replaceChildren(new Option('…', ''), ...examples.map((e) => new Option(e.name, e.name)));
  // The core words its sentences in the language of each request: the picture and the panel
  // are asked again.
  if (last !== null) void redraw();
  if (panel.open) void askConversions();
}

$('language').addEventListener('click', () => {
  language = language === 'ru' ? 'en' : 'ru';
  localStorage.setItem('rgfa-language', language);
  label();
});
$('help').addEventListener('click', () => {
  const help = $('helpText');
  help.hidden = !help.hidden;
  $('help').setAttribute('aria-expanded', String(!help.hidden));
});

// ---- start ----

async function begin(): Promise<void> {
  label();
  say(texts(language).loading);
  const opened = await openFragment();
  if (!opened && editor.value === '') editor.value = examples.find((e) => e.name === 'default')?.text ?? '';
  await started;
  if (status.textContent === texts(language).loading) say('');
  await redraw();
  document.body.dataset.ready = 'true';
  // The service worker keeps every file of the page, Graphviz's among them, for a start
  // without the network: taken after the first picture, so that it does not hold it up.
  if ('serviceWorker' in navigator) void navigator.serviceWorker.register('sw.js');
}

void begin();
