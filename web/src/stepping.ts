// Stepping the word of the word field through the grammar's automaton, a letter a press, as the
// window's "Шаг" (F10), "Назад" (Shift+F10) and "Сначала" do: the line under the field shows
// the run, the picture marks the current states and the moves just taken. Editing the word or
// the grammar ends the stepping, as every new analysis does in the core.

import type { RunState, Stepped } from './protocol';
import { byId, labelButtons, type PageState } from './state';

type Action = 'step' | 'back' | 'restart';

export function mountStepping(page: PageState): void {
  const line = byId('runLine');
  const verdict = byId('verdict');
  const buttons: [string, Action][] = [['step', 'step'], ['back', 'back'], ['restart', 'restart']];

  function showRun(run: RunState | null): void {
    line.hidden = run === null;
    verdict.hidden = run !== null;
    line.textContent = run?.line ?? '';
    // Where the run stands, for the page's tests and for tools that read the page.
    line.dataset.position = String(run?.position ?? '');
    line.dataset.states = run?.states.join(',') ?? '';
    line.dataset.outcome = run?.outcome ?? '';
  }

  function show(stepped: Stepped): void {
    showRun(stepped.run);
    if (page.analysis !== null) page.analysis = { ...page.analysis, ...stepped.picture };
    page.emit('picture', stepped.picture);
  }

  async function act(action: Action): Promise<void> {
    try {
      show(await page.client.ask(action, {}));
    } catch (e) {
      page.failed(e);
    }
  }

  for (const [id, action] of buttons) byId(id).addEventListener('click', () => void act(action));
  document.addEventListener('keydown', (event) => {
    if (event.key !== 'F10' || event.ctrlKey || event.altKey || event.metaKey) return;
    // The automaton panel steps its own word while it is open.
    if (document.querySelector('dialog[open]') !== null) return;
    event.preventDefault();
    void act(event.shiftKey ? 'back' : 'step');
  });
  // Editing the word or the grammar ends the stepping; another size or language keeps it, its
  // line worded again.
  page.on('analysis', (analysis) => showRun(analysis.run));
  page.on('language', () => {
    const t = page.texts();
    labelButtons([
      ['step', t.step, t.stepHint],
      ['back', t.back, t.backHint],
      ['restart', t.restart, t.restartHint],
    ]);
  });
}
