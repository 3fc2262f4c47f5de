// The messages between the page and the worker that runs the core.

/** One drawing call of the core's canvas: ["line", x, y], ["pen", r, g, b], ["text", x, y, s]. */
export type Call = (string | number)[];

export interface Note {
  line: number;
  kind: string;
  form: string;
  symbol: string;
  other: string;
  symbolLine: number;
  otherLine: number;
  stopsDrawing: boolean;
  emptyLanguage: boolean;
}

export interface WordAnswer {
  verdict: 'derived' | 'notDerived' | 'tooLong';
  mixedMethod: boolean;
  word: string;
  derivation: string;
  refusal: string;
  position: number;
  symbol: string;
  length: number;
  limit: number;
  /** The verdict as the window words it, in the page's language. */
  text: string;
  path: string[];
}

export interface Collision {
  kind: string;
  edge: number;
  otherEdge: number;
  state: number;
  otherState: number;
  stateName: string;
  otherStateName: string;
  from: string;
  to: string;
  label: string;
  otherLabel: string;
  /** The collision as one sentence, in the page's language. */
  text: string;
}

export interface PlacedState {
  name: string;
  x: number;
  y: number;
  shape: string;
}

export interface Picture {
  calls: Call[];
  pathCalls: Call[];
  states: PlacedState[];
  collisions: Collision[];
  width: number;
  height: number;
  error: string;
}

export interface Analysis extends Picture {
  n: string;
  t: string;
  s: string;
  notes: Note[];
  /** The notes worded, one a line, as the window words them. */
  noteLines: string[];
  word: WordAnswer;
  log: string[];
}

export interface Problem {
  kind: string;
  limit: number;
  count: number;
  /** Why there is none, as one sentence in the page's language. */
  text: string;
}

export interface Automaton {
  reading: string;
  alphabet: string;
  names: string[];
  accepting: boolean[];
  moves: number[][];
  members: string[][];
  calls: Call[];
  error?: string;
}

export interface Conversions {
  problem?: Problem | null;
  dfa?: Automaton;
  minimal?: Automaton;
  expression?: string | null;
  expressionProblem?: Problem | null;
  grammar?: string[] | null;
  grammarProblem?: Problem | null;
}

/** A state's X and Y cells as the table holds them; "" for its grid slot. */
export type Place = [string, string];

export type Request =
  | { kind: 'redraw'; bytes: Uint8Array; width: number; height: number; word: Uint8Array }
  | { kind: 'place'; moves: { row: number; place: Place }[] }
  | { kind: 'stateAt'; x: number; y: number }
  | { kind: 'places' }
  | { kind: 'fit' }
  | { kind: 'arrange' }
  | { kind: 'tikz'; fragment: boolean }
  | { kind: 'dot' }
  | { kind: 'svg' }
  | { kind: 'conversions'; width: number; height: number }
  | { kind: 'compare'; bytes: Uint8Array };

/** What the page sends: a request and its number; only the newest redraw or place is worked. */
export interface Envelope {
  id: number;
  /** The page's language, for the sentences of the answer. */
  english: boolean;
  request: Request;
}

export interface Reply {
  id: number;
  kind: string;
  // eslint-disable-next-line @typescript-eslint/no-explicit-any
  result: any;
}

/** What "Arrange" gives: every state's place and the picture's size, or why there is none. */
export interface Arranged {
  places?: Place[];
  width?: number;
  height?: number;
  setting?: string;
  score?: number;
  tooMany?: number;
  error?: string;
}
