// The picture: painting the core's calls, dragging states with undo and redo, its size, and
// Grid, Fit and Arrange.

import { paintCanvas } from './painter';
import type { Picture, Place } from './protocol';
import { byId, type PageState } from './state';

interface Move {
  row: number;
  from: Place;
  to: Place;
}
/** One step of the undo stack: new places for states, and maybe a new size. */
interface Step {
  moves: Move[];
  size?: { from: [number, number]; to: [number, number] };
}

async function show(page: PageState, canvas: HTMLCanvasElement, picture: Picture): Promise<void> {
  if (!(await paintCanvas(canvas, picture.width, picture.height, [picture.calls, picture.pathCalls], page.zoom))) return;
  // Each name once: a picture may hold many states of one name.
  canvas.setAttribute('aria-label', `${page.texts().picture}: ${[...new Set(picture.states.map((s) => s.name))].join(', ')}`);
  // Where each state stands, for the page's tests and for tools that read the page.
  canvas.dataset.states = picture.states.map((s) => `${s.name}:${s.x},${s.y}`).join(' ');
  // When each picture was painted, for bench/web-figures.sh.
  performance.mark('rgfa-picture');
}

export function mountPicture(page: PageState): void {
  const canvas = byId<HTMLCanvasElement>('picture');
  const undoSteps: Step[] = [];
  const redoSteps: Step[] = [];
  let drag: { row: number; from: Place; to: Place; pointer: number } | null = null;
  // A press is answered by the worker; where the pointer went meanwhile, and whether it was
  // released, is kept so that a quick drag (a finger, a busy machine) is not lost.
  let pressing: { pointer: number; to: Place | null; released: boolean } | null = null;

  page.on('analysis', (analysis) => {
    void show(page, canvas, analysis);
    // The size fields show the size drawn: 99999 is drawn 2000 wide, and says so.
    for (const [field, side] of [[page.width, analysis.width], [page.height, analysis.height]] as const)
      if (document.activeElement !== field && field.value !== String(side)) field.value = String(side);
  });
  page.on('picture', (picture) => void show(page, canvas, picture));
  for (const field of [page.width, page.height]) field.addEventListener('change', () => void page.redraw());

  function push(step: Step): void {
    undoSteps.push(step);
    redoSteps.length = 0;
  }

  function finishDrag(): void {
    if (drag === null) return;
    if (drag.to[0] !== drag.from[0] || drag.to[1] !== drag.from[1])
      push({ moves: [{ row: drag.row, from: drag.from, to: drag.to }] });
    drag = null;
  }

  // A touch that starts on a state is the state's: the page does not scroll under a drag. The
  // core decides the state pressed; near one of their centres is enough to hold the touch.
  canvas.addEventListener(
    'touchstart',
    (event) => {
      const box = canvas.getBoundingClientRect();
      const touch = event.touches[0];
      if (touch === undefined || page.analysis === null) return;
      const [x, y] = [(touch.clientX - box.left) / page.zoom, (touch.clientY - box.top) / page.zoom];
      if (page.analysis.states.some((s) => Math.abs(s.x - x) <= 20 && Math.abs(s.y - y) <= 20)) event.preventDefault();
    },
    { passive: false },
  );
  canvas.addEventListener('pointerdown', async (event) => {
    const [x, y] = [Math.trunc(event.offsetX / page.zoom), Math.trunc(event.offsetY / page.zoom)];
    const pointer = event.pointerId;
    canvas.setPointerCapture(pointer);
    const press = { pointer, to: null as Place | null, released: false };
    pressing = press;
    let found;
    try {
      found = await page.client.ask('stateAt', { x, y });
    } catch (e) {
      return page.failed((t) => t.picture, e);
    }
    if (pressing !== press) return;
    pressing = null;
    const { row, places } = found;
    if (row < 0) return;
    drag = { row, from: places[row], to: places[row], pointer };
    if (press.to !== null) {
      drag.to = press.to;
      void page.place([{ row, place: drag.to }]);
    }
    if (press.released) finishDrag();
  });
  canvas.addEventListener('pointermove', (event) => {
    // A state stays inside the picture, however far the pointer goes.
    const inside = (at: number, side: number) => Math.min(Math.max(Math.trunc(at / page.zoom), 0), side - 1);
    const [width, height] = page.analysis === null ? [1, 1] : [page.analysis.width, page.analysis.height];
    const to: Place = [String(inside(event.offsetX, width)), String(inside(event.offsetY, height))];
    if (pressing !== null && event.pointerId === pressing.pointer) pressing.to = to;
    if (drag === null || event.pointerId !== drag.pointer) return;
    drag.to = to;
    void page.place([{ row: drag.row, place: drag.to }]);
  });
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
      page.width.value = String(w);
      page.height.value = String(h);
    }
    await page.place(step.moves.map((m) => ({ row: m.row, place: back ? m.from : m.to })));
    if (step.size) await page.redraw();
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
  byId('undo').addEventListener('click', () => void undo());
  byId('redo').addEventListener('click', () => void redo());
  document.addEventListener('keydown', (event) => {
    const typing = page.editor.focused() || document.activeElement === page.word;
    if (!(event.ctrlKey || event.metaKey) || typing) return;
    const key = event.key.toLowerCase();
    if (key === 'z' && !event.shiftKey) {
      event.preventDefault();
      void undo();
    } else if (key === 'y' || (key === 'z' && event.shiftKey)) {
      event.preventDefault();
      void redo();
    }
  });

  byId('grid').addEventListener('click', async () => {
    try {
      const places = await page.client.ask('places', {});
      const moves = places.map((from, row) => ({ row, from, to: ['', ''] as Place }));
      push({ moves });
      await page.place(moves.map((m) => ({ row: m.row, place: m.to })));
    } catch (e) {
      page.failed((t) => t.grid, e);
    }
  });
  byId('fit').addEventListener('click', async () => {
    try {
      const fitted = await page.client.ask('fit', {});
      if (fitted.width === undefined || fitted.height === undefined) return page.failed((t) => t.fit, fitted.error ?? '');
      const step: Step = {
        moves: [],
        size: { from: [page.side(page.width), page.side(page.height)], to: [fitted.width, fitted.height] },
      };
      push(step);
      await takeStep(step, false);
    } catch (e) {
      page.failed((t) => t.fit, e);
    }
  });
  const arrange = byId<HTMLButtonElement>('arrange');
  arrange.addEventListener('click', async () => {
    arrange.disabled = true;
    page.say((t) => t.arranging);
    // The arrangement is of the grammar of the click: one worked out while the text changed
    // belongs to no grammar shown, and its undo would give rows of another.
    const grammar = page.grammar();
    try {
      const before = await page.client.ask('places', {});
      const arranged = await page.client.ask('arrange', {});
      if (page.grammar() !== grammar) return page.say((t) => t.arrangeDropped);
      if (arranged.places === undefined || arranged.width === undefined || arranged.height === undefined) {
        if (arranged.tooMany !== undefined) page.say((t) => t.tooManyToArrange(arranged.tooMany ?? 0));
        else page.failed((t) => t.arrange, arranged.error ?? '');
        return;
      }
      const moves = arranged.places.map((to, row) => ({ row, from: before[row], to }));
      const step: Step = {
        moves,
        size: { from: [page.side(page.width), page.side(page.height)], to: [arranged.width, arranged.height] },
      };
      push(step);
      page.say('');
      await takeStep(step, false);
    } catch (e) {
      page.failed((t) => t.arrange, e);
    } finally {
      arrange.disabled = false;
    }
  });

  page.on('language', () => {
    const t = page.texts();
    for (const [id, text] of [
      ['widthLabel', t.width], ['heightLabel', t.height], ['grid', t.grid], ['fit', t.fit],
      ['arrange', t.arrange], ['undo', t.undo], ['redo', t.redo],
    ] as const)
      byId(id).textContent = text;
  });
}
