// The automaton panel's own word, stepped through the DFA or the minimal DFA shown, one state
// at a time, as the DFA window steps it; and its field "Из выражения", whose regular expression
// becomes the editor's grammar (the grammar of its minimal automaton) as one undo step.

import { loadText } from './editor';
import { paintCanvas } from './painter';
import type { Call } from './protocol';
import { byId, labelButtons, type PageState } from './state';

type Action = 'step' | 'back' | 'restart';

export function mountAutomatonWord(page: PageState): void {
  const panel = byId<HTMLDialogElement>('dfaPanel');
  const word = byId<HTMLInputElement>('dfaWord');
  const line = byId('dfaRunLine');
  const picture = byId<HTMLCanvasElement>('dfaPicture');
  const expression = byId<HTMLInputElement>('fromExpression');
  const problem = byId('expressionProblem');
  let shown: 'dfa' | 'minimal' | 'regex' | null = null;
  // A run starts afresh after the panel drew its automaton again: a new grammar, another view.
  let fresh = true;

  // The automaton's own calls and size while the picture shows a run's marks over them.
  let marked: { calls: Call[]; width: number; height: number } | null = null;

  function unmark(): void {
    fresh = true;
    line.textContent = '';
    if (marked !== null) paintCanvas(picture, marked.width, marked.height, [marked.calls]);
    marked = null;
  }

  page.on('automaton', ({ view }) => {
    shown = view;
    fresh = true;
    marked = null;
    line.textContent = '';
    byId('dfaStepping').hidden = view === 'regex';
  });
  word.addEventListener('input', unmark);

  async function act(action: Action): Promise<void> {
    if (shown === null || shown === 'regex') return;
    const view = shown;
    try {
      const stepped = await page.client.ask('dfaStep', { view, word: word.value, action, fresh });
      fresh = false;
      line.textContent = stepped.line;
      line.dataset.states = stepped.run?.states.join(',') ?? '';
      line.dataset.position = String(stepped.run?.position ?? '');
      const { calls, pathCalls, width, height } = stepped;
      if (calls === undefined || pathCalls === undefined || width === undefined || height === undefined) return;
      marked = { calls, width, height };
      paintCanvas(picture, width, height, [calls, pathCalls]);
    } catch (e) {
      page.failed(e);
    }
  }
  for (const [id, action] of [['dfaStep', 'step'], ['dfaBack', 'back'], ['dfaRestart', 'restart']] as const)
    byId(id).addEventListener('click', () => void act(action));
  panel.addEventListener('keydown', (event) => {
    if (event.key !== 'F10' || event.ctrlKey || event.altKey || event.metaKey) return;
    event.preventDefault();
    void act(event.shiftKey ? 'back' : 'step');
  });

  async function insertExpression(): Promise<void> {
    try {
      const grammar = await page.client.ask('fromExpression', { text: expression.value });
      problem.textContent = grammar.error ?? '';
      problem.hidden = grammar.lines === undefined ? false : true;
      if (grammar.lines === undefined) return;
      // The editor takes the text once the panel, which holds every other element inert, is
      // closed; as the DFA window writes it, each line ended.
      panel.close();
      await loadText(page, grammar.lines.map((l) => `${l}\n`).join(''));
      void page.redraw();
    } catch (e) {
      page.failed(e);
    }
  }
  byId('insertExpression').addEventListener('click', () => void insertExpression());
  expression.addEventListener('keydown', (event) => {
    if (event.key === 'Enter') {
      event.preventDefault();
      void insertExpression();
    }
  });
  expression.addEventListener('input', () => {
    problem.hidden = true;
  });

  const language = () => {
    const t = page.texts();
    labelButtons([
      ['dfaStep', t.step, t.stepHint],
      ['dfaBack', t.back, t.backHint],
      ['dfaRestart', t.restart, t.restartHint],
      ['insertExpression', t.insertExpression, t.insertExpressionHint],
    ]);
    byId('dfaWordLabel').textContent = t.word;
    byId('fromExpressionLabel').textContent = t.fromExpression;
    expression.title = t.expressionHint;
    line.textContent = '';
    problem.hidden = true;
  };
  // Mounted at the panel's first opening: labelled at once, and again in another language.
  page.on('language', language);
  language();
}
