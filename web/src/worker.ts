// Runs the core off the page's thread. Redraws come faster than they can be worked while
// typing: only the newest of them is worked, the others are answered as stale.

import { byteCharacters } from './codec';
import { PictureFamily, PictureFont, PictureSize } from './painter';
import type { Envelope, Reply } from './protocol';

interface CoreSession {
  redraw(bytes: Uint8Array, width: number, height: number, word: Uint8Array): unknown;
  repaint(): unknown;
  stateAt(x: number, y: number): number;
  places(): unknown;
  place(row: number, x: string, y: string): boolean;
  fittedSize(): unknown;
  arrange(layout: (engine: string, dot: string, count: number) => number[][]): unknown;
  tikz(fragment: boolean): unknown;
  dot(): unknown;
  svg(family: string, size: string, ascent: number): unknown;
  conversions(width: number, height: number): unknown;
  compare(bytes: Uint8Array): unknown;
}

interface Core {
  setByteCharacters(codes: number[]): void;
  setEnglish(english: boolean): void;
  typableCharacters(): string;
  Session: new (measure: (text: string) => number, textHeight: number) => CoreSession;
}

const scope = self as unknown as DedicatedWorkerGlobalScope;

// Texts are measured in the picture's font, so that label boxes fit them as drawn.
const metrics = new OffscreenCanvas(1, 1).getContext('2d') as OffscreenCanvasRenderingContext2D;
metrics.font = PictureFont;
const measure = (text: string): number => Math.round(metrics.measureText(text).width);
const sample = metrics.measureText('Ay');
const textHeight = Math.ceil(sample.fontBoundingBoxAscent + sample.fontBoundingBoxDescent);
const textAscent = Math.round(sample.fontBoundingBoxAscent);

let core: Core | null = null;
let session: CoreSession | null = null;

// Graphviz in WebAssembly is large: it is loaded at the first "Arrange" only.
interface Graphviz {
  renderJSON(dot: string, options: { engine: string }): { objects?: { name: string; pos?: string }[] };
}
let graphviz: Graphviz | null = null;

// The centres of nodes n0, n1, ... in points, y upwards, as Graphviz's library gives them; an
// empty list when the layout fails, which the core reports.
function layOut(engine: string, dot: string, count: number): number[][] {
  try {
    const graph = (graphviz as Graphviz).renderJSON(dot, { engine });
    const points: number[][] = Array.from({ length: count }, () => []);
    for (const node of graph.objects ?? []) {
      const row = Number(node.name.slice(1));
      if (node.name.startsWith('n') && row >= 0 && row < count && node.pos) points[row] = node.pos.split(',').map(Number);
    }
    return points.every((p) => p.length === 2) ? points : [];
  } catch {
    return [];
  }
}
const queue: Envelope[] = [];
let scheduled = false;

function answer(id: number, kind: string, result: unknown): void {
  const reply: Reply = { id, kind, result };
  scope.postMessage(reply);
}

function work(envelope: Envelope): void {
  const s = session as CoreSession;
  const r = envelope.request;
  (core as Core).setEnglish(envelope.english);
  switch (r.kind) {
    case 'redraw':
      return answer(envelope.id, r.kind, s.redraw(r.bytes, r.width, r.height, r.word));
    case 'place':
      for (const move of r.moves) s.place(move.row, move.place[0], move.place[1]);
      return answer(envelope.id, r.kind, s.repaint());
    case 'stateAt':
      return answer(envelope.id, r.kind, { row: s.stateAt(r.x, r.y), places: s.places() });
    case 'places':
      return answer(envelope.id, r.kind, s.places());
    case 'fit':
      return answer(envelope.id, r.kind, s.fittedSize());
    case 'arrange':
      if (graphviz === null) {
        import('@viz-js/viz')
          .then((viz) => viz.instance())
          .then((instance) => {
            graphviz = instance as unknown as Graphviz;
            queue.unshift(envelope);
            schedule();
          })
          .catch((e) => answer(envelope.id, r.kind, { error: String(e) }));
        return;
      }
      return answer(envelope.id, r.kind, s.arrange(layOut));
    case 'tikz':
      return answer(envelope.id, r.kind, s.tikz(r.fragment));
    case 'dot':
      return answer(envelope.id, r.kind, s.dot());
    case 'svg':
      return answer(envelope.id, r.kind, s.svg(PictureFamily, PictureSize, textAscent));
    case 'conversions':
      return answer(envelope.id, r.kind, s.conversions(r.width, r.height));
    case 'compare':
      return answer(envelope.id, r.kind, s.compare(r.bytes));
  }
}

function schedule(): void {
  if (!scheduled) {
    scheduled = true;
    setTimeout(drain, 0);
  }
}

function drain(): void {
  scheduled = false;
  while (queue.length > 0) {
    const next = queue.shift() as Envelope;
    // A redraw followed by another redraw is stale. Moves are all worked: each may place
    // other states, and the page shows only the picture of its newest.
    if (next.request.kind === 'redraw' && queue.some((e) => e.request.kind === 'redraw')) {
      answer(next.id, 'stale', null);
      continue;
    }
    try {
      work(next);
    } catch (e) {
      answer(next.id, 'error', String(e));
    }
  }
}

async function start(): Promise<void> {
  const url = new URL('./rgfa-core.js', import.meta.url).href;
  const createCore = (await import(/* @vite-ignore */ url)).default as () => Promise<Core>;
  core = await createCore();
  core.setByteCharacters(byteCharacters);
  session = new core.Session(measure, textHeight);
  scope.onmessage = (event: MessageEvent<Envelope>) => {
    queue.push(event.data);
    schedule();
  };
  answer(0, 'ready', { typable: core.typableCharacters() });
}

start().catch((e) => answer(0, 'failed', String(e)));
