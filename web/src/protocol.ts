// The calls from the page to the core: one table, shared by the page and the worker. Each call
// is one function of the binding's PageSession by the same name, taking one object of
// arguments and answering plain data. A call added to the binding is one row of `Calls` and
// one of `calls`; the page's tests check the table against the binding.

/** The names the binding sends for the core's kinds, table by table (src/web/names.cpp). */
export const names = {
  shape: ['box', 'circle', 'none'],
  noteKind: [
    'form', 'notARule', 'spacesOnly', 'blankRightSide', 'blankAlternative', 'misfit', 'notDrawn',
    'undefinedNonterminal', 'drawingStops', 'unreachable', 'unproductive',
  ],
  form: ['noRules', 'rightAndLeft', 'right', 'left', 'mixed'],
  problem: [
    '', 'noRules', 'mixed', 'tooManyStates', 'expressionTooLong', 'chainTooLong', 'setsTooLarge',
    'inputTooLong', 'tooManyNonterminals',
  ],
  collision: [
    'edgeThroughState', 'labelOnState', 'labelOnLabel', 'statesOverlap', 'stateOutside',
    'startArrowCrossesEdge', 'startArrowOnLabel',
  ],
  verdict: ['derived', 'notDerived', 'tooLong'],
  refusal: ['', 'notATerminal', 'noRules', 'notInLanguage', 'tooLong'],
  runOutcome: ['running', 'accepted', 'noMove', 'notFinal'],
} as const;

type Named<T extends keyof typeof names> = (typeof names)[T][number];

/** One drawing call of the core's canvas: ["line", x, y], ["pen", r, g, b], ["text", x, y, s]. */
export type Call = (string | number)[];

export interface Note {
  line: number;
  kind: Named<'noteKind'>;
  form: Named<'form'>;
  symbol: string;
  other: string;
  symbolLine: number;
  otherLine: number;
  stopsDrawing: boolean;
  emptyLanguage: boolean;
}

export interface WordAnswer {
  verdict: Named<'verdict'>;
  mixedMethod: boolean;
  word: string;
  derivation: string;
  refusal: Named<'refusal'>;
  position: number;
  symbol: string;
  length: number;
  limit: number;
  /** The verdict as the window words it, in the page's language. */
  text: string;
  /** How many states the derived word's path passes. */
  pathLength: number;
}

export interface Collision {
  kind: Named<'collision'>;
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
  shape: Named<'shape'>;
}

export interface Picture {
  calls: Call[];
  /** The word's marks over the picture. */
  pathCalls: Call[];
  states: PlacedState[];
  /** The first collisions; `moreCollisions` says how many more there are, or is "". */
  collisions: Collision[];
  moreCollisions: string;
  width: number;
  height: number;
  error: string;
  /** Every state's X and Y cells as the table holds them, as `places` answers. */
  places: Place[];
}

export interface Analysis extends Picture {
  n: string;
  t: string;
  s: string;
  /** The first notes of `noteCount`. */
  notes: Note[];
  noteCount: number;
  /** The first notes worded, one a line, as the window words them, and how many more there are. */
  noteLines: string[];
  word: WordAnswer;
  /** The word being stepped, which a redraw of the same text and word keeps; null for none. */
  run: RunState | null;
}

export interface Problem {
  kind: Named<'problem'>;
  limit: number;
  count: number;
  /** Why there is none, as one sentence in the page's language. */
  text: string;
}

/** A state of the automaton panel's picture: its centre and half its side, grown to its name. */
export interface PanelState {
  name: string;
  x: number;
  y: number;
  half: number;
}

export interface Automaton {
  reading: 'right' | 'left';
  alphabet: string;
  names: string[];
  accepting: boolean[];
  moves: number[][];
  members: string[][];
  calls: Call[];
  /** The picture's size, grown by its arrangement. */
  width: number;
  height: number;
  states: PanelState[];
  /** The view's set of states is new: `dfaArrange` arranges it. */
  arrange: boolean;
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

/** A construction's steps: its table and the picture of what a place has built. */
export interface Steps {
  problem?: Problem | null;
  /** How many places the stepping has; 0 when there are no steps (`problem` says why). */
  places: number;
  place?: number;
  title?: string;
  header?: string[];
  rows?: string[][];
  after?: string[];
  /** The first row of each place of `rows`. */
  firstRows?: number[];
  calls?: Call[];
  width?: number;
  height?: number;
  /** The automaton whose places the picture takes has a new set of states: `dfaArrange` it. */
  arrange?: boolean;
  error?: string;
}

export type Construction = 'subsets' | 'rounds' | 'elimination';

/** The automaton panel's pictures: the DFA and the minimal DFA. */
export type PanelView = 'dfa' | 'minimal';

export interface StepsArgs {
  construction: Construction;
  complete: boolean;
}

/** The editor's language graded against another's, as rgfa-cli grade grades it. */
export interface Grade {
  /** There was nothing to compare with. */
  empty?: boolean;
  /** The editor's grammar has no automaton. */
  problem?: Problem | null;
  /** The other grammar or expression has none. */
  otherProblem?: Problem | null;
  /** The expression does not read: one sentence with its column. */
  expressionError?: string | null;
  equal?: boolean;
  score?: number;
  /** Accepted by the editor's grammar and not by the other ("" the empty word). */
  extra?: string[];
  /** Accepted by the other and not by the editor's grammar. */
  missing?: string[];
  /** One sentence of feedback in the page's language. */
  feedback?: string;
}

/** The canonical text of a language's minimal automaton, or why there is none. */
export interface Canonical {
  empty?: boolean;
  problem?: Problem | null;
  expressionError?: string | null;
  text?: string;
}

/** A state's X and Y cells as the table holds them; "" for its grid slot. */
export type Place = [string, string];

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

export interface Fitted {
  width?: number;
  height?: number;
  error?: string;
}

/** A file of one of the export formats, or why there is none. */
export interface Written {
  text?: string;
  error?: string;
}

/** A picture format of the core's table as the page offers it. */
export interface ExportFormat {
  id: string;
  extension: string;
  /** What the file's name takes after the grammar's: ".tex", or "-tikzpicture.tex" for the fragment. */
  ending: string;
  name: string;
  label: string;
  /** "bitmap": the page encodes its canvas; the others are written by the core. */
  source: 'bitmap' | 'canvas' | 'plan';
}

/** A word being stepped: the line under its field and where the run stands. */
export interface RunState {
  line: string;
  position: number;
  length: number;
  states: string[];
  outcome: Named<'runOutcome'>;
}

/** A step of the word field's run: whether it moved, the run (null when none is stepped), the picture. */
export interface Stepped {
  moved: boolean;
  run: RunState | null;
  picture: Picture;
}

/** A step of the automaton panel's word: its line and, once begun, the automaton with its marks. */
export interface DfaStepped {
  line: string;
  run?: RunState;
  calls?: Call[];
  pathCalls?: Call[];
  width?: number;
  height?: number;
  error?: string;
}

/** How far the words table's check is, and its summary line as the window words it. */
export interface ListProgress {
  total: number;
  checked: number;
  passed: number;
  failed: number;
  summary: string;
}

/** A row of the words table, worded; the answer and after it are missing until it is checked. */
export interface ListRow {
  word: string;
  expected: string;
  answer?: string;
  reason?: string;
  pass?: boolean;
  mark?: string;
}

/** One call: what it takes and what it answers. */
interface Entry<Args, Answer> {
  args: Args;
  answer: Answer;
}

type Nothing = Record<string, never>;

/** The editor's document as the session holds it: its lines as grammar bytes (each ended by LF),
 * the states' names and X and Y cells row by row, the picture's size. */
export interface PageDocument {
  bytes: Uint8Array;
  states: string[];
  places: Place[];
  width: number;
  height: number;
}

/** An imported grammar's letters and the JFLAP symbols they stand for: [letter, symbol]. */
export type Symbols = [string, string][];

/** The settings of a batch of generated grammars, as the generation dialog has them. */
export interface BatchSettings {
  name: string;
  count: number;
  nonterminals: number;
  terminals: number;
  /** "" for the program's own sequence. */
  seed: string;
  form: 'mixed' | 'right' | 'left';
  clean: boolean;
  answers: boolean;
  /** Also a Moodle XML quiz, "NAME.moodle.xml". */
  moodle: boolean;
  /** The names on the shelf, which the batch may not take. */
  taken: string[];
}

/** A file of a batch and its answers; no number when the batch is done. */
export interface BatchFile {
  number?: number;
  count: number;
  name: string;
  grammar: string;
  answersName?: string;
  answers?: string;
  /** The picture of its quiz question, to paint and give back as a PNG (batchPicture). */
  picture?: { calls: Call[]; width: number; height: number };
}

export interface Calls {
  /** Analysis, notes, the word's check and the picture. */
  /** `lines`: the lines that hold a character Windows-1251 has not, by number, as the editor holds them. */
  redraw: Entry<{ bytes: Uint8Array; width: number; height: number; word: string; lines?: Record<number, string> }, Analysis>;
  /** New places for states, and the picture drawn again. */
  place: Entry<{ moves: { row: number; place: Place }[] }, Picture>;
  /** The row of the state under a point (-1 for none), and every state's place. */
  stateAt: Entry<{ x: number; y: number }, { row: number; places: Place[] }>;
  places: Entry<Nothing, Place[]>;
  fit: Entry<Nothing, Fitted>;
  arrange: Entry<Nothing, Arranged>;
  /** The automaton panel's, for the session's document: the calls that need "panel" work on
   * its grammar. */
  conversions: Entry<{ width: number; height: number }, Conversions>;
  /** The automaton panel's view arranged when its set of states is new, and drawn. */
  dfaArrange: Entry<{ view: PanelView }, Automaton>;
  /** The row of the panel's state under a point, or -1. */
  dfaStateAt: Entry<{ view: PanelView; x: number; y: number }, number>;
  /** A panel's state dragged to a point, and its view drawn again. */
  dfaPlace: Entry<{ view: PanelView; row: number; x: number; y: number }, Automaton>;
  /** The word field's run: a letter read, taken back, or back at the start. */
  step: Entry<Nothing, Stepped>;
  back: Entry<Nothing, Stepped>;
  restart: Entry<Nothing, Stepped>;
  /** The automaton panel's own word stepped on the DFA or the minimal DFA shown. */
  dfaStep: Entry<{ view: PanelView; word: string; action: 'step' | 'back' | 'restart'; fresh: boolean }, DfaStepped>;
  /** The grammar of a regular expression, or why there is none. */
  fromExpression: Entry<{ text: string }, { lines?: string[]; error?: string }>;
  /** Whether "Fix" mends one of the lines the notes name, as the editor holds them. */
  fixable: Entry<{ lines: { line: number; text: string }[] }, boolean>;
  /** The editor's text with every line "Fix" mends rewritten. */
  fixText: Entry<{ text: string }, string>;
  /** The words table's list, kept in the worker: added to or replaced by a list file's bytes. */
  listAdd: Entry<{ bytes: Uint8Array; file: string; replace: boolean }, { total: number; error: string }>;
  listRestart: Entry<Nothing, ListProgress>;
  listCheck: Entry<{ count: number }, ListProgress>;
  listProgress: Entry<Nothing, ListProgress>;
  listRows: Entry<{ from: number; count: number }, ListRow[]>;
  listSave: Entry<Nothing, Uint8Array<ArrayBuffer>>;
  steps: Entry<StepsArgs & { place: number; width: number; height: number }, Steps>;
  stepsTable: Entry<StepsArgs & { format: 'text' | 'tex' | 'md' }, { problem?: Problem | null; text?: string }>;
  /** The editor's language against `other`: a grammar when it holds "->", else an expression. */
  grade: Entry<{ other: string }, Grade>;
  /** The canonical text of `other`'s language, or of the editor's grammar without one. */
  canonical: Entry<{ other?: string }, Canonical>;
  /** The document as drawn: what the picture's files are written from, and the shelf keeps places by. */
  document: Entry<Nothing, PageDocument>;
  /** The shelf's calls and the picture's files, in a module of their own. The picture in a format
   * of the table; `symbols`: what an imported grammar's letters stand for in its JFLAP file, for a .jff. */
  write: Entry<{ format: string; scale?: number; symbols?: Symbols }, Written>;
  /** A JFLAP file read as rgfa-cli import reads it. */
  importJflap: Entry<{ bytes: Uint8Array; name: string }, { grammar?: string; layout?: string; renamed?: string; error?: string }>;
  /** A layout file's text read for the states named: their places and the picture's size, or why not. */
  readLayout: Entry<
    { bytes: Uint8Array; name: string; states: string[] },
    { places?: Place[]; width?: number; height?: number; symbols?: Symbols; issue?: string }
  >;
  /** The layout file's text of the states at their places, or none while one has no place. */
  layoutText: Entry<{ states: string[]; places: Place[]; width: number; height: number; symbols: Symbols }, { text?: string }>;
  /** A batch of exercises as rgfa-cli generate writes it, one file a call. */
  batchStart: Entry<BatchSettings, { refusal?: string; badSeed?: boolean; mostSymbols?: number; quizTaken?: string }>;
  batchNext: Entry<Nothing, BatchFile>;
  batchPicture: Entry<{ png: Uint8Array }, Nothing>;
  /** The batch's quiz, once the last file is written; nothing for a batch without one. */
  batchQuiz: Entry<Nothing, { name?: string; text?: string }>;
  batchStop: Entry<Nothing, Nothing>;
  batchWritten: Entry<{ written: number; count: number }, string>;
  batchClash: Entry<{ name: string; written: number; count: number }, string>;
}

export type Kind = keyof Calls;
export type Args<K extends Kind> = Calls[K]['args'];
export type Answer<K extends Kind> = Calls[K]['answer'];

/** What the worker prepares before a call: Graphviz is large and loaded at its first use, and
 * so are the shelf's module and the automaton panel's, whose objects then answer their calls
 * instead of the session. */
export type ModuleNeed = 'shelf' | 'panel';
export type Need = 'graphviz' | ModuleNeed;

export interface Row {
  /** A call of this lane waiting behind a newer one of the same lane is answered as stale. */
  lane?: 'redraw';
  needs?: Need | readonly Need[];
  /** A module's object works on the session's document, which the worker adds to the arguments. */
  document?: true;
}

/** What a call needs prepared, in order. */
export function needsOf(row: Row): readonly Need[] {
  return row.needs === undefined ? [] : typeof row.needs === 'string' ? [row.needs] : row.needs;
}

/** The module whose object answers a call, or undefined for the session. */
export function moduleOf(row: Row): ModuleNeed | undefined {
  return needsOf(row).find((need): need is ModuleNeed => need === 'shelf' || need === 'panel');
}

/** Every call, with what the worker does about it beyond forwarding it to the session. */
export const calls: { readonly [K in Kind]: Row } = {
  redraw: { lane: 'redraw' },
  place: {},
  stateAt: {},
  places: {},
  fit: {},
  arrange: { needs: 'graphviz' },
  write: { needs: 'shelf', document: true },
  conversions: { needs: 'panel', document: true },
  dfaArrange: { needs: ['panel', 'graphviz'] },
  dfaStateAt: { needs: 'panel' },
  dfaPlace: { needs: 'panel' },
  step: {},
  back: {},
  restart: {},
  dfaStep: { needs: 'panel' },
  fromExpression: { needs: 'shelf' },
  fixable: {},
  fixText: {},
  listAdd: {},
  listRestart: {},
  listCheck: {},
  listProgress: {},
  listRows: {},
  listSave: {},
  steps: { needs: 'panel' },
  stepsTable: { needs: 'panel' },
  grade: { needs: 'shelf', document: true },
  canonical: { needs: 'shelf', document: true },
  document: {},
  importJflap: { needs: 'shelf' },
  readLayout: { needs: 'shelf' },
  layoutText: { needs: 'shelf' },
  batchStart: { needs: 'shelf' },
  batchNext: { needs: 'shelf' },
  batchPicture: { needs: 'shelf' },
  batchQuiz: { needs: 'shelf' },
  batchStop: { needs: 'shelf' },
  batchWritten: { needs: 'shelf' },
  batchClash: { needs: 'shelf' },
};

/** What the page sends: a call, its number and the language of the sentences it wants. */
export interface Envelope<K extends Kind = Kind> {
  id: number;
  english: boolean;
  kind: K;
  args: Args<K>;
}

/** What the worker knows once the core is loaded. */
export interface Ready {
  typable: string;
  names: { [T in keyof typeof names]: string[] };
  formats: ExportFormat[];
}

/** What the worker sends: an answer, or that the call was stale or failed, or the core's start. */
export type Reply =
  | { id: number; kind: 'answer'; result: unknown }
  | { id: number; kind: 'stale' }
  | { id: number; kind: 'error'; error: string }
  | { id: 0; kind: 'ready'; ready: Ready }
  | { id: 0; kind: 'failed'; error: string };
