// The page's client of the core in the worker: `ask(kind, args)` sends one call of the
// protocol's table and answers that call's answer. Every call waits until the core is ready and
// holds the page's grammar. A cancel ends the worker and starts another, which the page gives
// its grammar again before any other call.

import type { Answer, Args, Envelope, Kind, Ready, Reply } from './protocol';

/** The answer to a call that a newer one of its lane made stale: nobody waits for it. */
export class Stale extends Error {
  constructor() {
    super('stale');
  }
}

/** The answer to a call that a cancel stopped: the page has said so once for all of them. */
export class Cancelled extends Stale {}

/** A call the core failed on, with the core's reason. */
export class CoreError extends Error {}

interface Job {
  kind: Kind;
  /** When it began, by performance.now(). */
  since: number;
  stop: () => void;
}

interface Waiting {
  kind: Kind;
  /** When it was asked, by performance.now(). */
  since: number;
  resolve: (result: unknown) => void;
  reject: (error: Error) => void;
}

export class CoreClient {
  /** The core's start: what it lets through the key filter, its names and formats. */
  readonly ready: Promise<Ready>;
  /** Called once a call has waited long enough to be shown as running (see `running`). */
  onSlow: () => void = () => {};
  private worker!: Worker;
  private started: (ready: Ready) => void = () => {};
  private readonly waiting = new Map<number, Waiting>();
  private readonly jobs = new Set<Job>();
  // Calls not sent yet: those that give a worker the page's state go first, the others once
  // the page has given it.
  private readonly first: Envelope[] = [];
  private readonly held: Envelope[] = [];
  private loaded = false;
  private given = false;
  private giving = false;
  private nextId = 1;

  /**
   * `english()` says the language of the sentences each answer is to be worded in; `give()`
   * asks the calls that give a new worker the page's grammar, after a cancel.
   */
  constructor(
    private readonly english: () => boolean,
    private readonly onFailed: (why: string) => void,
    private readonly give: () => void,
  ) {
    this.ready = new Promise<Ready>((resolve) => (this.started = resolve));
    this.begin();
  }

  private begin(): void {
    this.loaded = false;
    this.given = false;
    this.worker = new Worker(new URL('./worker.js', import.meta.url), { type: 'module' });
    this.worker.onmessage = (event: MessageEvent<Reply>) => {
      const reply = event.data;
      if (reply.kind === 'ready') {
        this.loaded = true;
        this.started(reply.ready);
        return this.send();
      }
      if (reply.kind === 'failed') return this.onFailed(reply.error);
      const waiting = this.waiting.get(reply.id);
      this.waiting.delete(reply.id);
      this.showPending();
      if (waiting === undefined) return;
      if (reply.kind === 'answer') waiting.resolve(reply.result);
      else if (reply.kind === 'stale') waiting.reject(new Stale());
      else waiting.reject(new CoreError(reply.error));
    };
  }

  /**
   * Asks the calls of `work` (made at once, not after an await) first, before every call held
   * meanwhile: what gives the core the page's grammar, word, size and places.
   */
  giveState(work: () => void): void {
    this.giving = true;
    try {
      work();
    } finally {
      this.giving = false;
    }
    this.given = true;
    this.send();
  }

  /** Sends a call once the core is ready and holds the page's state; rejects with Stale or CoreError. */
  ask<K extends Kind>(kind: K, args: Args<K>): Promise<Answer<K>> {
    const id = this.nextId++;
    const answer = new Promise<Answer<K>>((resolve, reject) => {
      this.waiting.set(id, { kind, since: performance.now(), resolve: resolve as (result: unknown) => void, reject });
    });
    (this.giving ? this.first : this.held).push({ id, english: false, kind, args });
    this.showPending();
    this.send();
    setTimeout(() => this.waiting.has(id) && this.onSlow(), SlowAfter);
    return answer;
  }

  /**
   * A long work of the page made of short calls, such as the words table's check: shown
   * running like a call, and stopped by `stop` at a cancel. Returns its end.
   */
  job(kind: Kind, stop: () => void): () => void {
    const job = { kind, since: performance.now(), stop };
    this.jobs.add(job);
    setTimeout(() => this.jobs.has(job) && this.onSlow(), SlowAfter);
    return () => this.jobs.delete(job);
  }

  /** The kinds of the calls and jobs waiting longer than a moment, oldest first. */
  running(): Kind[] {
    const now = performance.now();
    return [...this.waiting.values(), ...this.jobs]
      .filter((w) => now - w.since >= SlowAfter)
      .sort((a, b) => a.since - b.since)
      .map((w) => w.kind);
  }

  /**
   * Stops what runs: every job, and when a call has waited longer than a moment, every call:
   * the worker is ended and another started, which the page gives its grammar again, so that
   * nothing typed is lost. Each call stopped is rejected with Cancelled.
   */
  cancel(): void {
    for (const job of this.jobs) job.stop();
    this.jobs.clear();
    const now = performance.now();
    if (![...this.waiting.values()].some((w) => now - w.since >= SlowAfter)) return;
    this.worker.terminate();
    const stopped = [...this.waiting.values()];
    this.waiting.clear();
    this.first.length = 0;
    this.held.length = 0;
    this.showPending();
    for (const w of stopped) w.reject(new Cancelled());
    this.begin();
    this.giveState(this.give);
  }

  private send(): void {
    if (!this.loaded) return;
    for (const queue of this.given ? [this.first, this.held] : [this.first])
      for (const envelope of queue.splice(0)) this.worker.postMessage({ ...envelope, english: this.english() });
  }

  // How many answers the page waits for, for its tests and for tools that read the page.
  private showPending(): void {
    document.body.dataset.pending = String(this.waiting.size);
  }
}

/** How long a call waits before the page shows it running and lets it be stopped, in ms. */
export const SlowAfter = 400;
