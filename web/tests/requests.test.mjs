// The page's long requests in Debian's chromium, in both languages at a laptop's and a phone's
// size: what runs longer than a moment is shown by name and stopped by Esc or its button with
// nothing typed lost; an arrangement worked out for an earlier grammar is dropped; a click
// before the core has loaded waits for it.
import assert from 'node:assert/strict';
import { writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, afterEach, before, describe, test } from 'node:test';
import { deflateRawSync } from 'node:zlib';
import { serve } from '../serve.mjs';
import { choose, close, idle, languages, open as openPage, rgfa, screens, setText, start } from './harness.mjs';

let run;
before(async () => {
  run = await start();
});
after(async () => {
  await run?.stop();
});
// A test that fails leaves no page behind to work on its long requests under the next ones.
const left = new Set();
afterEach(async () => {
  for (const context of left) await context.close().catch(() => {});
  left.clear();
});
async function open(...args) {
  const page = await openPage(...args);
  left.add(page.context_);
  return page;
}

const everyWay = languages.flatMap((language) => screens.map((screen) => ({ language, screen })));
const named = ({ language, screen }) => `${language}, ${screen.name}`;
const link = (grammar) => `#g=${deflateRawSync(Buffer.from(grammar, 'utf8')).toString('base64url')}`;

// Every letter to every nonterminal: its first arrangement takes Graphviz seconds.
const letters = 'abcdefghijklmnopqrstuvwxyz';
const capitals = letters.toUpperCase();
const everyMove = [...capitals].map((n) => `${n}->${[...letters].flatMap((a) => [...capitals].map((m) => a + m)).join('|')}`).join('\n');

const texts = {
  ru: { arrange: 'Упорядочить', dfa: 'Автомат', words: 'Слова', running: 'Выполняется:', stopped: 'Остановлено:', dropped: 'Грамматика изменилась' },
  en: { arrange: 'Arrange', dfa: 'Automaton', words: 'Words', running: 'Running:', stopped: 'Stopped:', dropped: 'The grammar changed' },
};

/** The states as the picture has them: "A:113,88 B:174,35 ...". */
const states = (page) => page.$eval('#picture', (e) => e.dataset.states);
const status = (page) => page.$eval('#status', (e) => e.textContent);

/** Waits for the line of what runs, and gives its text. */
async function busyLine(page) {
  await page.waitForSelector('#busy:not([hidden])', { timeout: 20000 });
  return page.$eval('#busy', (e) => e.textContent);
}

/** Stops what runs: Esc where there are keys, the line's button under a finger. */
async function stop(page, screen) {
  if (screen.viewport.hasTouch) await page.tap('#busyStop');
  else await page.keyboard.press('Escape');
}

/**
 * How long after `selector` was clicked the line of what runs first showed, or null when it never
 * did before the page went idle. A busy machine only makes the request, and so the line, later.
 */
async function shownAfter(page, selector) {
  await page.evaluate((selector) => {
    window.busyShownAfter = null;
    const clicked = performance.now();
    window.busyWatch = new MutationObserver(() => {
      const line = document.getElementById('busy');
      if (line !== null && !line.hidden && window.busyShownAfter === null) window.busyShownAfter = performance.now() - clicked;
    });
    window.busyWatch.observe(document.documentElement, { subtree: true, childList: true, attributes: true });
    document.querySelector(selector).click();
  }, selector);
  await idle(page);
  return page.evaluate(() => {
    window.busyWatch.disconnect();
    return window.busyShownAfter;
  });
}

// The moment a request may run before its line shows (core.ts' SlowAfter).
const moment = 400;

describe('a long request', () => {
  for (const way of everyWay) {
    test(`shows what runs by name, stops on Esc or its button, keeps what was typed, and the page goes on at once (${named(way)})`, async () => {
      const t = texts[way.language];
      const page = await open(run, { ...way, address: `${run.url}${link(everyMove)}` });
      // A quick request shows nothing: the line comes only after a moment.
      const shown = await shownAfter(page, '#grid');
      assert.ok(shown === null || shown >= moment, `the running line showed ${shown} ms after Grid was clicked`);
      // A state dragged away from its slot, for the worker started anew to be given.
      const box = await (await page.$('#picture')).boundingBox();
      await page.mouse.move(box.x + 35, box.y + 35);
      await page.mouse.down();
      await page.mouse.move(box.x + 60, box.y + 62, { steps: 4 });
      await page.mouse.up();
      await idle(page);
      const placed = (await states(page)).split(' ');
      assert.notEqual(placed[0], 'A:35,35', 'A was dragged');
      await page.click('#arrange');
      const line = await busyLine(page);
      assert.ok(line.includes(t.running) && line.includes(t.arrange), line);
      // What is typed while it runs stays through the stop.
      await page.focus('#editor');
      await page.$eval('#editor', (e) => e.setSelectionRange(e.value.length, e.value.length));
      await page.keyboard.type('\nQ->q');
      await stop(page, way.screen);
      await page.waitForSelector('#busy', { hidden: true });
      await idle(page);
      const said = await status(page);
      assert.ok(said.startsWith(t.stopped) && said.includes(t.arrange), said);
      assert.equal(await page.$eval('#arrange', (e) => e.disabled), false, 'Arrange can be clicked again');
      assert.ok((await page.$eval('#editor', (e) => e.value)).endsWith('\nQ->q'), 'the text typed is kept');
      // The new worker has the grammar as typed (a state more, for the rule of Q typed) and the
      // states where they stood.
      const now = (await states(page)).split(' ');
      assert.equal(now.length, placed.length + 1, now.join(' '));
      assert.deepEqual(now.slice(0, capitals.length), placed.slice(0, capitals.length));
      await page.click('#dfa');
      await page.waitForSelector('#dfaPanel[open]');
      await idle(page);
      assert.ok((await page.$$('#dfaTable tr')).length > 2, 'the automaton panel answers');
      await close(page);
    });
  }
});

describe('the words table and the automaton panel', () => {
  for (const way of everyWay) {
    test(`their long work stops as any request does, and the list outlives a worker started anew (${named(way)})`, async () => {
      const t = texts[way.language];
      const page = await open(run, way);
      // Under every letter to every nonterminal a piece of the check takes the worker seconds.
      await setText(page, '#editor', everyMove);
      const file = join(run.scratch, `list-${way.language}-${way.screen.viewport.width}.txt`);
      const words = 60000;
      writeFileSync(file, Array.from({ length: words }, (_, k) => `${letters.repeat(3).slice(k % 26, (k % 26) + 60)}\t${k % 3 ? 'yes' : 'no'}`).join('\n'));
      await page.click('#words');
      await page.waitForSelector('#wordsPanel');
      await (await page.$('#wordsFile')).uploadFile(file);
      assert.ok((await busyLine(page)).includes(t.words));
      // The automaton asked meanwhile waits behind the check; one stop ends both.
      await page.click('#dfa');
      await page.waitForFunction(
        (w, d) => {
          const e = document.getElementById('busy');
          return e !== null && !e.hidden && e.textContent.includes(w) && e.textContent.includes(d);
        },
        { timeout: 20000 },
        t.words,
        t.dfa,
      );
      await stop(page, way.screen);
      await page.waitForSelector('#busy', { hidden: true });
      await idle(page);
      const said = await status(page);
      assert.ok(said.startsWith(t.stopped) && said.includes(t.words) && said.includes(t.dfa), said);
      assert.equal(await page.$eval('#wordsPanel', (e) => e.dataset.busy), 'false', 'the check is stopped');
      assert.ok(Number(await page.$eval('#wordsPanel', (e) => e.dataset.checked)) < words);
      assert.equal(await page.$eval('#dfaPanel', (e) => e.open), false, 'the stopped panel did not open');
      // The worker started anew holds the list: a new grammar checks all of it.
      await setText(page, '#editor', 'S->aS|bS|a');
      await page.waitForFunction((n) => document.querySelector('#wordsPanel').dataset.checked === String(n), { timeout: 60000 }, words);
      assert.equal(await page.$eval('#wordsPanel', (e) => e.dataset.total), String(words));
      await page.click('#dfa');
      await page.waitForSelector('#dfaPanel[open]');
      await idle(page);
      assert.equal((await page.$$('#dfaTable tr')).length, 3, 'the automaton of the grammar now: a header and two states');
      await close(page);
    });
  }
});

// A second server of the same page, which holds back the files that `held` takes: the core's
// WebAssembly, or Graphviz's module, coming late as over a slow network.
let held = () => 0;
let slow;
before(async () => {
  slow = await serve(0, join(dirname(fileURLToPath(import.meta.url)), '..', 'dist'), { delay: (path) => held(path) });
});
after(() => slow?.close());

/** A fresh page not yet drawn: its controls are labelled, the core may still be loading. */
async function openEarly(way) {
  const context = await run.browser.createBrowserContext();
  left.add(context);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.evaluateOnNewDocument((l) => {
    if (location.protocol.startsWith('http')) localStorage.setItem('rgfa-language', l);
  }, way.language);
  await page.setViewport(way.screen.viewport);
  await page.goto(`http://127.0.0.1:${slow.address().port}/`);
  await page.waitForSelector('body[data-labelled]');
  page.errors = errors;
  page.context_ = context;
  return page;
}

describe('a click before the core has loaded', () => {
  for (const way of everyWay) {
    test(`waits for the core and the grammar: Arrange arranges the grammar, Automaton opens its panel (${named(way)})`, async () => {
      // The arrangement of the default grammar, made the usual way.
      const usual = await open(run, way);
      await usual.click('#arrange');
      await usual.waitForFunction(() => !document.getElementById('arrange').disabled);
      await idle(usual);
      const arranged = await states(usual);
      await close(usual);

      held = (path) => (path.endsWith('.wasm') ? 3000 : 0);
      const page = await openEarly(way);
      assert.equal(await page.$('body[data-ready]'), null, 'the core is still loading');
      await page.click('#arrange');
      await page.click('#dfa');
      await page.waitForSelector('body[data-ready]', { timeout: 20000 });
      await page.waitForSelector('#dfaPanel[open]', { timeout: 20000 });
      await idle(page);
      assert.equal(await page.$eval('#dfaProblem', (e) => e.textContent), '', 'the panel has the grammar');
      assert.ok((await page.$$('#dfaTable tr')).length > 2, 'the panel shows the automaton');
      await page.click('#closeDfa');
      await page.waitForFunction(() => !document.getElementById('arrange').disabled, { timeout: 20000 });
      await idle(page);
      assert.equal(await states(page), arranged, 'the early Arrange arranged the grammar');
      assert.notEqual(await status(page), texts[way.language].arrange);
      await close(page);
    });
  }
});

describe('an arrangement of an earlier grammar', () => {
  for (const way of everyWay) {
    test(`is dropped, and Undo gives back the places of the grammar it belongs to (${named(way)})`, async () => {
      const t = texts[way.language];
      // The modules asked for at the first Arrange (Graphviz's) come late, so that the grammar
      // is replaced while that Arrange waits.
      held = () => 0;
      const page = await openEarly(way);
      await page.waitForSelector('body[data-ready]', { timeout: 20000 });
      await idle(page);
      const first = await states(page);
      held = (path) => (path.endsWith('.js') ? 3000 : 0);
      await page.click('#arrange');
      await choose(page, 'examples', 'ab-star');
      await page.waitForFunction((s) => document.getElementById('picture').dataset.states !== s, {}, first);
      const replaced = await states(page);
      await page.waitForFunction(() => !document.getElementById('arrange').disabled, { timeout: 30000 });
      await idle(page);
      assert.equal(await states(page), replaced, 'the new grammar is not arranged by the old one');
      assert.ok((await status(page)).startsWith(t.dropped), await status(page));
      await page.click('#undo');
      await idle(page);
      assert.equal(await states(page), replaced, 'no undo step was made of it');
      // Arranged now, its undo gives back its own places, and its redo the arrangement.
      held = () => 0;
      await page.click('#arrange');
      await page.waitForFunction(() => !document.getElementById('arrange').disabled, { timeout: 30000 });
      await idle(page);
      const arranged = await states(page);
      assert.notEqual(arranged, replaced, 'Arrange moved the states');
      await page.click('#undo');
      await idle(page);
      assert.equal(await states(page), replaced);
      await page.click('#redo');
      await idle(page);
      assert.equal(await states(page), arranged);
      await close(page);
    });
  }
});

// The n-th letter from the end is an a: a deterministic automaton of 2^n states, 512 here.
const fromTheEnd = 'S->aS|bS|aA\nA->aB|bB\nB->aC|bC\nC->aD|bD\nD->aE|bE\nE->aF|bF\nF->aG|bG\nG->aH|bH\nH->a|b';

/** Clicks `control` and gives how many rows of `table` each animation frame saw, until it is built. */
async function framesOf(page, control, table) {
  await page.evaluate((selector) => {
    window.seenRows = [];
    const before = document.querySelector(selector).dataset.building;
    // From the frame its new building began, to the one that sees it built.
    const look = () => {
      const e = document.querySelector(selector);
      if (e.dataset.building !== before) window.seenRows.push(e.dataset.built === 'true' ? 'built' : Number(e.dataset.rows ?? 0));
      if (window.seenRows.at(-1) !== 'built') requestAnimationFrame(look);
    };
    requestAnimationFrame(look);
  }, table);
  await page.click(control);
  await page.waitForFunction(() => window.seenRows.at(-1) === 'built', { timeout: 30000 });
  return page.evaluate(() => window.seenRows);
}

describe('a long table of the automaton panel', () => {
  for (const way of everyWay) {
    test(`is built a piece a frame, and is rgfa-cli dfa's table; so is the Steps view's (${named(way)})`, async () => {
      const page = await open(run, { ...way, address: `${run.url}${link(fromTheEnd)}` });
      const seen = await framesOf(page, '#dfa', '#dfaTable');
      const pieces = seen.filter((n) => typeof n === 'number' && n > 0);
      assert.ok(pieces.some((n) => n < 512), `frames saw ${seen.join(' ')}: the table came at once`);
      const file = join(run.scratch, `end9-${way.language}-${way.screen.viewport.width}.rg-fa`);
      writeFileSync(file, fromTheEnd);
      const expected = rgfa(['dfa', file], way.language)
        .trimEnd()
        .split('\n')
        .slice(1)
        .map((line) => line.replace(/^->/, '→').split('\t'));
      const shown = await page.$$eval('#dfaTable tr', (rows) => rows.slice(1).map((r) => [...r.cells].map((c) => c.textContent)));
      assert.deepEqual(shown, expected);
      // The Steps view's table of the whole subset construction, the last place marked.
      await page.click('#tabSteps');
      await idle(page);
      const steps = await framesOf(page, '#stepsEnd', '#stepsTable');
      assert.ok(steps.some((n) => typeof n === 'number' && n > 0 && n < 512), `frames saw ${steps.join(' ')}`);
      const rows = await page.$$eval('#stepsTable tr', (r) => r.length);
      assert.ok(rows > 512, `${rows} rows of steps`);
      assert.equal(await page.$eval('#stepsTable tr:last-child', (r) => r.className), 'worked');
      await close(page);
    });
  }
});
