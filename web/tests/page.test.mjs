// The page in Debian's chromium, headless, as a person uses it: typing, dragging, words, the
// automaton panel, files, the share link and a reload without the network. The exports are
// compared byte for byte with rgfa-cli's. Run by scripts/web.sh test, after its build; RGFA_CLI names
// rgfa-cli (build/src/cli/rgfa-cli of the repository unless given).
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { createRequire } from 'node:module';
import { deflateRawSync } from 'node:zlib';
import puppeteer from 'puppeteer-core';
import { build } from 'esbuild';
import { serve } from '../serve.mjs';
import { chromium, cli, exampleDir, keptDownloads } from './harness.mjs';

const here = dirname(fileURLToPath(import.meta.url));

let server;
let browser;
let url;
let scratch;

before(async () => {
  assert.ok(chromium, 'chromium is not on the PATH (Debian package chromium)');
  server = await serve(0, join(here, '..', 'dist'));
  url = `http://127.0.0.1:${server.address().port}/`;
  scratch = mkdtempSync(join(tmpdir(), 'rgfa-page-'));
  browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    args: [...(process.getuid?.() === 0 ? ['--no-sandbox'] : []), '--lang=ru-RU'],
  });
});

after(async () => {
  await browser?.close();
  server?.close();
  if (scratch) rmSync(scratch, { recursive: true, force: true });
});

/** The two screens the page is tried on: a laptop's, and a phone's with touch. */
const screens = {
  desktop: { width: 1366, height: 768 },
  phone: { width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 1 },
};
/** Each language on each screen, for the tests that run on all four. */
const everyView = ['ru', 'en'].flatMap((language) => Object.keys(screens).map((screen) => ({ language, screen, name: `${language}, ${screen}` })));

/** A fresh page with the default grammar drawn, in Russian unless `language` says otherwise. */
async function open(address = url, language = 'ru', screen = null) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.evaluateOnNewDocument((l) => {
    try {
      localStorage.setItem('rgfa-language', l);
    } catch {
      // about:blank, before the page, keeps no storage
    }
  }, language);
  await page.setViewport(screen === null ? { width: 1100, height: 800 } : screens[screen]);
  await page.goto(address);
  await page.waitForSelector('body[data-ready]', { timeout: 20000 });
  page.errors = errors;
  page.context_ = context;
  return page;
}

async function close(page) {
  assert.deepEqual(page.errors, [], 'the page threw');
  await page.context_.close();
}

const value = (page, selector) => page.$eval(selector, (e) => e.value ?? e.textContent);

/** The states as the picture has them: { A: [x, y], ... }. */
async function states(page) {
  const text = await page.$eval('#picture', (e) => e.dataset.states ?? '');
  return Object.fromEntries(
    text
      .split(' ')
      .filter(Boolean)
      .map((s) => {
        const [name, at] = s.split(':');
        return [name, at.split(',').map(Number)];
      }),
  );
}

/** Counts the picture's pixels of one colour. */
function countColour(page, [r, g, b]) {
  return page.$eval(
    '#picture',
    (canvas, r, g, b) => {
      const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      let n = 0;
      for (let i = 0; i < data.length; i += 4) if (data[i] === r && data[i + 1] === g && data[i + 2] === b) n++;
      return n;
    },
    r,
    g,
    b,
  );
}

async function typeGrammar(page, text) {
  await page.$eval('#editor', (e) => {
    e.value = '';
  });
  await page.click('#editor');
  await page.keyboard.type(text);
}

async function waitValue(page, selector, expected) {
  await page.waitForFunction(
    (s, v) => (document.querySelector(s).value ?? document.querySelector(s).textContent) === v,
    { timeout: 10000 },
    selector,
    expected,
  );
}

/** Takes a choice of the menu `menu` (examples, export) as a click does. */
async function choose(page, menu, value) {
  await page.click(`#${menu}`);
  await page.waitForSelector(`#${menu}Menu:popover-open`);
  await page.click(`#${menu}Menu button[data-value="${value}"]`);
}

/** Downloads go to a folder of their own; returns a function that waits for file `name`. */
async function downloads(page) {
  const folder = mkdtempSync(join(scratch, 'download-'));
  const session = await page.createCDPSession();
  await session.send('Browser.setDownloadBehavior', {
    behavior: 'allow',
    downloadPath: folder,
    browserContextId: page.browserContext().id,
  });
  return async (name) => {
    const file = join(folder, name);
    for (let i = 0; i < 200 && !existsSync(file); i++) await new Promise((r) => setTimeout(r, 50));
    assert.ok(existsSync(file), `${name} was not downloaded`);
    return readFileSync(file);
  };
}

/** Opens an example at a picture size, its states on the grid slots of that size. */
async function showExample(page, name, width, height) {
  await choose(page, 'examples', name);
  await page.$eval('#width', (e, w) => ((e.value = String(w)), e.dispatchEvent(new Event('change'))), width);
  await page.$eval('#height', (e, h) => ((e.value = String(h)), e.dispatchEvent(new Event('change'))), height);
  await page.waitForFunction((w, h) => document.querySelector('#picture').style.width === `${w}px` && document.querySelector('#picture').style.height === `${h}px`, {}, width, height);
  // States keep their places through a new text and a new size, as in the window: Grid puts
  // them on the slots of this width, where rgfa-cli puts them.
  await page.click('#grid');
  await page.waitForFunction(() => document.body.dataset.pending === '0');
}

describe('the editor', () => {
  test('a typed grammar gives N, T, S and a picture', async () => {
    const page = await open();
    await typeGrammar(page, 'S->aA|b\nA->bS|#');
    await waitValue(page, '#n', 'S,A');
    assert.equal(await value(page, '#t'), 'a,b');
    assert.equal(await value(page, '#s'), 'S');
    assert.deepEqual(Object.keys(await states(page)), ['S', 'A', '#']);
    assert.ok((await countColour(page, [0, 0, 0])) > 100, 'the picture has no black lines');
    await close(page);
  });

  test('the key filter lets only the grammar alphabet through', async () => {
    const cases = [
      { name: 'a digit', typed: 'S->a1', kept: 'S->a', dropped: '1' },
      { name: 'a space', typed: 'S->b ', kept: 'S->b', dropped: ' ' },
      { name: 'a Cyrillic letter', typed: 'S->aж', kept: 'S->a', dropped: 'ж' },
      { name: 'a line break', typed: 'S->a\nA->b', kept: 'S->a\nA->b', dropped: null },
      { name: 'the alphabet', typed: 'S->aB|#', kept: 'S->aB|#', dropped: null },
    ];
    const page = await open();
    for (const c of cases) {
      const before = await value(page, '#status');
      await typeGrammar(page, c.typed);
      assert.equal(await value(page, '#editor'), c.kept, c.name);
      const status = await value(page, '#status');
      // The message on a dropped character stays until the next message, not the next key.
      if (c.dropped === null) assert.equal(status, before, c.name);
      else assert.ok(status.includes(`«${c.dropped}»`), `${c.name}: ${status}`);
    }
    await close(page);
  });

  test('a 3 MiB paste is refused with a message and the page still answers', async () => {
    const page = await open();
    await page.click('#editor');
    await pasteText(page, 'S->aS\n'.repeat((3 * 1024 * 1024) / 6));
    assert.match(await value(page, '#status'), /не вставлен/);
    await typeGrammar(page, 'S->b');
    await waitValue(page, '#n', 'S');
    await close(page);
  });
});

describe('the picture', () => {
  test('a dragged state moves, and undo and redo take the move back and again', async () => {
    const page = await open();
    const before = await states(page);
    const [x, y] = before.B;
    const box = await (await page.$('#picture')).boundingBox();
    await page.mouse.move(box.x + x, box.y + y);
    await page.mouse.down();
    await page.mouse.move(box.x + 150, box.y + 230, { steps: 5 });
    await page.mouse.up();
    await page.waitForFunction(() => document.querySelector('#picture').dataset.states.includes('B:150,230'));
    await page.click('#undo');
    await page.waitForFunction((s) => document.querySelector('#picture').dataset.states.includes(s), {}, `B:${x},${y}`);
    await page.click('#redo');
    await page.waitForFunction(() => document.querySelector('#picture').dataset.states.includes('B:150,230'));
    // Ctrl+Z on the picture undoes too.
    await page.focus('#picture');
    await page.keyboard.down('Control');
    await page.keyboard.press('z');
    await page.keyboard.up('Control');
    await page.waitForFunction((s) => document.querySelector('#picture').dataset.states.includes(s), {}, `B:${x},${y}`);
    await close(page);
  });

  test('Arrange loads Graphviz, leaves fewer collisions, and is undone as one step', async () => {
    const page = await open();
    const collisionLines = () =>
      page.$$eval('#notes li', (items) => items.filter((li) => / проходит через | закрыта | закрывает | наложены | выходит за край/.test(li.textContent)).length);
    const before = await page.$eval('#picture', (e) => e.dataset.states);
    const collisionsBefore = await collisionLines();
    assert.ok(collisionsBefore > 0);
    await page.click('#arrange');
    await page.waitForFunction((b) => document.querySelector('#picture').dataset.states !== b, { timeout: 60000 }, before);
    await page.waitForFunction(() => !document.querySelector('#arrange').disabled);
    assert.ok((await collisionLines()) < collisionsBefore);
    await page.click('#undo');
    await page.waitForFunction((b) => document.querySelector('#picture').dataset.states === b, {}, before);
    assert.deepEqual([await value(page, '#width'), await value(page, '#height')], ['284', '284']);
    await close(page);
  });

  test('a touch drag moves a state', async () => {
    const page = await open();
    const [x, y] = (await states(page)).C;
    const box = await (await page.$('#picture')).boundingBox();
    await page.touchscreen.touchStart(box.x + x, box.y + y);
    await page.touchscreen.touchMove(box.x + 60, box.y + 200);
    await page.touchscreen.touchEnd();
    await page.waitForFunction(() => document.querySelector('#picture').dataset.states.includes('C:60,200'));
    await close(page);
  });

  test('width, height and Fit size the picture', async () => {
    const page = await open();
    await page.$eval('#width', (e) => {
      e.value = '600';
      e.dispatchEvent(new Event('change'));
    });
    await page.waitForFunction(() => document.querySelector('#picture').style.width === '600px');
    await page.click('#fit');
    await page.waitForFunction(() => document.querySelector('#width').value !== '600');
    assert.ok(Number(await value(page, '#width')) < 600);
    await close(page);
  });
});

describe('words', () => {
  const cases = [
    // A derived word's path is green; a refused word's runs up to where they stop are red.
    { name: 'a derived word', word: 'a', verdict: /^да: A ⇒ a$/, green: true, red: false },
    { name: 'a word the grammar does not derive', word: 'bb', verdict: /^нет: после «bb» слово кончилось — состояния C, E не заключительные$/, green: false, red: true },
    { name: 'a character that is no terminal', word: 'a1', verdict: /^нет: символ «1» на месте 2 — не терминал/, green: false, red: false },
    // The word is read as every front end reads it: ε is the empty word, as "#" is, and a
    // character outside the code page is named as itself.
    { name: 'ε is the empty word', word: 'aε', verdict: /^да: A ⇒ a$/, green: true, red: false },
    { name: 'a character outside the code page', word: 'aλ', verdict: /^нет: символ «λ» на месте 2 — не терминал/, green: false, red: false },
  ];
  for (const c of cases) {
    test(c.name, async () => {
      const page = await open();
      await page.type('#word', c.word);
      await page.waitForFunction((w) => document.querySelector('#verdict').textContent.length > 0 && document.querySelector('#word').value === w, {}, c.word);
      await page.waitForFunction((v) => new RegExp(v).test(document.querySelector('#verdict').textContent), {}, c.verdict.source);
      assert.match(await value(page, '#verdict'), c.verdict);
      const green = await countColour(page, [0, 130, 0]);
      assert.equal(green > 0, c.green, `green pixels: ${green}`);
      const red = await countColour(page, [200, 0, 0]);
      assert.equal(red > 0, c.red, `red pixels: ${red}`);
      await close(page);
    });
  }
});

describe('the automaton panel', () => {
  test('shows the DFA, the minimal DFA and the regular expression, and inserts the grammar', async () => {
    const page = await open();
    await typeGrammar(page, 'S->aS|bS|aA\nA->bB\nB->b');
    await waitValue(page, '#n', 'S,A,B');
    await page.click('#dfa');
    await page.waitForSelector('#dfaPanel[open]');
    const rows = await page.$$eval('#dfaTable tr', (trs) => trs.map((tr) => tr.innerText.replace(/\t/g, ' ')));
    assert.deepEqual(rows, ['состояние a b', '→{S} {A,S} {S}', '{A,S} {A,S} {B,S}', '{B,S} {A,S} {S,#}', '*{S,#} {A,S} {S}']);
    await page.click('#tabMinimal');
    assert.equal((await page.$$('#dfaTable tr')).length, 5);
    await page.click('#tabRegex');
    assert.match(await value(page, '#regex'), /^[ab()|*]+$/);
    await page.click('#insertGrammar');
    await page.waitForSelector('#dfaPanel:not([open])');
    assert.match(await value(page, '#editor'), /^A->/);
    await close(page);
  });

  // The Steps view shows the core's record a step at a time: the rows are rgfa-cli's steps.
  test('the Steps view steps the subset construction and the rounds as rgfa-cli records them', async () => {
    const file = join(scratch, 'steps.rg-fa');
    writeFileSync(file, 'S->Sa|A\nA->Ab|#\n');
    const json = (args) => JSON.parse(execFileSync(cli, [...args, file, '--steps', '--json'], { encoding: 'utf8' }));
    const subsets = json(['dfa']);
    const complete = json(['dfa', '--complete']);
    const rounds = json(['dfa', '--minimal']);
    const page = await open();
    await typeGrammar(page, 'S->Sa|A\nA->Ab|#');
    await waitValue(page, '#n', 'S,A');
    await page.click('#dfa');
    await page.waitForSelector('#dfaPanel[open]');
    await page.click('#tabSteps');
    await page.waitForFunction(() => document.querySelector('#stepsPlace').textContent !== '');
    const rows = () => page.$$eval('#stepsTable tr', (trs) => trs.slice(1).map((tr) => [...tr.cells].map((c) => c.textContent)));
    const worked = () => page.$$eval('#stepsTable tr.worked', (trs) => trs.length);
    const settled = () => page.waitForFunction(() => document.body.dataset.pending === '0');
    assert.deepEqual(await rows(), []);
    assert.equal(await page.$eval('#stepsBack', (b) => b.disabled), true);
    await page.click('#stepsStep');
    await settled();
    await page.click('#stepsStep');
    await settled();
    assert.equal((await rows()).length, 2);
    assert.equal(await worked(), 1);
    await page.click('#stepsBack');
    await settled();
    assert.equal((await rows()).length, 1);
    await page.click('#stepsEnd');
    await settled();
    const expected = (steps) => steps.map((s, k) => [String(k + 1), s.from, s.symbol, s.to, s.new ? 'да' : '']);
    assert.deepEqual(await rows(), expected(subsets.steps));
    assert.equal(await page.$eval('#stepsStep', (b) => b.disabled), true);
    await page.click('#stepsComplete');
    await settled();
    await page.click('#stepsEnd');
    await settled();
    assert.deepEqual(await rows(), expected(complete.steps));
    await page.select('#stepsChoice', 'rounds');
    await settled();
    await page.click('#stepsEnd');
    await settled();
    const classes = (round) => round.map((c) => `{${c.join(', ')}}`).join(' ');
    assert.deepEqual((await rows()).map((r) => r.slice(0, 2)), rounds.rounds.map((round, k) => [String(k), classes(round)]));
    assert.match(await value(page, '#stepsAfter'), /q0 = \{\{A,S,#\}, \{A,S\}\}/);
    // Copy puts the table in the format chosen on the clipboard.
    await page.evaluate(() => {
      navigator.clipboard.writeText = async (text) => {
        window.copied = text;
      };
    });
    await page.select('#stepsFormat', 'md');
    await page.click('#stepsCopy');
    await page.waitForFunction(() => window.copied !== undefined);
    assert.equal(await page.evaluate(() => window.copied), execFileSync(cli, ['dfa', '--minimal', file, '--steps', '--format', 'md'], { encoding: 'utf8', env: { ...process.env, LANGUAGE: 'ru' } }));
    await page.select('#stepsChoice', 'elimination');
    await settled();
    await page.click('#stepsEnd');
    await settled();
    assert.match(await value(page, '#stepsAfter'), /b\*a\*/);
    const shots = process.env.RGFA_STEPS_SHOTS;
    if (shots) {
      for (const [language, width, height] of [['ru', 1366, 768], ['ru', 390, 844], ['en', 1366, 768], ['en', 390, 844]]) {
        const shown = await open(url, language);
        await shown.setViewport({ width, height, hasTouch: width < 500, isMobile: width < 500 });
        await typeGrammar(shown, 'S->Sa|A\nA->Ab|#');
        await waitValue(shown, '#n', 'S,A');
        await shown.click('#dfa');
        await shown.waitForSelector('#dfaPanel[open]');
        await shown.click('#tabSteps');
        await shown.waitForFunction(() => document.querySelector('#stepsPlace').textContent !== '');
        await shown.select('#stepsChoice', 'rounds');
        await shown.waitForFunction(() => document.body.dataset.pending === '0');
        await shown.click('#stepsStep');
        await shown.waitForFunction(() => document.body.dataset.pending === '0');
        await shown.screenshot({ path: join(shots, `page-steps-${language}-${width}.png`) });
        await close(shown);
      }
    }
    await close(page);
  });

  test('a mixed grammar gets the reason there is no automaton', async () => {
    const page = await open();
    await typeGrammar(page, 'S->aA|Ab\nA->a');
    await waitValue(page, '#n', 'S,A');
    await page.click('#dfa');
    await page.waitForSelector('#dfaPanel[open]');
    assert.match(await value(page, '#dfaProblem'), /и правые \(wB\), и левые \(Bw\)/);
    await close(page);
  });
});

describe('Compare and task links', () => {
  /** The accessible name chromium gives the element, as a screen reader hears it. */
  async function accessibleName(page, selector) {
    const element = await page.$(selector);
    const node = await page.accessibility.snapshot({ root: element });
    return node?.name;
  }

  // The editor's (a|b)*ab against (a|b)*b: rgfa-cli grade's score and words; a word clicked goes
  // into the word field with its run.
  test('Compare gives the score and the words of rgfa-cli grade, and a word goes to the word field', async () => {
    const key = join(scratch, 'key.re');
    const mine = join(scratch, 'mine.rg-fa');
    writeFileSync(key, '(a|b)*b\n');
    writeFileSync(mine, 'S->aS|bS|aA\r\nA->b\r\n');
    // grade exits with 1 for a language that differs.
    const run = spawnSync(cli, ['grade', key, mine, '--json'], {
      env: { ...process.env, LANGUAGE: 'en', LC_ALL: 'C.UTF-8' },
      encoding: 'utf8',
    });
    assert.equal(run.status, 1, run.stderr);
    const graded = JSON.parse(run.stdout).submissions[0];
    const page = await open(url, 'en');
    await typeGrammar(page, 'S->aS|bS|aA\nA->b');
    await waitValue(page, '#n', 'S,A');
    await page.click('#dfa');
    await page.waitForSelector('#dfaPanel[open]');
    assert.equal(await accessibleName(page, '#compare'), 'Compare');
    assert.equal(await accessibleName(page, '#compareWith'), 'Compare with');
    await page.type('#compareWith', '(a|b)*b');
    await page.click('#compare');
    await page.waitForFunction(() => document.querySelector('#compareResult').textContent.includes('score'));
    const lines = await page.$$eval('#compareResult p', (ps) => ps.map((p) => p.textContent.trim()));
    assert.equal(lines[0], `The languages differ: score ${graded.score} of 100`);
    assert.equal(lines[1], graded.feedback);
    const words = await page.$$eval('#compareResult button', (bs) => bs.map((b) => b.textContent));
    assert.deepEqual(words, graded.missing);
    await page.click('#compareResult button:nth-of-type(2)');
    await page.waitForSelector('#dfaPanel:not([open])');
    assert.equal(await value(page, '#word'), 'bb');
    await page.waitForFunction(() => document.querySelector('#verdict').textContent.startsWith('no'));
    assert.ok((await countColour(page, [200, 0, 0])) > 0, 'the refused run is drawn in red');
    await close(page);
  });

  test('Compare says why a text cannot be compared', async () => {
    const page = await open();
    await page.click('#dfa');
    await page.waitForSelector('#dfaPanel[open]');
    await page.type('#compareWith', '(ab');
    await page.click('#compare');
    await page.waitForFunction(() => document.querySelector('#compareResult').textContent.includes('Не сравнить'));
    assert.match(await value(page, '#compareResult'), /скобка/);
    await close(page);
  });

  // A task link with the key gives the grade; the key is in the link.
  test('a task link with its key checks the typed grammar and grades it', async () => {
    const page = await open(url, 'en');
    await page.click('#practiceMake');
    await page.waitForSelector('#practicePanel[open]');
    await page.type('#practiceTaskText', 'Words ending in ab');
    await page.type('#practiceKey', '(a|b)*ab');
    await page.click('#practiceLinkMake');
    await page.waitForFunction(() => document.querySelector('#practiceLink').value.includes('#task='));
    const link = await value(page, '#practiceLink');
    assert.match(await value(page, '#practiceMade'), /holds the key/);
    await close(page);
    const student = await open(link, 'en');
    assert.equal(await value(student, '#practiceTask'), 'Words ending in ab');
    assert.equal(await value(student, '#editor'), '');
    assert.equal(await accessibleName(student, '#practiceCheck'), 'Check');
    await typeGrammar(student, 'S->aS|bS|b');
    await waitValue(student, '#n', 'S');
    await student.click('#practiceCheck');
    await student.waitForFunction(() => document.querySelector('#practiceResult').textContent.includes('score'));
    assert.match(await value(student, '#practiceResult'), /The languages differ: score 50 of 100/);
    await close(student);
  });

  // A link without hints holds no key, only the digest: right or wrong alone.
  test('a task link without hints holds no key and says only right or wrong', async () => {
    const page = await open();
    await page.click('#practiceMake');
    await page.waitForSelector('#practicePanel[open]');
    await page.type('#practiceTaskText', 'Слова на ab');
    await page.type('#practiceKey', 'S->aS|bS|aA\nA->b');
    await page.click('#practiceNoHints');
    await page.click('#practiceLinkMake');
    await page.waitForFunction(() => document.querySelector('#practiceLink').value.includes('#task='));
    const link = await value(page, '#practiceLink');
    await close(page);
    const packed = new URL(link).hash.slice('#task='.length);
    const { inflateRawSync } = await import('node:zlib');
    const held = JSON.parse(inflateRawSync(Buffer.from(packed, 'base64url')).toString('utf8'));
    assert.deepEqual(Object.keys(held).sort(), ['digest', 'task']);
    assert.match(held.digest, /^[0-9a-f]{64}$/);
    const student = await open(link);
    for (const [grammar, verdict] of [['S->aS|bS|b', 'неверно'], ['X->aY|bX\nY->aY|bZ\nZ->#|aY|bX', 'верно']]) {
      await typeGrammar(student, grammar);
      await student.waitForFunction(() => document.body.dataset.pending === '0');
      await student.click('#practiceCheck');
      await student.waitForFunction((v) => document.querySelector('#practiceResult').textContent === v, {}, verdict);
    }
    await close(student);
  });

  test('a damaged task link gets a message and the default grammar', async () => {
    const page = await open(`${url}#task=%%%`);
    assert.match(await value(page, '#status'), /Ссылка на задание повреждена/);
    assert.equal(await value(page, '#s'), 'A');
    await close(page);
  });
});

describe('files', () => {
  test('a Windows-1251 file opens, and saves to the same bytes', async () => {
    const bytes = Buffer.concat([Buffer.from('S->aA|b\r\nA->b\r\n'), Buffer.from([0xcf, 0xf0, 0xe8, 0xe2, 0xe5, 0xf2]), Buffer.from('\r\n')]);
    const file = join(scratch, 'cyrillic.rg-fa');
    writeFileSync(file, bytes);
    const page = await open();
    const saved = await downloads(page);
    await (await page.$('#file')).uploadFile(file);
    await waitValue(page, '#n', 'S,A');
    assert.equal(await value(page, '#editor'), 'S->aA|b\nA->b\nПривет\n');
    await page.click('#save');
    assert.deepEqual(await saved('cyrillic.rg-fa'), bytes);
    await close(page);
  });

  test('a file in another encoding is refused with a message', async () => {
    const file = join(scratch, 'utf8.rg-fa');
    writeFileSync(file, 'S->a\nПривет\n', 'utf8');
    const page = await open();
    const before = await value(page, '#editor');
    await (await page.$('#file')).uploadFile(file);
    await page.waitForFunction(() => document.querySelector('#status').textContent.includes('UTF-8'));
    assert.equal(await value(page, '#editor'), before);
    await close(page);
  });

  test('a file with the UTF-8 mark is read as UTF-8, and saved in Windows-1251 unless a character would be lost', async () => {
    const file = join(scratch, 'notepad.rg-fa');
    writeFileSync(file, Buffer.concat([Buffer.from([0xef, 0xbb, 0xbf]), Buffer.from('S->aA|b\r\nA->b\r\nПривет\r\n', 'utf8')]));
    const page = await open();
    const saved = await downloads(page);
    await (await page.$('#file')).uploadFile(file);
    await waitValue(page, '#n', 'S,A');
    assert.equal(await value(page, '#editor'), 'S->aA|b\nA->b\nПривет\n');
    assert.match(await page.$eval('#status', (e) => e.textContent), /UTF-8.*Windows-1251/);
    await page.click('#save');
    assert.deepEqual(
      await saved('notepad.rg-fa'),
      Buffer.concat([Buffer.from('S->aA|b\r\nA->b\r\n'), Buffer.from([0xcf, 0xf0, 0xe8, 0xe2, 0xe5, 0xf2]), Buffer.from('\r\n')]),
    );
    writeFileSync(file, Buffer.concat([Buffer.from([0xef, 0xbb, 0xbf]), Buffer.from('S→a\n', 'utf8')]));
    await (await page.$('#file')).uploadFile(file);
    await page.waitForFunction(() => document.querySelector('#editor').value === 'S→a\n');
    await page.click('#save');
    await page.waitForFunction(() => document.querySelector('#status').textContent.includes('U+2192'));
    await close(page);
  });

  test('PNG export is the picture at its size, one pixel a picture pixel', async () => {
    const page = await open();
    const saved = await downloads(page);
    await choose(page, 'examples', 'ab-star');
    await page.$eval('#width', (e) => ((e.value = '321'), e.dispatchEvent(new Event('change'))));
    await page.waitForFunction(() => document.querySelector('#picture').style.width === '321px');
    await choose(page, 'export', 'png');
    const png = await saved('ab-star.png');
    assert.deepEqual([...png.subarray(1, 4)], [...Buffer.from('PNG')]);
    assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [321, 284]);
    await close(page);
  });

  test('TikZ, DOT and JFLAP of every example are byte for byte those of rgfa-cli render', async () => {
    const page = await open();
    const saved = await keptDownloads(page);
    for (const file of readdirSync(exampleDir).filter((f) => f.endsWith('.rg-fa')).sort()) {
      const name = file.replace(/\.rg-fa$/, '');
      for (const [width, height] of [[284, 284], [600, 400]]) {
        await showExample(page, name, width, height);
        for (const [choice, extension, extra] of [['tex', 'tex', []], ['tikz', 'tex', ['--tikz-fragment']], ['dot', 'dot', []], ['jff', 'jff', []]]) {
          const expected = join(scratch, `${name}-${width}-${choice}.${extension}`);
          execFileSync(cli, ['render', join(exampleDir, file), '-o', expected, '--width', String(width), '--height', String(height), ...extra], { stdio: ['ignore', 'ignore', 'ignore'] });
          await choose(page, 'export', choice);
          // The tikzpicture alone is named apart from the TikZ document.
          const got = await saved(`${name}${choice === 'tikz' ? '-tikzpicture' : ''}.${extension}`);
          assert.ok(got.equals(readFileSync(expected)), `${name} ${width}x${height} ${choice} differs from rgfa-cli`);
        }
      }
    }
    await close(page);
  });
});

/** The drawn elements of an SVG, one a line as the core's writer puts them: name, attributes, text. */
function svgElements(svg) {
  return svg
    .split('\n')
    .filter((line) => line.startsWith('  <'))
    .map((line) => {
      const [, name, rest] = line.match(/^  <(\w+)(.*)$/);
      const attributes = Object.fromEntries([...rest.matchAll(/ ([\w:-]+)="([^"]*)"/g)].map((m) => [m[1], m[2]]));
      const text = rest.match(/>(.*)<\//)?.[1] ?? null;
      return { name, attributes, text };
    });
}

describe('files: SVG', () => {
  test('the SVG of every example has rgfa-cli\'s elements and coordinates', async (t) => {
    const page = await open();
    const saved = await keptDownloads(page);
    let compared = 0;
    let differing = 0;
    let most = 0;
    for (const file of readdirSync(exampleDir).filter((f) => f.endsWith('.rg-fa')).sort()) {
      const name = file.replace(/\.rg-fa$/, '');
      for (const [width, height] of [[284, 284], [600, 400]]) {
        await showExample(page, name, width, height);
        const expected = join(scratch, `${name}-${width}.svg`);
        execFileSync(cli, ['render', join(exampleDir, file), '-o', expected, '--width', String(width), '--height', String(height)], {
          stdio: ['ignore', 'ignore', 'ignore'],
          env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' },
        });
        await choose(page, 'export', 'svg');
        const got = svgElements((await saved(`${name}.svg`)).toString('utf8'));
        const want = svgElements(readFileSync(expected, 'utf8'));
        const where = `${name} ${width}x${height}`;
        assert.deepEqual(got.map((e) => e.name), want.map((e) => e.name), `${where}: other elements`);
        got.forEach((e, i) => {
          const w = want[i];
          assert.equal(e.text, w.text, `${where}: element ${i}'s text`);
          assert.deepEqual(Object.keys(e.attributes), Object.keys(w.attributes), `${where}: element ${i}'s attributes`);
          for (const [key, value] of Object.entries(e.attributes)) {
            compared++;
            if (value === w.attributes[key]) continue;
            // Only a measured text width may differ, and what is placed by it.
            const a = value.split(/[ ,]/).map(Number);
            const b = w.attributes[key].split(/[ ,]/).map(Number);
            assert.ok(a.length === b.length && a.every(Number.isFinite), `${where}: element ${i} ${key}="${value}", not "${w.attributes[key]}"`);
            differing++;
            most = Math.max(most, ...a.map((n, k) => Math.abs(n - b[k])));
          }
        });
      }
    }
    t.diagnostic(`SVG: ${differing} of ${compared} attributes differ, by at most ${most} px`);
    assert.ok(most <= 3, `a coordinate differs by ${most} px`);
    await close(page);
  });
});

describe('the share link', () => {
  test('a link opens the same grammar and word', async () => {
    const page = await open();
    await typeGrammar(page, 'S->aS|b');
    await page.type('#word', 'aab');
    await waitValue(page, '#n', 'S');
    await page.click('#share');
    await page.waitForFunction(() => location.hash.startsWith('#g='));
    const link = await page.evaluate(() => location.href);
    assert.ok(link.length < 200, `a long link: ${link}`);
    await close(page);
    const other = await open(link);
    assert.equal(await value(other, '#editor'), 'S->aS|b');
    assert.equal(await value(other, '#word'), 'aab');
    await waitValue(other, '#n', 'S');
    assert.match(await value(other, '#verdict'), /^да:/);
    await close(other);
  });

  // 64 MiB of one letter deflate to some 64 KiB; the page stops inflating at its bound.
  test('a link to a grammar past the editor\'s size gets a message and the default grammar', async () => {
    const packed = deflateRawSync(Buffer.alloc(64 * 1024 * 1024, 'a')).toString('base64url');
    const page = await open(`${url}#g=${packed}`);
    assert.match(await value(page, '#status'), /Ссылка повреждена/);
    assert.equal(await value(page, '#s'), 'A');
    await close(page);
  });

  test('a damaged link gets a message and the default grammar', async () => {
    const page = await open(`${url}#g=%%%not-a-grammar`);
    assert.match(await value(page, '#status'), /Ссылка повреждена/);
    assert.equal(await value(page, '#s'), 'A');
    await close(page);
  });
});

describe('offline', () => {
  test('the page can be installed, and a reload with the network cut still draws', async () => {
    const page = await open();
    await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      if (!navigator.serviceWorker.controller)
        await new Promise((r) => navigator.serviceWorker.addEventListener('controllerchange', r, { once: true }));
    });
    // Once its worker keeps the files, chromium finds nothing that keeps it from being installed
    // but the test's own private profile.
    const session = await page.createCDPSession();
    const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors.filter((e) => e.errorId !== 'in-incognito'), []);
    await page.setOfflineMode(true);
    await page.reload();
    await page.waitForSelector('body[data-ready]', { timeout: 20000 });
    assert.equal(await value(page, '#n'), 'A,B,C,E');
    await page.setOfflineMode(false);
    await close(page);
  });
});

describe('languages', () => {
  test('English is chosen and switched back to Russian', async () => {
    const page = await open(url, 'en');
    assert.equal(await value(page, '#editorLabel'), 'Grammar');
    assert.match(await page.$eval('#notes', (e) => e.textContent), /the grammar is right-linear/);
    await page.click('#language');
    await page.waitForFunction(() => document.documentElement.lang === 'ru');
    await page.waitForFunction(() => document.querySelector('#notes').textContent.includes('грамматика праволинейная'));
    await close(page);
  });

  // The sentences come from the core's wording, as rgfa-cli words them, in either language.
  for (const language of ['en', 'ru']) {
    test(`notes and the verdict are rgfa-cli's sentences (${language})`, async () => {
      const file = join(scratch, 'notes.rg-fa');
      writeFileSync(file, 'S->aA|b\r\nA->aB\r\nC->c\r\n');
      const environment = { ...process.env, LANGUAGE: language, LC_ALL: 'C.UTF-8' };
      const analysis = execFileSync(cli, ['analyze', file], { env: environment, encoding: 'utf8' });
      const notes = analysis.split('Notes:\n')[1].split('\n\n')[0].split('\n');
      const verdict = execFileSync(cli, ['check', file, 'ab'], { env: environment, encoding: 'utf8' }).trim().split('\t')[2];
      const page = await open(url, language);
      await typeGrammar(page, 'S->aA|b\nA->aB\nC->c');
      await page.type('#word', 'ab');
      await waitValue(page, '#n', 'S,A,C');
      await page.waitForFunction(() => document.body.dataset.pending === '0');
      const shown = await page.$$eval('#notes li', (items) => items.map((i) => i.textContent));
      assert.deepEqual(shown.slice(0, notes.length), notes);
      assert.ok((await value(page, '#verdict')).endsWith(verdict), `${await value(page, '#verdict')} / ${verdict}`);
      await close(page);
    });
  }
});

describe('accessibility', () => {
  const axe = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
  const views = [
    { name: 'the page in Russian', language: 'ru', panel: false },
    { name: 'the page in English', language: 'en', panel: false },
    { name: 'the automaton panel', language: 'ru', panel: true },
    { name: 'the task panel', language: 'en', panel: 'practice' },
    { name: 'the shelf', language: 'ru', panel: 'shelf' },
    { name: 'the generation dialog', language: 'en', panel: 'generate' },
  ];
  for (const view of views) {
    test(`${view.name} has no serious or critical axe-core violation`, async () => {
      const page = await open(url, view.language);
      await page.type('#word', 'a');
      if (view.panel === true) {
        await page.click('#dfa');
        await page.waitForSelector('#dfaPanel[open]');
      } else if (view.panel === 'practice') {
        await page.click('#practiceMake');
        await page.waitForSelector('#practicePanel[open]');
      } else if (view.panel === 'shelf') {
        await page.click('#shelfButton');
        await page.waitForSelector('#shelfPanel[open] #shelfList li');
      } else if (view.panel === 'generate') {
        await page.click('#generateButton');
        await page.waitForSelector('#generatePanel[open]');
      }
      await page.evaluate(axe);
      const violations = await page.evaluate(async () => {
        const result = await globalThis.axe.run(document);
        return result.violations
          .filter((v) => v.impact === 'serious' || v.impact === 'critical')
          .map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
      });
      assert.deepEqual(violations, []);
      await close(page);
    });
  }
});

/** The page's protocol module, compiled from its TypeScript as the page's bundle has it. */
async function protocol() {
  const out = await build({ entryPoints: [join(here, '..', 'src', 'protocol.ts')], bundle: true, write: false, format: 'esm', logLevel: 'silent' });
  return import(`data:text/javascript;base64,${Buffer.from(out.outputFiles[0].text).toString('base64')}`);
}

/** Whether an element takes room on the screen. */
const shown = (page, selector) => page.$eval(selector, (e) => e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden');

/** Makes the page's next calls of `kind` reach the worker under a name the core does not have. */
async function breakCalls(page, kind) {
  await page.evaluate((k) => {
    const post = Worker.prototype.postMessage;
    Worker.prototype.postMessage = function (message, ...rest) {
      return post.call(this, message?.kind === k ? { ...message, kind: 'noSuchCall' } : message, ...rest);
    };
  }, kind);
}

describe('wrong results', () => {
  for (const view of everyView) {
    test(`the automaton panel shows nothing of an earlier grammar (${view.name})`, async () => {
      const page = await open(url, view.language, view.screen);
      await typeGrammar(page, 'S->aS|b');
      await waitValue(page, '#n', 'S');
      await page.click('#dfa');
      await page.waitForSelector('#dfaPanel[open]');
      assert.ok(await shown(page, '#dfaPicture'));
      await page.click('#closeDfa');
      await typeGrammar(page, 'S->aA|Ab\nA->a');
      await waitValue(page, '#n', 'S,A');
      await page.click('#dfa');
      await page.waitForSelector('#dfaPanel[open]');
      for (const tab of ['#tabDfa', '#tabMinimal', '#tabRegex']) {
        await page.click(tab);
        for (const part of ['#dfaPicture', '#dfaTable', '#regex']) assert.equal(await shown(page, part), false, `${tab}: ${part} is shown`);
        assert.ok((await value(page, '#dfaProblem')).length > 0, `${tab}: no reason`);
      }
      await close(page);
    });

    test(`a failed Fit, Grid or Arrange says so in a sentence (${view.name})`, async () => {
      const page = await open(url, view.language, view.screen);
      for (const [button, kind] of [['#fit', 'fit'], ['#grid', 'places'], ['#arrange', 'places']]) {
        await page.$eval('#status', (e) => (e.textContent = ''));
        await breakCalls(page, kind);
        await page.click(button);
        await page.waitForFunction(() => document.querySelector('#status').textContent !== '' && !document.querySelector('#status').textContent.endsWith('…'));
        const said = await value(page, '#status');
        assert.match(said, view.language === 'en' ? /^“.+” failed: .+\.$/ : /^«.+» не выполнено: .+\.$/, `${button}: ${said}`);
        await page.reload();
        await page.waitForSelector('body[data-ready]');
      }
      await close(page);
    });
  }
});

/** Presses a key with Ctrl held. */
/** Drops `text` onto `selector` as a drag from another program does. */
async function dropText(page, selector, text) {
  const box = await (await page.$(selector)).boundingBox();
  const session = await page.createCDPSession();
  const data = { items: [{ mimeType: 'text/plain', data: text }], dragOperationsMask: 1 };
  for (const type of ['dragEnter', 'dragOver', 'drop']) await session.send('Input.dispatchDragEvent', { type, x: box.x + 20, y: box.y + 20, data });
}

/** Pastes `text` into the editor. */
function pasteText(page, text) {
  return page.evaluate((t) => {
    const data = new DataTransfer();
    data.setData('text/plain', t);
    document.querySelector('#editor').dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, cancelable: true, bubbles: true }));
  }, text);
}

async function ctrl(page, key) {
  await page.keyboard.down('Control');
  await page.keyboard.press(key);
  await page.keyboard.up('Control');
}

/** Waits until the draft is kept with `text`. */
async function draftHolds(page, text) {
  await page.waitForFunction(
    (t) =>
      new Promise((resolve) => {
        const open = indexedDB.open('rgfa', 1);
        open.onsuccess = () => {
          const get = open.result.transaction('drafts').objectStore('drafts').get('current');
          get.onsuccess = () => resolve(get.result?.text === t);
          get.onerror = () => resolve(false);
        };
        open.onerror = () => resolve(false);
      }),
    { timeout: 10000, polling: 200 },
    text,
  );
}

describe('nothing lost', () => {
  for (const view of everyView) {
    test(`the text, the word, the places and the size come back after a reload (${view.name})`, async () => {
      const page = await open(url, view.language, view.screen);
      await typeGrammar(page, 'S->aA|b\nA->bS');
      await page.type('#word', 'ab');
      await page.$eval('#width', (e) => ((e.value = '320'), e.dispatchEvent(new Event('change'))));
      await page.waitForFunction(() => document.querySelector('#picture').style.width === '320px');
      await page.click('#arrange');
      await page.waitForFunction(() => !document.querySelector('#arrange').disabled && document.body.dataset.pending === '0', { timeout: 60000 });
      const placed = await page.$eval('#picture', (e) => e.dataset.states);
      await draftHolds(page, 'S->aA|b\nA->bS');
      await new Promise((r) => setTimeout(r, 700));
      await page.reload();
      await page.waitForSelector('body[data-ready]');
      await page.waitForFunction((p) => document.querySelector('#picture').dataset.states === p, { timeout: 10000 }, placed);
      assert.equal(await value(page, '#editor'), 'S->aA|b\nA->bS');
      assert.equal(await value(page, '#word'), 'ab');
      assert.equal(await value(page, '#width'), await page.$eval('#picture', (e) => e.style.width.replace('px', '')));
      await close(page);
    });

    test(`a link over a draft kept nowhere else asks before replacing it (${view.name})`, async () => {
      const page = await open(url, view.language, view.screen);
      await typeGrammar(page, 'S->aS|c');
      await waitValue(page, '#n', 'S');
      const fragment = `g=${deflateRawSync(Buffer.from('S->bS|a')).toString('base64url')}`;
      for (const [button, expected] of [['#replaceKeep', 'S->aS|c'], ['#replaceOpen', 'S->bS|a']]) {
        await page.evaluate((f) => (location.hash = f), fragment);
        await page.waitForSelector('#replaceDraft[open]');
        await page.click(button);
        await page.waitForSelector('#replaceDraft:not([open])');
        await page.waitForFunction((t) => document.querySelector('#editor').value === t, {}, expected);
      }
      await close(page);
    });

    test(`an example, a file, a link and the equivalent grammar are each one undo step (${view.name})`, async () => {
      const file = join(scratch, `undo-${view.language}-${view.screen}.rg-fa`);
      writeFileSync(file, 'S->aB\r\nB->b\r\n');
      const page = await open(url, view.language, view.screen);
      const loads = [
        ['an example', () => choose(page, 'examples', 'ab-star')],
        ['a file', () => page.$('#file').then((input) => input.uploadFile(file))],
        ['a link', () => page.evaluate((f) => (location.hash = f), `g=${deflateRawSync(Buffer.from('S->cS|c')).toString('base64url')}`)],
        ['the equivalent grammar', async () => {
          await page.click('#dfa');
          await page.waitForSelector('#dfaPanel[open]');
          await page.click('#insertGrammar');
        }],
      ];
      for (const [name, load] of loads) {
        const typed = `S->a${'b'.repeat(name.length)}`;
        await typeGrammar(page, typed);
        await waitValue(page, '#n', 'S');
        // The draft is kept elsewhere once linked; a link then replaces it without asking.
        await page.$eval('#status', (e) => (e.textContent = ''));
        await page.evaluate(() => document.querySelector('#share').click());
        await page.waitForFunction(() => location.hash.startsWith('#g=') && document.querySelector('#status').textContent !== '');
        await load();
        await page
          .waitForFunction((t) => document.querySelector('#editor').value !== t, { timeout: 15000 }, typed)
          .catch(async (e) => {
            const state = await page.evaluate(() => JSON.stringify({ dialog: document.querySelector('#replaceDraft').open, hash: location.hash, status: document.querySelector('#status').textContent }));
            assert.fail(`${name}: the editor kept the typed text (${e.message}) ${state}`);
          });
        await page.focus('#editor');
        await ctrl(page, 'z');
        assert.equal(await value(page, '#editor'), typed, name);
      }
      await close(page);
    });

    test(`moving through the examples and the exports with the arrow keys changes nothing (${view.name})`, async () => {
      const page = await open(url, view.language, view.screen);
      const before = await value(page, '#editor');
      let downloads = 0;
      await page.exposeFunction('downloaded', () => downloads++);
      await page.evaluate(() => {
        HTMLAnchorElement.prototype.click = () => window.downloaded();
      });
      for (const menu of ['#examples', '#export']) {
        await page.focus(menu);
        for (const key of ['ArrowDown', 'ArrowDown', 'ArrowUp', 'ArrowDown']) await page.keyboard.press(key);
      }
      assert.equal(await value(page, '#editor'), before);
      assert.equal(downloads, 0);
      // Enter opens the menu, and Enter on a choice takes it.
      await page.focus('#examples');
      await page.keyboard.press('Enter');
      await page.waitForSelector('#examplesMenu:popover-open');
      await page.focus('#examplesMenu button[data-value="ab-star"]');
      await page.keyboard.press('Enter');
      await page.waitForFunction((b) => document.querySelector('#editor').value !== b, {}, before);
      await close(page);
    });

    test(`after Link, further typing reaches the link, and a reload shows it (${view.name})`, async () => {
      const page = await open(url, view.language, view.screen);
      await typeGrammar(page, 'S->aS|b');
      await waitValue(page, '#n', 'S');
      await page.click('#share');
      await page.waitForFunction(() => location.hash.startsWith('#g='));
      await page.type('#editor', '\nS->c');
      await page.waitForFunction(() => document.body.dataset.pending === '0');
      await new Promise((r) => setTimeout(r, 800));
      await page.reload();
      await page.waitForSelector('body[data-ready]');
      assert.equal(await value(page, '#editor'), 'S->aS|b\nS->c');
      await close(page);
    });

    test(`a link no browser would open is refused with a sentence (${view.name})`, async () => {
      const page = await open(url, view.language, view.screen);
      // Letters in no order deflate poorly: some 300 KB of them make a link of 200,000 characters.
      await page.$eval('#editor', (e) => {
        let text = '';
        let seed = 7;
        for (let i = 0; i < 300000; i++) {
          seed ^= seed << 13;
          seed ^= seed >>> 17;
          seed ^= seed << 5;
          text += 'abcdefghijklmnopqrstuvwxyzSAB|->#'[(seed >>> 0) % 33];
        }
        e.value = text;
        e.dispatchEvent(new Event('input'));
      });
      await page.click('#share');
      await page.waitForFunction(() => document.querySelector('#status').textContent.length > 0);
      assert.match(await value(page, '#status'), view.language === 'en' ? /No link was made/ : /Ссылка не сделана/);
      assert.equal(await page.evaluate(() => location.hash), '');
      await close(page);
    });
  }

  test('a drop past the editor\'s limit is refused with a message, as a paste is', async () => {
    const page = await open();
    await dropText(page, '#editor', 'S->aS\n'.repeat((3 * 1024 * 1024) / 6));
    await page.waitForFunction(() => document.querySelector('#status').textContent.length > 0);
    assert.match(await value(page, '#status'), /не вставлен/);
    assert.ok((await page.$eval('#editor', (e) => e.value.length)) < 1000);
    await close(page);
  });
});

// A text of many lines goes into an editor that lays out only the lines in sight (the text area
// took seconds and gigabytes over a million lines); it keeps what the text area does.
describe('a large text', () => {
  // 30,001 lines: far past what the text area holds.
  const large = `S->aS|b\n${'S->a\n'.repeat(30000)}`;
  /** Puts `text` into the editor as the tools do and waits until the large editor holds it. */
  async function setLarge(page, text) {
    await page.$eval('#editor', (e, t) => ((e.value = t), e.dispatchEvent(new Event('input', { bubbles: true }))), text);
    await page.waitForSelector('.large #editor');
    await page.waitForFunction((t) => document.querySelector('#editor').value === t, { timeout: 20000 }, text);
    await page.waitForFunction(() => document.body.dataset.pending === '0', { timeout: 20000 });
  }

  for (const view of everyView) {
    test(`takes keys through the key filter, lays out only what is seen, and comes back after a reload (${view.name})`, async () => {
      const page = await open(url, view.language, view.screen);
      await setLarge(page, large);
      assert.ok((await page.$$eval('.cm-line', (lines) => lines.length)) < 200, 'every line is laid out');
      // Where the text area stood: under its label, above the word.
      const [label, box, word] = await page.$$eval('#editorLabel, .large, #word', (all) => all.map((e) => e.getBoundingClientRect().toJSON()));
      assert.ok(box.top >= label.bottom && box.bottom <= word.top, JSON.stringify({ label, box, word }));
      await page.focus('#editor');
      await ctrl(page, 'Home');
      await page.keyboard.type('A->b1\n');
      const typed = `A->b\n${large}`;
      await page.waitForFunction((t) => document.querySelector('#editor').value === t, { timeout: 10000 }, typed);
      assert.ok((await value(page, '#status')).includes(view.language === 'en' ? '“1”' : '«1»'), await value(page, '#status'));
      await page.waitForFunction(() => document.querySelector('#n').value.startsWith('A,S'), { timeout: 20000 });
      // N lists 30,002 left sides: the field shows what a screen can, and says there is more.
      assert.match(await value(page, '#n'), /^A(,S){2047},…$/);
      await draftHolds(page, typed);
      await page.reload();
      await page.waitForSelector('body[data-ready]', { timeout: 20000 });
      await page.waitForSelector('.large #editor');
      assert.equal(await value(page, '#editor'), typed);
      await close(page);
    });

    test(`a load over it, and a large load over a short text, are each one undo step (${view.name})`, async () => {
      const file = join(scratch, `large-${view.language}-${view.screen}.txt`);
      writeFileSync(file, large.replace(/\n/g, '\r\n'));
      const page = await open(url, view.language, view.screen);
      await typeGrammar(page, 'S->aS|c');
      await waitValue(page, '#n', 'S');
      await (await page.$('#file')).uploadFile(file);
      await page.waitForSelector('.large #editor');
      await page.waitForFunction((t) => document.querySelector('#editor').value === t, { timeout: 20000 }, large);
      await page.focus('#editor');
      await ctrl(page, 'z');
      assert.equal(await value(page, '#editor'), 'S->aS|c', 'the text before the file');
      await setLarge(page, large);
      await choose(page, 'examples', 'ab-star');
      await page.waitForFunction((t) => document.querySelector('#editor').value !== t, { timeout: 20000 }, large);
      assert.equal(await value(page, '#editor'), readFileSync(join(exampleDir, 'ab-star.rg-fa'), 'latin1').replace(/\r\n/g, '\n'));
      await page.focus('#editor');
      await ctrl(page, 'z');
      assert.equal(await value(page, '#editor'), large, 'the text before the example');
      await close(page);
    });
  }

  test('an embed link of a large grammar shows no editor, as for a short one', async () => {
    const page = await open(`${url}#embed&g=${deflateRawSync(Buffer.from(large)).toString('base64url')}`);
    await page.waitForSelector('.large #editor');
    await page.waitForFunction(() => document.body.dataset.pending === '0', { timeout: 20000 });
    assert.deepEqual(await page.$$eval('.large, #editor, #picture', (all) => all.map((e) => e.getClientRects().length > 0)), [false, false, true]);
    await close(page);
  });

  test('a paste or a drop past the limit is refused with a message, and the text stays', async () => {
    const page = await open();
    await setLarge(page, large);
    await page.focus('#editor');
    await pasteText(page, 'S->aS\n'.repeat((3 * 1024 * 1024) / 6));
    assert.match(await value(page, '#status'), /не вставлен/);
    assert.equal(await value(page, '#editor'), large);
    await page.$eval('#status', (e) => (e.textContent = ''));
    await dropText(page, '.large', 'S->aS\n'.repeat((3 * 1024 * 1024) / 6));
    await page.waitForFunction(() => document.querySelector('#status').textContent.length > 0);
    assert.match(await value(page, '#status'), /не вставлен/);
    assert.equal(await value(page, '#editor'), large);
    // A paste within the limit goes in.
    await pasteText(page, 'A->b\n');
    await page.waitForFunction((n) => document.querySelector('#editor').value.length === n, { timeout: 10000 }, large.length + 5);
    await close(page);
  });

  test('its picture of many calls, painted a piece at a time, is the picture painted at once', async () => {
    const page = await open();
    await setLarge(page, large);
    await page.waitForFunction(() => document.querySelector('#picture').dataset.states.split(' ').length > 1000, { timeout: 20000 });
    // The PNG export paints the same calls at once.
    await page.evaluate(() => {
      HTMLAnchorElement.prototype.click = function () {
        window.exported = this.href;
      };
    });
    await choose(page, 'export', 'png');
    // A typed grammar is asked its name at its first export.
    await page.waitForSelector('#nameDialog[open]');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => window.exported !== undefined);
    const differing = await page.evaluate(async () => {
      const shown = document.querySelector('#picture');
      const image = await createImageBitmap(await (await fetch(window.exported)).blob());
      const canvas = Object.assign(document.createElement('canvas'), { width: image.width, height: image.height });
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      if (image.width !== shown.width || image.height !== shown.height) return `sizes ${image.width}x${image.height} and ${shown.width}x${shown.height}`;
      const a = context.getImageData(0, 0, image.width, image.height).data;
      const b = shown.getContext('2d').getImageData(0, 0, shown.width, shown.height).data;
      let n = 0;
      for (let i = 0; i < a.length; i++) if (a[i] !== b[i]) n++;
      return n;
    });
    assert.equal(differing, 0);
    await close(page);
  });

  test('many calls painted a piece at a time, or without those outside the picture, leave the pixels of a painting at once, and a newer painting wins', async () => {
    const out = await build({ entryPoints: [join(here, '..', 'src', 'painter.ts')], bundle: true, write: false, format: 'iife', globalName: 'painter', logLevel: 'silent' });
    const page = await open();
    await page.addScriptTag({ content: out.outputFiles[0].text });
    const differing = await page.evaluate(async () => {
      // Pens, brushes, moves and lines that cross the pieces' borders, every kind of call, and
      // as many outside the picture (400 by 300) as inside.
      let seed = 11;
      const random = (n) => {
        seed ^= seed << 13;
        seed ^= seed >>> 17;
        seed ^= seed << 5;
        return (seed >>> 0) % n;
      };
      let centre = [0, 0];
      const next = (n) => (n === 256 ? random(n) : centre[n === 400 ? 0 : 1] + random(40));
      const calls = [];
      for (let i = 0; calls.length < 20000; i++) {
        if (i % 3 === 0) centre = [random(1200) - 400, random(900) - 300];
        const kind = ['pen', 'brush', 'font', 'move', 'line', 'line', 'rect', 'ellipse', 'round', 'poly', 'text'][random(11)];
        if (kind === 'pen' || kind === 'brush' || kind === 'font') calls.push([kind, next(256), next(256), next(256)]);
        else if (kind === 'move' || kind === 'line') calls.push([kind, next(400), next(300)]);
        else if (kind === 'poly') calls.push([kind, next(400), next(300), next(400), next(300), next(400), next(300)]);
        else if (kind === 'text') calls.push([kind, next(400), next(300), `q${i}`]);
        else calls.push([kind, next(400), next(300), next(400), next(300)]);
      }
      const whole = (list) => {
        const canvas = Object.assign(document.createElement('canvas'), { width: 400, height: 300 });
        painter.paint(canvas.getContext('2d'), list);
        return canvas.getContext('2d').getImageData(0, 0, 400, 300).data;
      };
      const compare = (canvas, list) => {
        const a = canvas.getContext('2d').getImageData(0, 0, 400, 300).data;
        const b = whole(list);
        let n = 0;
        for (let i = 0; i < a.length; i++) if (a[i] !== b[i]) n++;
        return n;
      };
      const pieces = document.createElement('canvas');
      const painted = await painter.paintCanvas(pieces, 400, 300, [calls]);
      const older = document.createElement('canvas');
      const given = painter.paintCanvas(older, 400, 300, [calls]);
      const small = calls.slice(0, 500);
      const newer = await painter.paintCanvas(older, 400, 300, [small]);
      const inside = painter.insideCalls(calls, 400, 300);
      const kept = Object.assign(document.createElement('canvas'), { width: 400, height: 300 });
      painter.paint(kept.getContext('2d'), inside);
      return {
        painted,
        pieces: compare(pieces, calls),
        older: await given,
        newer,
        shown: compare(older, small),
        fewer: inside.length < calls.length / 2,
        inside: compare(kept, calls),
      };
    });
    assert.deepEqual(differing, { painted: true, pieces: 0, older: false, newer: true, shown: 0, fewer: true, inside: 0 });
    await close(page);
  });

  test('a large text typed into the text area at once goes into the large editor, as one undo step', async () => {
    const page = await open();
    await typeGrammar(page, 'S->aS|c');
    await waitValue(page, '#n', 'S');
    // As a keyboard that types a whole text at once puts it in: a trusted input of the browser.
    await page.keyboard.sendCharacter(`\n${large}`);
    await page.waitForSelector('.large #editor');
    await page.waitForFunction((t) => document.querySelector('#editor').value === t, { timeout: 20000 }, `S->aS|c\n${large}`);
    await page.focus('#editor');
    await ctrl(page, 'z');
    assert.equal(await value(page, '#editor'), 'S->aS|c');
    await close(page);
  });
});

describe('on a phone', () => {
  for (const language of ['ru', 'en']) {
    test(`the diagram is on the first screen with the editor and the word, controls take a finger, the editor's text does not zoom (${language})`, async () => {
      const page = await open(url, language, 'phone');
      const at = (selector) => page.$eval(selector, (e) => e.getBoundingClientRect().toJSON());
      const [editor, word, picture] = [await at('#editor'), await at('#word'), await at('#picture')];
      assert.ok(editor.top < 844 && word.bottom < 844 && picture.top < 844 - 100, `editor ${editor.top}, word ${word.bottom}, picture ${picture.top}`);
      const small = await page.$$eval('button, select, input', (items) =>
        items
          .filter((e) => e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden')
          .map((e) => [e.id || e.textContent, e.getBoundingClientRect()])
          .filter(([, r]) => r.width < 44 || r.height < 44)
          .map(([name, r]) => `${name} ${Math.round(r.width)}x${Math.round(r.height)}`),
      );
      assert.deepEqual(small, []);
      assert.ok(parseFloat(await page.$eval('#editor', (e) => getComputedStyle(e).fontSize)) >= 16);
      await page.setViewport({ ...screens.phone, width: 320 });
      assert.ok((await page.evaluate(() => document.documentElement.scrollWidth)) <= 320, 'the page is wider than 320 px');
      await close(page);
    });
  }
});

describe('small things', () => {
  for (const view of everyView) {
    test(`a width past the limit shows the width drawn, and a state dragged past the edge stays inside (${view.name})`, async () => {
      const page = await open(url, view.language, view.screen);
      await page.$eval('#width', (e) => ((e.value = '99999'), e.dispatchEvent(new Event('change'))));
      await page.waitForFunction(() => document.querySelector('#width').value === '2000');
      await page.$eval('#width', (e) => ((e.value = '284'), e.dispatchEvent(new Event('change'))));
      await page.waitForFunction(() => document.querySelector('#picture').style.width === '284px');
      const [x, y] = (await states(page)).B;
      const box = await (await page.$('#picture')).boundingBox();
      await page.mouse.move(box.x + x, box.y + y);
      await page.mouse.down();
      await page.mouse.move(box.x + 600, box.y - 300, { steps: 4 });
      await page.mouse.up();
      await page.waitForFunction(() => document.body.dataset.pending === '0');
      const [bx, by] = (await states(page)).B;
      assert.ok(bx >= 0 && bx < 284 && by >= 0 && by < 284, `B at ${bx},${by}`);
      await close(page);
    });
  }
});

describe('the protocol', () => {
  test('every call of the table is a function of its module\'s class, and the modules have no other', async () => {
    const { calls, moduleOf } = await protocol();
    const page = await open();
    // The calls that need "shelf" are the shelf module's, those that need "panel" the automaton
    // panel's; every other one is the session's.
    const functions = await page.evaluate(async () => {
      const own = (prototype) =>
        Object.getOwnPropertyNames(prototype).filter((name) => name !== 'constructor' && typeof prototype[name] === 'function' && !['delete', 'clone', 'isAliasOf', 'isDeleted', 'deleteLater'].includes(name));
      const core = await (await import('./rgfa-core.js')).default();
      const shelf = await (await import('./rgfa-shelf.js')).default();
      const panel = await (await import('./rgfa-panel.js')).default();
      return { session: own(core.PageSession.prototype), shelf: own(shelf.ShelfCalls.prototype), panel: own(panel.PanelCalls.prototype) };
    });
    const kinds = (module) => Object.keys(calls).filter((kind) => (moduleOf(calls[kind]) ?? 'session') === module).sort();
    for (const module of ['session', 'shelf', 'panel']) assert.deepEqual([...functions[module]].sort(), kinds(module), module);
    await close(page);
  });

  test('the names the binding sends for the core\'s kinds are those the page expects', async () => {
    const { names } = await protocol();
    const page = await open();
    const sent = await page.evaluate(async () => (await (await import('./rgfa-core.js')).default()).names());
    assert.deepEqual(sent, JSON.parse(JSON.stringify(names)));
    await close(page);
  });
});

describe('texts shared with the window', () => {
  for (const language of ['ru', 'en']) {
    test(`the controls the window has too say what the core's table says (${language})`, async () => {
      const page = await open(url, language);
      // The automaton panel is loaded, and labelled, at its first opening.
      await page.click('#dfa');
      await page.waitForSelector('#dfaPanel[open]');
      const core = await page.evaluate(async (english) => {
        const module = await (await import('./rgfa-core.js')).default();
        module.setEnglish(english);
        return module.labels();
      }, language === 'en');
      const shown = {
        width: '#widthLabel', height: '#heightLabel', grid: '#grid', fit: '#fit', arrange: '#arrange',
        dfaTitle: '#dfaTitle', dfaTab: '#tabDfa', minimalTab: '#tabMinimal',
        stepsTab: '#tabSteps', stepsSubsets: '#stepsSubsets', stepsRounds: '#stepsRounds',
        stepsElimination: '#stepsElimination', stepsEnd: '#stepsEnd', stepsCopy: '#stepsCopy',
        stepsComplete: '#stepsCompleteLabel', step: '#stepsStep', back: '#stepsBack',
      };
      for (const [name, selector] of Object.entries(shown)) assert.equal(await page.$eval(selector, (e) => e.textContent), core[name], name);
      assert.equal(core.arrange, language === 'en' ? 'Arrange' : 'Упорядочить');
      await close(page);
    });
  }
});

describe('the server', () => {
  test('a file rebuilt to the same length is served new', async () => {
    const folder = mkdtempSync(join(scratch, 'served-'));
    writeFileSync(join(folder, 'sw.js'), 'const version = "aaaa";\n');
    const other = await serve(0, folder);
    const address = `http://127.0.0.1:${other.address().port}/sw.js`;
    const read = async () => (await fetch(address, { headers: { 'Accept-Encoding': 'gzip' } })).text();
    assert.equal(await read(), 'const version = "aaaa";\n');
    writeFileSync(join(folder, 'sw.js'), 'const version = "bbbb";\n');
    assert.equal(await read(), 'const version = "bbbb";\n');
    other.close();
  });

  test('a path with a broken escape is refused, and the server goes on', async () => {
    // Once the server threw on it and never answered.
    assert.equal((await fetch(`${url}%zz`, { signal: AbortSignal.timeout(10000) })).status, 400);
    assert.equal((await fetch(url)).status, 200);
  });
});
