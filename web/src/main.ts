// The page: one shared state and a panel a concern, each given the state. Everything about
// grammars comes from the core in the worker.

import { mountAutomaton } from './automaton';
import { mountAutomatonWord } from './automatonword';
import { mountEditor } from './editor';
import { mountEmbed } from './embed';
import { examples } from './examples';
import { mountFiles } from './files';
import { mountFix } from './fix';
import { mountHeader } from './header';
import { mountLink, openLink } from './link';
import { mountNotes } from './notes';
import { mountPicture } from './picture';
import { mountPractice, openPractice } from './practice';
import { PageState } from './state';
import { mountStepping } from './stepping';
import { mountWord } from './word';
import { mountWords } from './words';
import { mountZoom } from './zoom';

async function begin(): Promise<void> {
  const page = new PageState();
  for (const mount of [
    mountHeader, mountEditor, mountPicture, mountWord, mountNotes, mountFiles, mountLink, mountAutomaton,
    mountStepping, mountAutomatonWord, mountFix, mountWords, mountZoom, mountEmbed, mountPractice,
  ])
    mount(page);
  page.emit('language', page.language);
  document.body.dataset.labelled = 'true';
  page.say(page.texts().loading);
  // A practice link starts with its task and an empty editor.
  const opened = (await openPractice(page)) || (await openLink(page));
  if (!opened && page.editor.value === '') page.editor.value = examples.find((e) => e.name === 'default')?.text ?? '';
  page.typable = (await page.client.ready).typable;
  if (page.saying() === page.texts().loading) page.say('');
  await page.redraw();
  document.body.dataset.ready = 'true';
  // The service worker keeps every file of the page, Graphviz's among them, for a start
  // without the network: taken after the first picture, so that it does not hold it up.
  if ('serviceWorker' in navigator) void navigator.serviceWorker.register('sw.js');
}

void begin();
