// The page: one shared state and a panel a concern, each given the state. Everything about
// grammars comes from the core in the worker.

import { mountAutomaton } from './automaton';
import { mountEditor } from './editor';
import { embedded, mountEmbed } from './embed';
import { examples } from './examples';
import { mountFiles } from './files';
import { mountFix } from './fix';
import { mountHeader } from './header';
import { mountDraft, readDraft } from './draft';
import { mountLink, openLink, placeLinked, unkeptDraft } from './link';
import { mountNotes } from './notes';
import { mountPicture } from './picture';
import { mountPractice, openPractice } from './practice';
import { mountShelf } from './shelf';
import { PageState } from './state';
import { mountStepping } from './stepping';
import { mountWord } from './word';
import { mountWords } from './words';
import { mountZoom } from './zoom';

async function begin(): Promise<void> {
  const page = new PageState();
  for (const mount of [
    mountHeader, mountEditor, mountPicture, mountWord, mountNotes, mountFiles, mountLink, mountAutomaton,
    mountStepping, mountFix, mountWords, mountZoom, mountEmbed, mountPractice,
    // An embedded view shows its link alone: it keeps no draft and asks nothing about one, and
    // puts nothing on the shelf. The shelf keeps the draft as its current grammar.
    ...(embedded() ? [] : [mountDraft, mountShelf]),
  ])
    mount(page);
  page.emit('language', page.language);
  document.body.dataset.labelled = 'true';
  page.say((t) => t.loading);
  // A practice link starts with its task and an empty editor. A link wins over the draft,
  // unless the draft is kept nowhere else and its user keeps it.
  const opened = (await openPractice(page)) || (await openLink(page, embedded() ? null : await unkeptDraft(), false));
  const draft = opened || embedded() ? null : await readDraft();
  if (draft !== null) {
    await page.editor.set(draft.text);
    page.word.value = draft.word;
    page.width.value = draft.width;
    page.height.value = draft.height;
    page.kept = draft.kept;
  } else if (!opened && page.editor.value === '') await page.editor.set(examples.find((e) => e.name === 'default')?.text ?? '');
  // Every call asked meanwhile (an early click on Arrange) waits for the grammar given here.
  let given: Promise<unknown> = Promise.resolve();
  page.client.giveState(() => (given = page.give(draft?.places ?? null)));
  page.typable = (await page.client.ready).typable;
  if (page.saying() === page.texts().loading) page.say('');
  await given;
  // A link's places, as its maker arranged them.
  if (typeof opened === 'object' && opened !== null) await placeLinked(page, opened);
  document.body.dataset.ready = 'true';
  // The service worker keeps every file of the page, Graphviz's among them, for a start
  // without the network: taken after the first picture, so that it does not hold it up.
  if ('serviceWorker' in navigator) {
    const worker = navigator.serviceWorker;
    const stored = worker.controller !== null;
    void import('./offline').then(({ watchOffline }) => watchOffline(page, worker, stored));
    void worker.register('sw.js');
  }
}

void begin();
