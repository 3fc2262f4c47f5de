// The automaton panel: the deterministic automaton, its minimum and the regular expression of
// the grammar in the editor, and its equivalent grammar put into the editor. Loaded at the
// panel's first opening. Its pictures are RG-FA's own views, as the DFA window's: the core
// arranges each as soon as its set of states is new, grows each state to hold its name, and
// keeps the places its states were dragged to.

import { mountAutomatonWord } from './automatonword';
import { Stale } from './core';
import { loadText } from './editor';
import { showGrade } from './grade';
import { paintCanvas } from './painter';
import type { Automaton, Conversions } from './protocol';
import { byId, type PageState } from './state';
import { mountSteps } from './steps';
import { buildRows } from './tablerows';

/** The automaton panel's picture until it is arranged, as the window's. */
const DfaSide = 420;

type View = 'dfa' | 'minimal' | 'regex' | 'steps';

/** Shows an automaton's picture, with where each state stands for the page's tests. */
export function paintAutomaton(canvas: HTMLCanvasElement, a: Automaton, marks: Automaton['calls'][] = []): void {
  paintCanvas(canvas, a.width, a.height, [a.calls, ...marks]);
  canvas.dataset.arranged = String(!a.arrange);
  canvas.dataset.states = a.states.map((s) => `${s.name}:${s.x},${s.y},${s.half}`).join(' ');
}

function table(page: PageState, automaton: Automaton): void {
  const t = page.texts();
  const element = byId<HTMLTableElement>('dfaTable');
  element.replaceChildren();
  const head = element.insertRow();
  head.append(Object.assign(document.createElement('th'), { textContent: t.state, scope: 'col' }));
  for (const symbol of automaton.alphabet) head.append(Object.assign(document.createElement('th'), { textContent: symbol, scope: 'col' }));
  const longest = Math.max(1, ...automaton.names.map((n) => n.length));
  const widths = [Math.max(t.state.length, longest + 2), ...[...automaton.alphabet].map(() => longest)];
  void buildRows(
    element,
    automaton.names.length,
    (row, s) => {
      const mark = (s === 0 ? '→' : '') + (automaton.accepting[s] ? '*' : '');
      row.append(Object.assign(document.createElement('th'), { textContent: `${mark}${automaton.names[s]}`, scope: 'row' }));
      for (const to of automaton.moves[s]) row.insertCell().textContent = to < 0 ? t.noMove : automaton.names[to];
    },
    widths,
  );
}

export function mountPanel(page: PageState): { open(): Promise<void> } {
  const panel = byId<HTMLDialogElement>('dfaPanel');
  const tabs: [string, View][] = [['tabDfa', 'dfa'], ['tabMinimal', 'minimal'], ['tabRegex', 'regex'], ['tabSteps', 'steps']];
  const steps = mountSteps(page);
  mountAutomatonWord(page);
  let view: View = 'dfa';
  let conversions: Conversions | null = null;

  function show(): void {
    const t = page.texts();
    const c = conversions;
    for (const [id, name] of tabs) byId(id).setAttribute('aria-selected', String(view === name));
    byId('dfaProblem').textContent = c?.problem ? c.problem.text : '';
    byId<HTMLButtonElement>('insertGrammar').disabled = !c?.grammar;
    // Only what belongs to the grammar now: without an automaton, no picture, table or
    // expression of an earlier one.
    const none = c === null || c.dfa === undefined;
    byId('dfaView').hidden = view === 'regex' || view === 'steps' || none;
    byId('stepsView').hidden = view !== 'steps';
    const regex = byId('regex');
    regex.hidden = view !== 'regex' || none;
    if (view === 'steps') {
      // The Steps view has its own picture: the panel's word stepping has none to mark.
      page.emit('automaton', { view: 'regex' });
      void steps.refresh();
      return;
    }
    page.emit('automaton', { view: c?.dfa ? view : 'regex' });
    if (c === null || c.dfa === undefined) {
      regex.textContent = '';
      void buildRows(byId<HTMLTableElement>('dfaTable'), 0, () => {});
      byId('dfaTable').replaceChildren();
      return;
    }
    if (view === 'regex') {
      regex.textContent = c.expression ?? (c.expressionProblem ? c.expressionProblem.text : '');
      return;
    }
    const automaton = shown();
    if (automaton === undefined) return;
    const picture = byId<HTMLCanvasElement>('dfaPicture');
    paintAutomaton(picture, automaton);
    picture.setAttribute('aria-label', `${t.dfaTitle}: ${automaton.names.join(', ')}`);
    table(page, automaton);
    if (automaton.arrange) void arrange(view === 'minimal' ? 'minimal' : 'dfa');
  }

  function shown(): Automaton | undefined {
    return view === 'minimal' ? conversions?.minimal : conversions?.dfa;
  }

  /** Keeps a view's automaton drawn again and shows it, if it is the one shown. */
  function keep(which: 'dfa' | 'minimal', automaton: Automaton): void {
    if (conversions === null || automaton.calls === undefined) return;
    conversions = { ...conversions, [which]: automaton };
    if (view === which) show();
  }

  // The core arranges a view whose set of states is new, with Graphviz, loaded at the first.
  async function arrange(which: 'dfa' | 'minimal'): Promise<void> {
    try {
      keep(which, await page.client.ask('dfaArrange', { view: which }));
    } catch (e) {
      page.failed((t) => t.arrange, e);
    }
  }

  /** Asks the panel's conversions; false when they were stopped, and nothing is to be shown. */
  async function ask(): Promise<boolean> {
    try {
      conversions = await page.client.ask('conversions', { width: DfaSide, height: DfaSide });
      show();
    } catch (e) {
      page.failed((t) => t.dfa, e);
      if (e instanceof Stale) return false;
    }
    return true;
  }

  for (const [id, name] of tabs)
    byId(id).addEventListener('click', () => {
      view = name;
      show();
    });
  byId('closeDfa').addEventListener('click', () => panel.close());
  // Compare: the editor's language against an expression or a grammar pasted into the field.
  byId('compare').addEventListener('click', async () => {
    try {
      const grade = await page.client.ask('grade', { other: byId<HTMLTextAreaElement>('compareWith').value });
      showGrade(page, byId('compareResult'), grade, () => panel.close());
    } catch (e) {
      page.failed(e);
    }
  });
  byId('insertGrammar').addEventListener('click', async () => {
    if (!conversions?.grammar) return;
    // Closed first: the editor behind a modal panel takes no editing command.
    panel.close();
    await loadText(page, conversions.grammar.join('\n'));
    void page.redraw();
  });

  mountDrag(page, () => (view === 'dfa' || view === 'minimal' ? view : null), keep);

  const language = () => {
    const t = page.texts();
    for (const [id, text] of [
      ['dfaTitle', t.dfaTitle], ['tabDfa', t.dfaTab], ['tabMinimal', t.minimalTab],
      ['tabRegex', t.regexTab], ['insertGrammar', t.insertGrammar], ['closeDfa', t.close],
      ['compare', t.compare], ['compareWithLabel', t.compareWith],
    ] as const)
      byId(id).textContent = text;
    byId<HTMLTextAreaElement>('compareWith').placeholder = t.compareHint;
    byId('compareResult').replaceChildren();
    // The core words its sentences in the language of each request: the panel is asked again.
    if (panel.open) void ask();
  };
  page.on('language', language);
  language();
  // A new worker after a cancel holds none of the panel's automata: asked for again.
  page.on('restarted', () => {
    if (panel.open) void ask();
  });
  return {
    async open() {
      if (await ask()) panel.showModal();
    },
  };
}

/**
 * Drags the panel's states, by mouse and by touch, as the main picture's: the core tells the
 * state pressed and keeps where it was put.
 */
function mountDrag(page: PageState, dragged: () => 'dfa' | 'minimal' | null, keep: (view: 'dfa' | 'minimal', a: Automaton) => void): void {
  const canvas = byId<HTMLCanvasElement>('dfaPicture');
  let drag: { view: 'dfa' | 'minimal'; row: number; pointer: number; to: [number, number] | null; moving: boolean } | null = null;
  // A phone shows the picture narrowed to the screen: a point of it is a point of the picture
  // as drawn, the picture's size over the size shown.
  const scale = () => parseFloat(canvas.style.width) / (canvas.getBoundingClientRect().width || 1);
  const at = (event: { offsetX: number; offsetY: number }): [number, number] => [Math.trunc(event.offsetX * scale()), Math.trunc(event.offsetY * scale())];

  // A touch that starts on a state is the state's: the panel does not scroll under a drag.
  canvas.addEventListener(
    'touchstart',
    (event) => {
      const box = canvas.getBoundingClientRect();
      const touch = event.touches[0];
      if (touch === undefined) return;
      const [x, y] = [(touch.clientX - box.left) * scale(), (touch.clientY - box.top) * scale()];
      const states = (canvas.dataset.states ?? '').split(' ').map((s) => s.slice(s.lastIndexOf(':') + 1).split(',').map(Number));
      if (states.some(([sx, sy, half]) => Math.abs(sx - x) <= half && Math.abs(sy - y) <= half)) event.preventDefault();
    },
    { passive: false },
  );
  canvas.addEventListener('pointerdown', async (event) => {
    const view = dragged();
    if (view === null) return;
    const [x, y] = at(event);
    canvas.setPointerCapture(event.pointerId);
    const press = { view, row: -1, pointer: event.pointerId, to: null as [number, number] | null, moving: false };
    drag = press;
    try {
      press.row = await page.client.ask('dfaStateAt', { view, x, y });
    } catch (e) {
      return page.failed(e);
    }
    if (drag === press && press.row < 0) drag = null;
    else if (press.to !== null) void move(press);
  });
  // One move at a time is asked of the worker; the newest place waits for it.
  async function move(d: NonNullable<typeof drag>): Promise<void> {
    if (d.moving || d.to === null || d.row < 0) return;
    d.moving = true;
    const [x, y] = d.to;
    d.to = null;
    try {
      keep(d.view, await page.client.ask('dfaPlace', { view: d.view, row: d.row, x, y }));
    } catch (e) {
      page.failed(e);
    }
    d.moving = false;
    void move(d);
  }
  canvas.addEventListener('pointermove', (event) => {
    if (drag === null || event.pointerId !== drag.pointer) return;
    drag.to = at(event);
    void move(drag);
  });
  const end = (event: PointerEvent) => {
    if (drag !== null && event.pointerId === drag.pointer && drag.row >= 0) drag = null;
  };
  canvas.addEventListener('pointerup', end);
  canvas.addEventListener('pointercancel', end);
}
