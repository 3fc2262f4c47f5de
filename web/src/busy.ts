// The line that shows what the core works on for longer than a moment, by the name of what
// asked it, with "Остановить"; Esc stops it too. A stop ends the worker and starts another,
// which is given the page's grammar again (CoreClient.cancel). Loaded when first needed.

import type { Texts } from './i18n';
import type { Kind } from './protocol';
import type { PageState } from './state';

const own = {
  ru: {
    running: (names: string) => `Выполняется: ${names}…`,
    stop: 'Остановить',
    stopped: (names: string) => `Остановлено: ${names}. Введённое сохранено.`,
    request: 'Запрос к ядру',
    quote: (name: string) => `«${name}»`,
  },
  en: {
    running: (names: string) => `Running: ${names}…`,
    stop: 'Stop',
    stopped: (names: string) => `Stopped: ${names}. Nothing typed is lost.`,
    request: 'A request to the core',
    quote: (name: string) => `“${name}”`,
  },
};

/** What the page shows each call as: the control or panel that asks it. */
const asked: Partial<Record<Kind, (t: Texts) => string>> = {
  redraw: (t) => t.picture,
  place: (t) => t.picture,
  stateAt: (t) => t.picture,
  places: (t) => t.picture,
  fit: (t) => t.fit,
  arrange: (t) => t.arrange,
  write: (t) => t.exportAs,
  conversions: (t) => t.dfa,
  dfaArrange: (t) => t.dfa,
  dfaStateAt: (t) => t.dfa,
  dfaPlace: (t) => t.dfa,
  step: (t) => t.step,
  back: (t) => t.back,
  restart: (t) => t.restart,
  dfaStep: (t) => t.step,
  fromExpression: (t) => t.fromExpression,
  fixable: (t) => t.fix,
  fixText: (t) => t.fix,
  listAdd: (t) => t.words,
  listRestart: (t) => t.words,
  listCheck: (t) => t.words,
  listProgress: (t) => t.words,
  listRows: (t) => t.words,
  listSave: (t) => t.words,
  steps: (t) => t.stepsTab,
  stepsTable: (t) => t.stepsTab,
  grade: (t) => t.compare,
  canonical: (t) => t.check,
};

/**
 * The names of `kinds`, each once, quoted, in the page's language. A call no control asks (the
 * shelf keeping the grammar, behind an Arrange) is not named beside those that one asks.
 */
function named(page: PageState, kinds: Kind[]): string {
  const t = page.texts();
  const o = own[page.language];
  const names = kinds.flatMap((kind) => asked[kind]?.(t) ?? []);
  return [...new Set(names.length > 0 ? names : [o.request])].map(o.quote).join(', ');
}

interface Busy {
  box: HTMLDivElement;
  text: HTMLSpanElement;
  stop: HTMLButtonElement;
  timer: ReturnType<typeof setInterval> | null;
}

/** Makes the line; the function returned shows it while something runs longer than a moment. */
export function mountBusy(page: PageState): () => void {
  const b = make(page);
  return () => show(page, b);
}

function make(page: PageState): Busy {
  const box = document.createElement('div');
  box.id = 'busy';
  box.setAttribute('role', 'status');
  const text = document.createElement('span');
  const stop = document.createElement('button');
  stop.type = 'button';
  stop.id = 'busyStop';
  box.append(text, ' ', stop);
  const style = document.createElement('style');
  style.textContent =
    '#busy{position:fixed;left:50%;bottom:1rem;transform:translateX(-50%);z-index:10;max-width:calc(100vw - 2rem);' +
    'box-sizing:border-box;display:flex;gap:.6rem;align-items:center;padding:.5rem .8rem;border-radius:6px;' +
    'background:#20466e;color:#fff;box-shadow:0 2px 8px #0006;font-size:.95rem}' +
    '#busy[hidden]{display:none}#busy button{flex:none}';
  document.head.append(style);
  const made: Busy = { box, text, stop, timer: null };
  stop.addEventListener('click', () => halt(page, made));
  // Esc stops what the line shows, before a dialog under it takes the key as its own close.
  window.addEventListener(
    'keydown',
    (event) => {
      if (event.key !== 'Escape' || box.hidden || !box.isConnected) return;
      event.preventDefault();
      event.stopImmediatePropagation();
      halt(page, made);
    },
    true,
  );
  return made;
}

function halt(page: PageState, b: Busy): void {
  const kinds = page.client.running();
  hide(b);
  if (kinds.length === 0) return;
  page.client.cancel();
  // Said again in the other language after a switch, as every sentence of the status line.
  page.say(() => own[page.language].stopped(named(page, kinds)));
}

function hide(b: Busy): void {
  b.box.hidden = true;
  b.box.remove();
  if (b.timer !== null) clearInterval(b.timer);
  b.timer = null;
}

/** Shows the line while a call or a job runs longer than a moment, and keeps it up to date. */
function show(page: PageState, b: Busy): void {
  const update = () => {
    const kinds = page.client.running();
    if (kinds.length === 0) return hide(b);
    const o = own[page.language];
    b.text.textContent = o.running(named(page, kinds));
    // Esc is said where there are keys.
    b.stop.textContent = matchMedia('(pointer: coarse)').matches ? o.stop : `${o.stop} (Esc)`;
    b.box.dataset.kinds = [...new Set(kinds)].join(' ');
    // Over a modal dialog everything else is inert: the line goes into the dialog.
    const host = document.querySelector<HTMLDialogElement>('dialog[open]:modal') ?? document.body;
    if (b.box.parentElement !== host) host.append(b.box);
    b.box.hidden = false;
  };
  update();
  b.timer ??= setInterval(update, 100);
}
