// Runs the core off the page's thread. Every call of the protocol's table is forwarded to the
// session's function of its name. Redraws come faster than they can be worked while typing:
// a call waiting behind a newer one of its lane is answered as stale.

import { byteCharacters } from './codec';
import { insideCalls, PictureFamily, PictureFont, PictureSize } from './painter';
import { calls, moduleOf, needsOf, type Answer, type Args, type Envelope, type Kind, type ModuleNeed, type Need, type Picture, type Ready, type Reply } from './protocol';

type Session = { [K in Kind]: (args: Args<K>) => Answer<K> };

/**
 * A module of calls the first picture needs none of (the shelf's, the automaton panel's), loaded
 * at the first of its calls; an object of its class answers them instead of the session.
 */
interface CallsModule {
  setByteCharacters(codes: number[]): void;
  setEnglish(english: boolean): void;
}

/** Each such module's file and class. */
const modules: { [M in ModuleNeed]: { file: string; calls: string } } = {
  shelf: { file: './rgfa-shelf.js', calls: 'ShelfCalls' },
  panel: { file: './rgfa-panel.js', calls: 'PanelCalls' },
};

interface Core {
  setByteCharacters(codes: number[]): void;
  setEnglish(english: boolean): void;
  typableCharacters(): string;
  names(): Ready['names'];
  exportFormats(): Ready['formats'];
  PageSession: new (options: SessionOptions) => Session;
}

interface SessionOptions {
  measure: (text: string) => number;
  textHeight: number;
  ascent: number;
  family: string;
  size: string;
  layout: (engine: string, dot: string, count: number) => number[][];
}

// Graphviz in WebAssembly is large: it is loaded at the first "Arrange" only.
interface Graphviz {
  renderJSON(dot: string, options: { engine: string }): { objects?: { name: string; pos?: string }[] };
}

const scope = self as unknown as DedicatedWorkerGlobalScope;

/** The worker's one piece of state: the core, its session, what is loaded and what waits. */
interface Worker {
  core: Core;
  session: Session;
  options: SessionOptions;
  graphviz: Graphviz | null;
  loaded: { [M in ModuleNeed]?: { module: CallsModule; calls: Session } };
  queue: Envelope[];
  /** The calls waiting for a need being met. */
  waiting: { [N in Need]?: Envelope[] };
  scheduled: boolean;
}

// The centres of nodes n0, n1, ... in points, y upwards, as Graphviz's library gives them; an
// empty list when the layout fails, which the core reports.
function layOut(graphviz: Graphviz | null, engine: string, dot: string, count: number): number[][] {
  try {
    if (graphviz === null) return [];
    const graph = graphviz.renderJSON(dot, { engine });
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

/** How each need is met; a call waits for it while the calls behind it go on. */
const preparations: { [N in Need]: { met: (w: Worker) => boolean; meet: (w: Worker) => Promise<void> } } = {
  graphviz: {
    met: (w) => w.graphviz !== null,
    meet: async (w) => {
      const viz = await import('@viz-js/viz');
      w.graphviz = (await viz.instance()) as unknown as Graphviz;
    },
  },
  ...(Object.fromEntries(
    (Object.keys(modules) as ModuleNeed[]).map((need) => [
      need,
      {
        met: (w: Worker) => w.loaded[need] !== undefined,
        meet: async (w: Worker) => {
          const url = new URL(modules[need].file, import.meta.url).href;
          const module = await (await import(/* @vite-ignore */ url)).default();
          module.setByteCharacters(byteCharacters);
          w.loaded[need] ??= { module, calls: new module[modules[need].calls](w.options) };
        },
      },
    ]),
  ) as { [M in ModuleNeed]: { met: (w: Worker) => boolean; meet: (w: Worker) => Promise<void> } }),
};

function send(reply: Reply): void {
  scope.postMessage(reply);
}

function forward<K extends Kind>(session: Session, kind: K, args: Args<K>): Answer<K> {
  return session[kind](args);
}

/** A picture goes to the page without the calls that paint outside it. */
function inside<T>(result: T): T {
  const picture = result as Partial<Picture> | null;
  if (picture?.calls && picture.pathCalls && picture.width !== undefined && picture.height !== undefined) {
    picture.calls = insideCalls(picture.calls, picture.width, picture.height);
    picture.pathCalls = insideCalls(picture.pathCalls, picture.width, picture.height);
  }
  return result;
}

function work(w: Worker, envelope: Envelope): void {
  const row = calls[envelope.kind];
  const need = moduleOf(row);
  const loaded = need === undefined ? undefined : w.loaded[need];
  (loaded?.module ?? w.core).setEnglish(envelope.english);
  // A module keeps no document: it is given the session's, as it stands.
  const args = row.document ? { ...w.session.document({}), ...envelope.args } : envelope.args;
  send({ id: envelope.id, kind: 'answer', result: inside(forward(loaded?.calls ?? w.session, envelope.kind, args)) });
}

function schedule(w: Worker): void {
  if (!w.scheduled) {
    w.scheduled = true;
    setTimeout(() => drain(w), 0);
  }
}

function drain(w: Worker): void {
  w.scheduled = false;
  while (w.queue.length > 0) {
    const next = w.queue.shift() as Envelope;
    const row = Object.hasOwn(calls, next.kind) ? calls[next.kind] : null;
    if (row === null) {
      send({ id: next.id, kind: 'error', error: `no call "${String(next.kind)}"` });
      continue;
    }
    if (row.lane !== undefined && w.queue.some((e) => calls[e.kind]?.lane === row.lane)) {
      send({ id: next.id, kind: 'stale' });
      continue;
    }
    const needs = needsOf(row).find((need) => !preparations[need].met(w));
    if (needs !== undefined) {
      // The calls that wait for one need go on in the order they came, once it is met.
      const waiting = w.waiting[needs];
      if (waiting !== undefined) {
        waiting.push(next);
        continue;
      }
      const all = [next];
      w.waiting[needs] = all;
      preparations[needs]
        .meet(w)
        .then(() => {
          w.queue.unshift(...all);
          schedule(w);
        })
        .catch((e) => {
          for (const call of all) send({ id: call.id, kind: 'error', error: String(e) });
        })
        .finally(() => delete w.waiting[needs]);
      continue;
    }
    try {
      work(w, next);
    } catch (e) {
      send({ id: next.id, kind: 'error', error: String(e) });
    }
  }
}

/**
 * The core's WebAssembly, asked for at once rather than after its loader has come: one round
 * trip less before the first picture. Compiled as it arrives where the server says it is
 * WebAssembly, from its bytes where it does not.
 */
function coreInstance(): (imports: WebAssembly.Imports) => Promise<WebAssembly.WebAssemblyInstantiatedSource> {
  const response = fetch(new URL('./rgfa-core.wasm', import.meta.url), { credentials: 'same-origin' }).then((r) => {
    if (!r.ok) throw new Error(`rgfa-core.wasm: HTTP ${r.status}`);
    return r;
  });
  // A failure is the loader's to report, once it asks for the instance; until then it is no
  // unhandled rejection.
  response.catch(() => {});
  return (imports: WebAssembly.Imports) =>
    response.then((r) =>
      WebAssembly.instantiateStreaming(r.clone(), imports).catch(async () => WebAssembly.instantiate(await r.arrayBuffer(), imports)),
    );
}

async function start(): Promise<void> {
  const instance = coreInstance();
  const url = new URL('./rgfa-core.js', import.meta.url).href;
  const createCore = (await import(/* @vite-ignore */ url)).default as (options: object) => Promise<Core>;
  const core = await new Promise<Core>((resolve, reject) => {
    createCore({
      instantiateWasm: (imports: WebAssembly.Imports, receive: (instance: WebAssembly.Instance, module: WebAssembly.Module) => void) => {
        instance(imports).then((made) => receive(made.instance, made.module), reject);
        return {};
      },
    }).then(resolve, reject);
  });
  core.setByteCharacters(byteCharacters);
  // Texts are measured in the picture's font, so that label boxes fit them as drawn.
  const metrics = new OffscreenCanvas(1, 1).getContext('2d') as OffscreenCanvasRenderingContext2D;
  metrics.font = PictureFont;
  const sample = metrics.measureText('Ay');
  const options: SessionOptions = {
    measure: (text) => Math.round(metrics.measureText(text).width),
    textHeight: Math.ceil(sample.fontBoundingBoxAscent + sample.fontBoundingBoxDescent),
    ascent: Math.round(sample.fontBoundingBoxAscent),
    family: PictureFamily,
    size: PictureSize,
    layout: (engine, dot, count) => layOut(w.graphviz, engine, dot, count),
  };
  const w: Worker = { core, session: new core.PageSession(options), options, graphviz: null, loaded: {}, queue: [], waiting: {}, scheduled: false };
  scope.onmessage = (event: MessageEvent<Envelope>) => {
    w.queue.push(event.data);
    schedule(w);
  };
  send({ id: 0, kind: 'ready', ready: { typable: core.typableCharacters(), names: core.names(), formats: core.exportFormats() } });
}

start().catch((e) => send({ id: 0, kind: 'failed', error: String(e) }));
