// The automaton panel: the deterministic automaton, its minimum and the regular expression of
// the grammar in the editor, and its equivalent grammar put into the editor.

import { Stale } from './core';
import { loadText } from './editor';
import { showGrade } from './grade';
import { paintCanvas } from './painter';
import type { Automaton, Conversions } from './protocol';
import { byId, type PageState } from './state';
import { buildRows } from './tablerows';
import { mountSteps } from './steps';

/** The automaton panel's picture, as the window's. */
const DfaSide = 420;

type View = 'dfa' | 'minimal' | 'regex' | 'steps';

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

export function mountAutomaton(page: PageState): void {
  const panel = byId<HTMLDialogElement>('dfaPanel');
  const tabs: [string, View][] = [['tabDfa', 'dfa'], ['tabMinimal', 'minimal'], ['tabRegex', 'regex'], ['tabSteps', 'steps']];
  const steps = mountSteps(page);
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
      page.emit('automaton', { view: 'regex', width: DfaSide, height: DfaSide });
      void steps.refresh();
      return;
    }
    page.emit('automaton', { view: c?.dfa ? view : 'regex', width: DfaSide, height: DfaSide });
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
    const automaton = view === 'dfa' || c.minimal === undefined ? c.dfa : c.minimal;
    const picture = byId<HTMLCanvasElement>('dfaPicture');
    paintCanvas(picture, DfaSide, DfaSide, [automaton.calls]);
    picture.setAttribute('aria-label', `${t.dfaTitle}: ${automaton.names.join(', ')}`);
    table(page, automaton);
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

  byId('dfa').addEventListener('click', async () => {
    if (await ask()) panel.showModal();
  });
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

  page.on('language', () => {
    const t = page.texts();
    for (const [id, text] of [
      ['dfa', t.dfa], ['dfaTitle', t.dfaTitle], ['tabDfa', t.dfaTab], ['tabMinimal', t.minimalTab],
      ['tabRegex', t.regexTab], ['insertGrammar', t.insertGrammar], ['closeDfa', t.close],
      ['compare', t.compare], ['compareWithLabel', t.compareWith],
    ] as const)
      byId(id).textContent = text;
    byId<HTMLTextAreaElement>('compareWith').placeholder = t.compareHint;
    byId('compareResult').replaceChildren();
    // The core words its sentences in the language of each request: the panel is asked again.
    if (panel.open) void ask();
  });
}
