// The page's client of the core in the worker: `ask(kind, args)` sends one call of the
// protocol's table and answers that call's answer. Every call waits until the core is ready.

import type { Answer, Args, Envelope, Kind, Ready, Reply } from './protocol';

/** The answer to a call that a newer one of its lane made stale: nobody waits for it. */
export class Stale extends Error {
  constructor() {
    super('stale');
  }
}

/** A call the core failed on, with the core's reason. */
export class CoreError extends Error {}

interface Waiting {
  resolve: (result: unknown) => void;
  reject: (error: Error) => void;
}

export class CoreClient {
  /** The core's start: what it lets through the key filter, its names and formats. */
  readonly ready: Promise<Ready>;
  private readonly worker: Worker;
  private readonly waiting = new Map<number, Waiting>();
  private nextId = 1;

  /** `english()` says the language of the sentences each answer is to be worded in. */
  constructor(
    private readonly english: () => boolean,
    onFailed: (why: string) => void,
  ) {
    this.worker = new Worker(new URL('./worker.js', import.meta.url), { type: 'module' });
    let started: (ready: Ready) => void = () => {};
    this.ready = new Promise<Ready>((resolve) => (started = resolve));
    this.worker.onmessage = (event: MessageEvent<Reply>) => {
      const reply = event.data;
      if (reply.kind === 'ready') return started(reply.ready);
      if (reply.kind === 'failed') return onFailed(reply.error);
      const waiting = this.waiting.get(reply.id);
      this.waiting.delete(reply.id);
      this.showPending();
      if (waiting === undefined) return;
      if (reply.kind === 'answer') waiting.resolve(reply.result);
      else if (reply.kind === 'stale') waiting.reject(new Stale());
      else waiting.reject(new CoreError(reply.error));
    };
  }

  /** Sends a call once the core is ready; rejects with Stale or CoreError. */
  async ask<K extends Kind>(kind: K, args: Args<K>): Promise<Answer<K>> {
    const id = this.nextId++;
    const answer = new Promise<Answer<K>>((resolve, reject) => {
      this.waiting.set(id, { resolve: resolve as (result: unknown) => void, reject });
    });
    this.showPending();
    await this.ready;
    const envelope: Envelope<K> = { id, english: this.english(), kind, args };
    this.worker.postMessage(envelope);
    return answer;
  }

  // How many answers the page waits for, for its tests and for tools that read the page.
  private showPending(): void {
    document.body.dataset.pending = String(this.waiting.size);
  }
}
