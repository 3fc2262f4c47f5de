// The automaton panel's Steps view: a construction of the core (the subset construction, the
// rounds of minimisation, the elimination of states) a step at a time, its picture of what is
// built so far and its table on the clipboard. The core records and words the steps; the page
// only shows them.

import { paintCanvas } from './painter';
import type { Construction, Steps } from './protocol';
import { byId, type PageState } from './state';
import { buildRows } from './tablerows';

/** The Steps view's picture until the automaton's is arranged, as the automaton panel's. */
const Side = 420;

export interface StepsView {
  /** Shows the view's construction from its first step, asked of the core anew. */
  refresh(): Promise<void>;
}

export function mountSteps(page: PageState): StepsView {
  let place = 0;
  let steps: Steps | null = null;
  const choice = byId<HTMLSelectElement>('stepsChoice');
  const complete = byId<HTMLInputElement>('stepsComplete');

  const args = () => ({ construction: choice.value as Construction, complete: complete.checked });

  function show(): void {
    const t = page.texts();
    const s = steps;
    const count = s?.places ?? 0;
    byId('stepsProblem').textContent = s?.problem ? s.problem.text : '';
    byId<HTMLButtonElement>('stepsStep').disabled = place + 1 >= count;
    byId<HTMLButtonElement>('stepsBack').disabled = place === 0;
    byId<HTMLButtonElement>('stepsEnd').disabled = place + 1 >= count;
    byId<HTMLButtonElement>('stepsCopy').disabled = count === 0;
    const table = byId<HTMLTableElement>('stepsTable');
    void buildRows(table, 0, () => {});
    table.replaceChildren();
    const picture = byId<HTMLCanvasElement>('stepsPicture');
    if (s === null || count === 0) {
      byId('stepsPlace').textContent = '';
      byId('stepsAfter').textContent = '';
      picture.hidden = true;
      return;
    }
    picture.hidden = false;
    byId('stepsPlace').textContent = choice.value === 'rounds' ? t.stepsRound(place, count) : t.stepsPlace(place, count);
    // The rows up to the place shown, the place's own marked; the subset construction's place 0
    // is the start set alone, before any row.
    const firsts = s.firstRows ?? [];
    const rowPlace = choice.value === 'subsets' ? place : place + 1;
    const rows = s.rows ?? [];
    const end = rowPlace < firsts.length ? firsts[rowPlace] : rows.length;
    const from = rowPlace > 0 ? firsts[rowPlace - 1] : end;
    const head = table.insertRow();
    for (const h of s.header ?? []) head.append(Object.assign(document.createElement('th'), { textContent: h, scope: 'col' }));
    const header = s.header ?? [];
    const widths = header.map((h, c) => Math.max(h.length, ...rows.slice(0, end).map((cells) => (cells[c] ?? '').length)));
    void buildRows(
      table,
      end,
      (row, r) => {
        if (r >= from) row.className = 'worked';
        for (const cell of rows[r]) row.insertCell().textContent = cell;
      },
      widths,
    ).then((built) => {
      if (built) table.querySelector('tr.worked:last-child')?.scrollIntoView({ block: 'nearest' });
    });
    byId('stepsAfter').textContent = place + 1 === count ? (s.after ?? []).join(' ') : '';
    paintCanvas(picture, s.width ?? Side, s.height ?? Side, [s.calls ?? []]);
    picture.setAttribute('aria-label', `${s.title ?? ''}: ${byId('stepsPlace').textContent}`);
  }

  async function ask(): Promise<void> {
    try {
      steps = await page.client.ask('steps', { ...args(), place, width: Side, height: Side });
      place = steps.place ?? 0;
      show();
      // The picture takes the places of the automaton's own picture, arranged first when its
      // set of states is new; the elimination's states are the minimal automaton's.
      if (steps.arrange) {
        await page.client.ask('dfaArrange', { view: choice.value === 'elimination' ? 'minimal' : 'dfa' });
        await ask();
      }
    } catch (e) {
      page.failed(e);
    }
  }

  function go(to: number): void {
    place = Math.max(0, to);
    void ask();
  }

  byId('stepsStep').addEventListener('click', () => go(place + 1));
  byId('stepsBack').addEventListener('click', () => go(place - 1));
  byId('stepsEnd').addEventListener('click', () => go((steps?.places ?? 1) - 1));
  choice.addEventListener('change', () => go(0));
  complete.addEventListener('change', () => go(0));
  byId('stepsCopy').addEventListener('click', async () => {
    try {
      const format = byId<HTMLSelectElement>('stepsFormat').value as 'text' | 'tex' | 'md';
      const answer = await page.client.ask('stepsTable', { ...args(), format });
      if (answer.text === undefined) return;
      await navigator.clipboard.writeText(answer.text);
      page.say((t) => t.stepsCopied);
    } catch (e) {
      page.failed(e);
    }
  });

  const language = () => {
    const t = page.texts();
    for (const [id, text] of [
      ['tabSteps', t.stepsTab], ['stepsSubsets', t.stepsSubsets], ['stepsRounds', t.stepsRounds],
      ['stepsElimination', t.stepsElimination], ['stepsChoiceLabel', t.stepsChoice],
      ['stepsCompleteLabel', t.stepsComplete], ['stepsStep', t.step], ['stepsBack', t.back],
      ['stepsEnd', t.stepsEnd], ['stepsCopy', t.stepsCopy], ['stepsFormatLabel', t.stepsFormat],
      ['stepsText', t.stepsText],
    ] as const)
      byId(id).textContent = text;
  };
  // Mounted at the panel's first opening: labelled at once, and again in another language.
  page.on('language', language);
  language();

  return {
    async refresh() {
      place = 0;
      await ask();
    },
  };
}
