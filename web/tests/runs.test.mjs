// The page's runs, words table, expressions, Fix, zoom, scaled exports and embed view, in
// Debian's chromium, in both languages at a laptop's and a phone's size, against rgfa-cli.
import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import { readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, describe, test } from 'node:test';
import { deflateRawSync, gzipSync } from 'node:zlib';
import { choose, close, countColour, exampleDir, idle, keptDownloads, languages, open, rgfa, rgfaRun, screens, setText, start } from './harness.mjs';

let run;
before(async () => {
  run = await start();
});
after(async () => {
  await run?.stop();
});

const decoder = new TextDecoder('windows-1251');
const example = (name) => decoder.decode(readFileSync(join(exampleDir, `${name}.rg-fa`)));
/** Every language at every size. */
const everyWay = languages.flatMap((language) => screens.map((screen) => ({ language, screen })));
const named = ({ language, screen }) => `${language}, ${screen.name}`;

/** A link to a grammar and a word, as the page's "Link" makes it. */
function link(grammar, word, extra = '') {
  const g = deflateRawSync(Buffer.from(grammar, 'utf8')).toString('base64url');
  return `#${extra}g=${g}${word ? `&w=${encodeURIComponent(word)}` : ''}`;
}

/** The colour the window marks stepped states and moves in. */
const StepInk = [0, 70, 210];

describe('stepping a word', () => {
  for (const way of everyWay) {
    test(`the run line after each Step and Back is rgfa-cli run's (${named(way)})`, async () => {
      const page = await open(run, way);
      for (const [name, word] of [['ab-star', 'abab'], ['default', 'aab'], ['ends-in-b', 'ba'], ['left-linear', 'ab']]) {
        const file = join(exampleDir, `${name}.rg-fa`);
        const expected = JSON.parse(rgfa(['run', file, word, '--json'], way.language));
        const verdict = rgfa(['run', file, word], way.language).trim().split('\n').at(-1);
        await setText(page, '#editor', example(name));
        await setText(page, '#word', word);
        const seen = [];
        for (let press = 1; press <= word.length + 1; press++) {
          await page.click('#step');
          await idle(page);
          seen.push(await page.$eval('#runLine', (e) => ({ ...e.dataset, text: e.textContent, hidden: e.hidden })));
        }
        // Each press reads a letter; the press past the end changes nothing.
        for (let k = 0; k < word.length; k++) {
          assert.equal(seen[k].hidden, false);
          assert.equal(Number(seen[k].position), k + 1, `${name} ${word} press ${k + 1}`);
          assert.equal(seen[k].states, expected.steps[k + 1].states.join(','), `${name} ${word} press ${k + 1}`);
        }
        const last = seen.at(-1);
        assert.ok(last.text.endsWith(verdict), `${last.text} ends with ${verdict}`);
        assert.equal(last.outcome, expected.accepted ? 'accepted' : last.outcome === 'noMove' ? 'noMove' : 'notFinal');
        assert.ok((await countColour(page, '#picture', StepInk)) > 0, 'the stepped states are marked');
        // Back takes a letter back; Restart goes to the start.
        await page.click('#back');
        await idle(page);
        assert.equal(await page.$eval('#runLine', (e) => e.dataset.states), expected.steps[word.length - 1].states.join(','));
        await page.click('#restart');
        await idle(page);
        assert.equal(await page.$eval('#runLine', (e) => e.dataset.position), '0');
        assert.equal(await page.$eval('#runLine', (e) => e.dataset.states), expected.steps[0].states.join(','));
      }
      // F10 steps and Shift+F10 takes back; editing the word ends the stepping, the picture
      // drawn as before.
      await page.focus('#word');
      await page.keyboard.press('F10');
      await idle(page);
      await page.keyboard.press('F10');
      await idle(page);
      assert.equal(await page.$eval('#runLine', (e) => e.dataset.position), '2');
      await page.keyboard.down('Shift');
      await page.keyboard.press('F10');
      await page.keyboard.up('Shift');
      await idle(page);
      assert.equal(await page.$eval('#runLine', (e) => e.dataset.position), '1');
      // Another language words the run again; the stepping goes on.
      const before = await page.$eval('#runLine', (e) => e.textContent);
      await page.click('#language');
      await idle(page);
      assert.deepEqual(await page.$eval('#runLine', (e) => [e.hidden, e.dataset.position]), [false, '1']);
      assert.notEqual(await page.$eval('#runLine', (e) => e.textContent), before);
      await page.click('#language');
      await idle(page);
      assert.equal(await page.$eval('#runLine', (e) => e.textContent), before);
      await page.type('#word', 'a');
      await idle(page);
      assert.equal(await page.$eval('#runLine', (e) => e.hidden), true);
      assert.equal(await page.$eval('#verdict', (e) => e.hidden), false);
      assert.equal(await countColour(page, '#picture', StepInk), 0, 'no marks once the stepping ended');
      await close(page);
    });
  }

  test('the automaton panel steps its own word on the DFA and the minimal DFA', async () => {
    for (const way of [everyWay[0], everyWay[3]]) {
      const page = await open(run, way);
      const file = join(exampleDir, 'ab-star.rg-fa');
      await setText(page, '#editor', example('ab-star'));
      await page.click('#dfa');
      await page.waitForSelector('#dfaPanel[open]');
      await idle(page);
      for (const [tab, minimal] of [['#tabDfa', false], ['#tabMinimal', true]]) {
        await page.click(tab);
        const dfa = JSON.parse(rgfa(['dfa', file, '--json', ...(minimal ? ['--minimal'] : [])]));
        await setText(page, '#dfaWord', 'aba');
        let state = dfa.start;
        for (const letter of 'aba') {
          await page.click('#dfaStep');
          await idle(page);
          state = dfa.transitions.find((t) => t.from === state && t.symbol === letter)?.to;
          assert.equal(await page.$eval('#dfaRunLine', (e) => e.dataset.states), state, `${tab} after ${letter}`);
        }
        assert.ok((await countColour(page, '#dfaPicture', StepInk)) > 0, 'the state reached is marked');
        await page.click('#dfaBack');
        await idle(page);
        assert.equal(await page.$eval('#dfaRunLine', (e) => e.dataset.position), '2');
        // A word that is no letters is refused with the DFA window's sentence.
        await setText(page, '#dfaWord', 'aB');
        await page.click('#dfaStep');
        await idle(page);
        assert.equal(
          await page.$eval('#dfaRunLine', (e) => e.textContent),
          way.language === 'ru' ? 'В слове есть символ, который не буква a–z.' : 'The word holds a character that is no letter a–z.',
        );
      }
      await close(page);
    }
  });
});

/** A list of 50 words with expectations, some of them wrong, in the form of a list file. */
function fiftyWords() {
  const lines = [];
  const letters = 'ab';
  for (let n = 0; lines.length < 50; n++) {
    let word = '';
    for (let k = n; k > 0; k = Math.floor((k - 1) / 2)) word = letters[(k - 1) % 2] + word;
    const expected = n % 7 === 3 ? 'no' : n % 3 === 0 ? 'yes' : n % 5 === 1 ? '' : 'no';
    lines.push(`${word === '' ? '#' : word}${expected ? `\t${expected}` : ''}`);
  }
  return `${lines.join('\n')}\n`;
}

describe("the automaton panel's pictures", () => {
  /** The panel's states as the page drew them: name -> [x, y, half its side]. */
  const panelStates = (page) =>
    page.$eval('#dfaPicture', (e) => Object.fromEntries(e.dataset.states.split(' ').map((s) => [s.slice(0, s.lastIndexOf(':')), s.slice(s.lastIndexOf(':') + 1).split(',').map(Number)])));
  const arranged = async (page) => {
    await page.waitForFunction(() => document.querySelector('#dfaPicture').dataset.arranged === 'true', { timeout: 60000 });
    await idle(page);
  };
  // Sets of states name the DFA's states: on the grid their circles and labels sat on one another.
  const grammar = 'S->aS|bS|aA|bB\nA->aB|b\nB->aA|a';

  for (const way of everyWay) {
    test(`are arranged, each state grown to its name, and a state dragged stays (${named(way)})`, async () => {
      const page = await open(run, way);
      await setText(page, '#editor', grammar);
      await page.click('#dfa');
      await page.waitForSelector('#dfaPanel[open]');
      for (const tab of ['#tabMinimal', '#tabDfa']) {
        await page.click(tab);
        await arranged(page);
        const states = await panelStates(page);
        const width = await page.$eval('#dfaPicture', (e) => parseFloat(e.style.width));
        const height = await page.$eval('#dfaPicture', (e) => parseFloat(e.style.height));
        const list = Object.entries(states);
        assert.equal(list.length, 7, tab);
        for (const [name, [x, y, half]] of list) {
          assert.ok(x - half >= 0 && y - half >= 0 && x + half <= width && y + half <= height, `${name} inside the picture`);
          // Off the grid (slots 80 apart from 35): the arrangement placed it.
          if (name !== list[0][0]) assert.ok((x - 35) % 80 !== 0 || (y - 35) % 80 !== 0, `${name} is not on a grid slot`);
        }
        for (const [i, [a, [ax, ay, ah]]] of list.entries())
          for (const [b, [bx, by, bh]] of list.slice(i + 1)) assert.ok(Math.max(Math.abs(ax - bx), Math.abs(ay - by)) >= ah + bh, `${a} and ${b} overlap`);
      }
      const states = await panelStates(page);
      // A state is as large as its name: the DFA window's sizes, which the core gives.
      assert.equal(states['{S}'][2], 15);
      assert.ok(states['{A,B,S,#}'][2] > states['{A,S}'][2] && states['{A,S}'][2] > 15);
      // A drag by mouse, or by a finger on a phone, where the picture is shown narrowed.
      await page.$eval('#dfaPicture', (e) => e.scrollIntoView());
      const box = await (await page.$('#dfaPicture')).boundingBox();
      const scale = box.width / (await page.$eval('#dfaPicture', (e) => parseFloat(e.style.width)));
      const [x, y] = states['{A,S}'];
      const [toX, toY] = [x + 40, y + 30];
      const screen = (px, py) => [box.x + px * scale, box.y + py * scale];
      if (way.screen.viewport.hasTouch) {
        await page.touchscreen.touchStart(...screen(x, y));
        await page.touchscreen.touchMove(...screen(toX, toY));
        await page.touchscreen.touchEnd();
      } else {
        await page.mouse.move(...screen(x, y));
        await page.mouse.down();
        await page.mouse.move(...screen(toX, toY), { steps: 4 });
        await page.mouse.up();
      }
      await idle(page);
      const moved = (await panelStates(page))['{A,S}'];
      assert.ok(Math.abs(moved[0] - toX) <= 2 && Math.abs(moved[1] - toY) <= 2, `{A,S} at ${moved}, not near ${toX},${toY}`);
      // It stays there in another view and back, and the other states stay where they were.
      await page.click('#tabMinimal');
      await idle(page);
      await page.click('#tabDfa');
      await idle(page);
      const after = await panelStates(page);
      assert.deepEqual(after['{A,S}'], moved);
      assert.deepEqual(after['{S}'], states['{S}']);
      await close(page);
    });
  }
});

describe('the words table', () => {
  for (const way of everyWay) {
    test(`a 50-word list's answers are rgfa-cli check --words's, and it is saved as it was read (${named(way)})`, async () => {
      const list = fiftyWords();
      const listFile = join(run.scratch, 'fifty.txt');
      writeFileSync(listFile, list);
      const grammarFile = join(exampleDir, 'ab-star.rg-fa');
      const checked = rgfaRun(['check', grammarFile, '--words', listFile], way.language).stdout.trim().split('\n');
      const page = await open(run, way);
      await setText(page, '#editor', example('ab-star'));
      await page.click('#words');
      await page.waitForSelector('#wordsPanel');
      const input = await page.$('#wordsFile');
      await input.uploadFile(listFile);
      await page.waitForFunction(() => document.querySelector('#wordsPanel').dataset.checked === '50' && document.querySelector('#wordsPanel').dataset.busy === 'false');
      await page.waitForFunction(() => document.querySelector('#wordsPanel').dataset.rows === '50');
      const rows = await page.$$eval('#wordsTable tbody tr', (trs) => trs.map((tr) => [...tr.cells].map((c) => c.textContent)));
      assert.equal(rows.length, 50);
      const pass = way.language === 'ru' ? { pass: 'верно', fail: 'неверно' } : { pass: 'pass', fail: 'fail' };
      let passed = 0;
      let failed = 0;
      rows.forEach((row, k) => {
        const cli = checked[k].split('\t');
        assert.equal(row[0], cli[0], `row ${k}`);
        const expected = list.split('\n')[k].split('\t')[1];
        const yes = way.language === 'ru' ? { yes: 'да', no: 'нет' } : { yes: 'yes', no: 'no' };
        assert.equal(row[1], expected ? yes[expected] : '', `row ${k}: the answer expected`);
        assert.equal(row[3], cli[2], `row ${k}: the derivation or the reason`);
        const mark = cli.length > 3 ? pass[cli[3]] : '';
        assert.equal(row[4], mark, `row ${k}: ${checked[k]}`);
        if (cli[3] === 'pass') passed++;
        if (cli[3] === 'fail') failed++;
      });
      const summary = await page.$eval('#wordsSummary', (e) => e.textContent);
      assert.equal(summary, way.language === 'ru' ? `Слов: 50; верно: ${passed}, неверно: ${failed}` : `Words: 50; pass: ${passed}, fail: ${failed}`);
      // Saved, the list is the file's bytes again, as the window writes them.
      const take = await keptDownloads(page);
      await page.click('#wordsSave');
      assert.deepEqual(await take('grammar-words.txt'), Buffer.from(list));
      // The grammar changes: the list is checked again, as rgfa-cli checks it.
      const other = join(run.scratch, 'other.rg-fa');
      writeFileSync(other, 'S->aS|bS|#\r\n');
      const again = rgfaRun(['check', other, '--words', listFile], way.language).stdout.trim().split('\n');
      const count = (mark) => again.filter((row) => row.endsWith(`\t${mark}`)).length;
      await setText(page, '#editor', 'S->aS|bS|#');
      await page.waitForFunction(
        (s) => document.querySelector('#wordsSummary').textContent === s,
        { timeout: 10000 },
        way.language === 'ru' ? `Слов: 50; верно: ${count('pass')}, неверно: ${count('fail')}` : `Words: 50; pass: ${count('pass')}, fail: ${count('fail')}`,
      );
      // A click on a row puts its word into the word field, whose verdict follows.
      await idle(page);
      await page.waitForFunction(() => document.querySelector('#wordsPanel').dataset.rows === '50');
      await page.click('#wordsTable tbody tr:nth-child(4) td');
      await idle(page);
      assert.equal(await page.$eval('#word', (e) => e.value), rows[3][0] === '#' ? '#' : rows[3][0]);
      await close(page);
    });
  }

  test('a pasted list names its faulty line; a file past 4 MiB is refused by name', async () => {
    for (const way of [everyWay[0], everyWay[3]]) {
      const page = await open(run, way);
      await page.click('#words');
      await page.waitForSelector('#wordsPanel');
      await setText(page, '#wordsPaste', 'ab\tyes\nba\tmaybe\n');
      await page.click('#wordsAdd');
      await page.waitForFunction(() => document.querySelector('#wordsPanel').dataset.total === '1');
      assert.equal(
        await page.$eval('#wordsStatus', (e) => e.textContent),
        way.language === 'ru'
          ? 'Строка 2 списка — не слово с необязательными табуляцией и yes или no: «ba\tmaybe»; такие строки пропущены.'
          : 'Line 2 of the list is not a word with an optional tab and yes or no: “ba\tmaybe”; such lines were left out.',
      );
      const big = join(run.scratch, 'big-list.txt');
      writeFileSync(big, Buffer.alloc(4 * 1024 * 1024 + 1, 'a'));
      await (await page.$('#wordsFile')).uploadFile(big);
      await page.waitForFunction(() => document.querySelector('#wordsStatus').textContent.includes('big-list.txt'));
      assert.equal(await page.$eval('#wordsPanel', (e) => e.dataset.total), '1', 'nothing of the big file is in the list');
      await close(page);
    }
  });

  // How long the main thread's tasks are while such a list is checked depends on the machine:
  // that is a benchmark's figure, not this test's.
  test('100,000 words are checked in pieces with progress, and can be stopped', async () => {
    const page = await open(run, everyWay[1]);
    const file = join(run.scratch, 'many.txt');
    writeFileSync(file, Array.from({ length: 100000 }, (_, k) => `${'ab'.repeat(k % 17)}${k % 2 ? 'a' : ''}\t${k % 3 ? 'yes' : 'no'}`).join('\n'));
    await page.click('#words');
    await page.waitForSelector('#wordsPanel');
    await (await page.$('#wordsFile')).uploadFile(file);
    await page.waitForFunction(() => Number(document.querySelector('#wordsPanel').dataset.checked) > 0, { timeout: 20000 });
    assert.equal(await page.$eval('.wordsProgress', (e) => e.hidden), false, 'the progress is shown');
    await page.waitForFunction(() => document.querySelector('#wordsPanel').dataset.checked === '100000', { timeout: 60000 });
    await idle(page);
    // A new grammar starts the check again; Stop ends it where it is.
    await setText(page, '#editor', 'S->aS|bS|a');
    await page.waitForFunction(() => Number(document.querySelector('#wordsPanel').dataset.checked) < 100000);
    await page.click('#wordsCancel');
    await idle(page);
    const checked = Number(await page.$eval('#wordsPanel', (e) => e.dataset.checked));
    await new Promise((r) => setTimeout(r, 300));
    assert.equal(Number(await page.$eval('#wordsPanel', (e) => e.dataset.checked)), checked, 'nothing is checked after Stop');
    assert.ok(checked < 100000);
    await close(page);
  });
});

describe('from an expression', () => {
  for (const way of [everyWay[0], everyWay[3]]) {
    test(`an expression's grammar is rgfa-cli grammar's, one undo step; a syntax error names its column (${named(way)})`, async () => {
      const page = await open(run, way);
      const before = await page.$eval('#editor', (e) => e.value);
      await page.click('#dfa');
      await page.waitForSelector('#dfaPanel[open]');
      await idle(page);
      // The editor's key filter does not apply: "(", "*" and "|" are typed.
      await page.click('#fromExpression');
      await page.keyboard.type('(a|b)*abb');
      assert.equal(await page.$eval('#fromExpression', (e) => e.value), '(a|b)*abb');
      await page.keyboard.press('Enter');
      await idle(page);
      assert.equal(await page.$eval('#editor', (e) => e.value), rgfa(['grammar', '(a|b)*abb']));
      await page.focus('#editor');
      await page.keyboard.down('Control');
      await page.keyboard.press('z');
      await page.keyboard.up('Control');
      assert.equal(await page.$eval('#editor', (e) => e.value), before, 'one Ctrl+Z brings the text back');
      await page.click('#dfa');
      await page.waitForSelector('#dfaPanel[open]');
      await idle(page);
      await setText(page, '#fromExpression', 'a|(b');
      await page.click('#insertExpression');
      await idle(page);
      const refused = rgfaRun(['grammar', 'a|(b'], way.language).stderr.trim().replace(/^rgfa-cli: /, '');
      assert.equal(await page.$eval('#expressionProblem', (e) => (e.hidden ? '' : e.textContent)), refused);
      assert.match(refused, /3/);
      await close(page);
    });
  }
});

describe('Fix', () => {
  for (const way of [everyWay[1], everyWay[2]]) {
    test(`is shown for a line it mends and rewrites the lines as one undo step (${named(way)})`, async () => {
      const page = await open(run, way);
      assert.equal(await page.$eval('#fix', (e) => e.hidden), true);
      const text = 'S -> aA|ε\nA→b\nМоя грамматика';
      await setText(page, '#editor', text);
      await page.waitForFunction(() => !document.querySelector('#fix').hidden);
      await page.click('#fix');
      await idle(page);
      assert.equal(await page.$eval('#editor', (e) => e.value), 'S->aA|#\nA->b\nМоя грамматика');
      await page.waitForFunction(() => document.querySelector('#fix').hidden);
      await page.focus('#editor');
      await page.keyboard.down('Control');
      await page.keyboard.press('z');
      await page.keyboard.up('Control');
      assert.equal(await page.$eval('#editor', (e) => e.value), text);
      await close(page);
    });
  }
});

describe('zoom', () => {
  for (const way of [everyWay[0], everyWay[3]]) {
    test(`zooms the view from 25 % to 400 %, crisp, the picture's size and places unchanged (${named(way)})`, async () => {
      const page = await open(run, way);
      const states = await page.$eval('#picture', (e) => e.dataset.states);
      const ratio = way.screen.viewport.deviceScaleFactor ?? 1;
      for (let k = 0; k < 12; k++) await page.click('#zoomIn');
      assert.equal(await page.$eval('#picture', (e) => e.dataset.zoom), '4');
      // Painted again at the zoom: as many device pixels as it is shown on, not enlarged.
      const at4 = await page.$eval('#picture', (e) => [e.width, e.style.width, e.dataset.states]);
      assert.deepEqual(at4, [Math.round(284 * Math.min(4 * ratio, Math.sqrt(16777216 / (284 * 284)))), `${284 * 4}px`, states]);
      await page.screenshot({ path: join(run.scratch, `zoom-${way.language}.png`) });
      for (let k = 0; k < 20; k++) await page.click('#zoomOut');
      assert.equal(await page.$eval('#picture', (e) => e.dataset.zoom), '0.25');
      // Ctrl and the wheel.
      await page.hover('#picture');
      await page.keyboard.down('Control');
      await page.mouse.wheel({ deltaY: -100 });
      await page.keyboard.up('Control');
      assert.equal(await page.$eval('#picture', (e) => e.dataset.zoom), '0.33');
      await page.click('#zoomFit');
      const fitted = await page.$eval('#picture', (e) => [Number(e.dataset.zoom), e.getBoundingClientRect().width]);
      assert.ok(fitted[1] <= way.screen.viewport.width, 'fitted to the screen');
      assert.deepEqual(
        [await page.$eval('#width', (e) => e.value), await page.$eval('#height', (e) => e.value), await page.$eval('#picture', (e) => e.dataset.states)],
        ['284', '284', states],
      );
      await close(page);
    });
  }

  test('two fingers pinch the picture larger', async () => {
    const page = await open(run, everyWay[1]);
    const box = await page.$eval('#picture', (e) => {
      e.scrollIntoView({ block: 'center' });
      const r = e.getBoundingClientRect();
      return { x: r.x + r.width / 2, y: r.y + r.height / 2 };
    });
    const cdp = await page.createCDPSession();
    const touch = (type, spread) =>
      cdp.send('Input.dispatchTouchEvent', {
        type,
        touchPoints: type === 'touchEnd' ? [] : [{ x: box.x - spread, y: box.y, id: 1 }, { x: box.x + spread, y: box.y, id: 2 }],
      });
    await touch('touchStart', 20);
    for (const spread of [30, 40, 60, 80]) await touch('touchMove', spread);
    await touch('touchEnd', 0);
    assert.ok(Number(await page.$eval('#picture', (e) => e.dataset.zoom)) > 2);
    await close(page);
  });
});

describe('exports at a scale', () => {
  test('PNG and SVG at scale 2 to 4 are the sizes and the SVG the elements of rgfa-cli render --scale', async () => {
    const page = await open(run);
    const take = await keptDownloads(page);
    const file = join(exampleDir, 'default.rg-fa');
    // The example's own name, which a typed grammar would be asked for at its first export.
    await choose(page, 'examples', 'default');
    await page.click('#grid');
    await idle(page);
    for (const scale of ['2', '4']) {
      await page.select('#exportScale', scale);
      await choose(page, 'export', 'png');
      const png = await take('default.png');
      assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [284 * Number(scale), 284 * Number(scale)]);
      const cliPng = join(run.scratch, `scaled-${scale}.png`);
      rgfa(['render', file, '-o', cliPng, '--scale', scale]);
      const theirs = readFileSync(cliPng);
      assert.deepEqual([theirs.readUInt32BE(16), theirs.readUInt32BE(20)], [png.readUInt32BE(16), png.readUInt32BE(20)]);
      await choose(page, 'export', 'svg');
      const svg = (await take('default.svg')).toString('utf8');
      const cliSvg = join(run.scratch, `scaled-${scale}.svg`);
      rgfa(['render', file, '-o', cliSvg, '--scale', scale]);
      const root = (text) => text.match(/<svg[^>]*>/)[0].replace(/\s+/g, ' ');
      assert.equal(root(svg), root(readFileSync(cliSvg, 'utf8')));
      const tags = (text) => [...text.matchAll(/<(\w+)/g)].map((m) => m[1]);
      assert.deepEqual(tags(svg), tags(readFileSync(cliSvg, 'utf8')));
    }
    await close(page);
  });
});

describe('the embed view', () => {
  test('an iframe of another site shows the picture, the word and its stepping only, fitted to the frame, and nothing is sent', async () => {
    const address = `${run.url}${link(example('ab-star'), 'ab', 'embed&')}`;
    // A course page on another origin frames the page.
    const course = createServer((request, response) => {
      response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
      response.end(`<!doctype html><title>course</title><iframe id="frame" src="${address}" width="360" height="300"></iframe>`);
    });
    await new Promise((done) => course.listen(0, '127.0.0.1', done));
    for (const way of [everyWay[0], everyWay[3]]) {
      const context = await run.browser.createBrowserContext();
      const page = await context.newPage();
      await page.evaluateOnNewDocument((l) => {
        if (location.protocol.startsWith('http')) localStorage.setItem('rgfa-language', l);
      }, way.language);
      await page.setViewport(way.screen.viewport);
      const requests = [];
      page.on('request', (r) => requests.push(r.url()));
      await page.goto(`http://127.0.0.1:${course.address().port}/`);
      const frame = await (await page.waitForSelector('#frame')).contentFrame();
      await frame.waitForSelector('body[data-ready]', { timeout: 20000 });
      await frame.waitForFunction(() => document.querySelector('#picture').dataset.zoom !== '1');
      const shown = await frame.evaluate(() =>
        Object.fromEntries(
          ['header', '#editor', '#notes', '#picture', '#word', '#step', '#back', '#restart'].map((s) => [s, document.querySelector(s).getClientRects().length > 0]),
        ),
      );
      assert.deepEqual(shown, { header: false, '#editor': false, '#notes': false, '#picture': true, '#word': true, '#step': true, '#back': true, '#restart': true });
      const width = await frame.$eval('#picture', (e) => e.getBoundingClientRect().right);
      assert.ok(width <= 360, `the picture fits the frame: ${width}`);
      await frame.click('#step');
      await frame.waitForFunction(() => !document.querySelector('#runLine').hidden);
      assert.equal(await frame.$eval('#runLine', (e) => e.dataset.states), 'A');
      await page.screenshot({ path: join(run.scratch, `embed-${way.language}.png`) });
      const origins = new Set(requests.map((u) => new URL(u).origin));
      assert.deepEqual([...origins].sort(), [new URL(run.url).origin, `http://127.0.0.1:${course.address().port}`].sort());
      await context.close();
    }
    course.close();
  });
});

test('an embed link opened in a tab asks nothing about the draft and leaves it as it was', async () => {
  const page = await open(run);
  await setText(page, '#editor', 'S->aS|b');
  // The draft is kept a moment after the change.
  await new Promise((r) => setTimeout(r, 800));
  const dialogs = [];
  page.on('dialog', async (d) => {
    dialogs.push(d.message());
    await d.dismiss();
  });
  // A new tab's document, not a new fragment of this one.
  await page.goto('about:blank');
  await page.goto(`${run.url}${link(example('ab-star'), 'ab', 'embed&')}`);
  await page.waitForSelector('body[data-ready]', { timeout: 20000 });
  assert.equal(await page.$eval('#editor', (e) => e.value), example('ab-star').replace(/\r\n/g, '\n'));
  await setText(page, '#word', 'abab');
  await new Promise((r) => setTimeout(r, 800));
  await page.goto('about:blank');
  await page.goto(run.url);
  await page.waitForSelector('body[data-ready]', { timeout: 20000 });
  assert.deepEqual(dialogs, []);
  assert.equal(await page.$eval('#editor', (e) => e.value), 'S->aS|b', 'the draft is as it was');
  await close(page);
});

describe('controls a tool or a person can find', () => {
  const expected = {
    en: {
      step: 'Step', back: 'Back', restart: 'Restart', words: 'Words', wordsOpen: 'Open list', wordsSave: 'Save list',
      fromExpression: 'From expression', fix: 'Fix', zoomIn: 'Zoom in', zoomOut: 'Zoom out', zoomFit: 'Fit to screen',
      dfaStep: 'Step', dfaBack: 'Back', dfaRestart: 'Restart', shelfButton: 'My grammars', generateButton: 'Generate', lastColumn: 'Result',
    },
    // The window's words.
    ru: {
      step: 'Шаг', back: 'Назад', restart: 'Сначала', words: 'Слова', wordsOpen: 'Загрузить слова', wordsSave: 'Сохранить слова',
      fromExpression: 'Из выражения', fix: 'Исправить', zoomIn: 'Крупнее', zoomOut: 'Мельче', zoomFit: 'Во всё окно',
      dfaStep: 'Шаг', dfaBack: 'Назад', dfaRestart: 'Сначала', shelfButton: 'Мои грамматики', generateButton: 'Сгенерировать', lastColumn: 'Итог',
    },
  };
  for (const language of languages) {
    test(`each has its accessible name (${language})`, async () => {
      const page = await open(run, { language });
      await page.click('#words');
      await page.waitForSelector('#wordsPanel');
      await page.click('#dfa');
      await page.waitForSelector('#dfaPanel[open]');
      await idle(page);
      const names = await page.evaluate(() => {
        const name = (e) => e.getAttribute('aria-label') ?? (e.labels?.[0]?.textContent || e.textContent).trim();
        return Object.fromEntries(
          ['step', 'back', 'restart', 'words', 'wordsOpen', 'wordsSave', 'fromExpression', 'fix', 'zoomIn', 'zoomOut', 'zoomFit', 'dfaStep', 'dfaBack', 'dfaRestart', 'shelfButton', 'generateButton'].map((id) => [id, name(document.getElementById(id))]),
        );
      });
      names.lastColumn = await page.$$eval('#wordsTable th', (ths) => ths.at(-1).textContent);
      assert.deepEqual(names, expected[language]);
      await close(page);
    });
  }
});

describe('what comes before the first picture', () => {
  test('is at most 200 KB gzipped, and the words table is loaded only when it is opened', () => {
    const dist = join(dirname(fileURLToPath(import.meta.url)), '..', 'dist');
    const read = (name) => readFileSync(join(dist, name));
    // The page's own files, the modules main.js and the worker import before they run, and the core.
    const loaded = new Set(['index.html', 'style.css', 'runs.css', 'icon.svg', 'manifest.webmanifest', 'rgfa-core.js', 'rgfa-core.wasm']);
    const follow = (name) => {
      if (loaded.has(name) && name.endsWith('.js') && name !== 'rgfa-core.js') return;
      loaded.add(name);
      for (const m of read(name).toString('utf8').matchAll(/(?:from|import)\s*"\.\/([\w-]+\.js)"/g)) follow(m[1]);
    };
    follow('main.js');
    follow('worker.js');
    const bytes = [...loaded].reduce((sum, name) => sum + gzipSync(read(name), { level: 9 }).length, 0);
    assert.ok(bytes <= 200 * 1024, `${bytes} bytes gzipped before the first picture`);
    const table = [...loaded].filter((name) => name.endsWith('.js') && read(name).includes('wordsPanel'));
    assert.deepEqual(table, [], 'the words table is not loaded before it is opened');
  });

  test('comes in few round trips: the page preloads what main.js imports, and the worker imports nothing before it runs', () => {
    const dist = join(dirname(fileURLToPath(import.meta.url)), '..', 'dist');
    const read = (name) => readFileSync(join(dist, name), 'utf8');
    const statics = (name) => [...read(name).matchAll(/(?:from|import)\s*"\.\/([\w-]+\.js)"/g)].map((m) => m[1]);
    const preloaded = [...read('index.html').matchAll(/<link rel="modulepreload" href="([\w-]+\.js)">/g)].map((m) => m[1]);
    const before = new Set();
    const gather = (name) => statics(name).forEach((m) => before.has(m) || (before.add(m), gather(m)));
    gather('main.js');
    assert.ok(before.size > 0, 'main.js imports its shared chunks');
    assert.deepEqual(preloaded.sort(), ['main.js', ...before].sort());
    assert.deepEqual(statics('worker.js'), []);
  });

  /**
   * Opens the page through a server of the test's own in front of the page's: `before(name)` may
   * hold a request back or answer it itself (a [status, type, body]); the page's server answers
   * the others, with `wasmType` as the WebAssembly's type. Resolves to the page, with `done()`.
   */
  async function openInFront(before, wasmType = 'application/wasm') {
    const front = createServer(async (request, response) => {
      const name = request.url.slice(1);
      const own = await before(name);
      if (own) return void response.writeHead(own[0], { 'Content-Type': own[1] }).end(own[2]);
      const answer = await fetch(new URL(name, run.url));
      const body = Buffer.from(await answer.arrayBuffer());
      const type = name.endsWith('.wasm') ? wasmType : (answer.headers.get('content-type') ?? 'text/plain');
      response.writeHead(answer.status, { 'Content-Type': type, 'Cache-Control': 'no-cache' }).end(body);
    });
    await new Promise((done) => front.listen(0, '127.0.0.1', done));
    const context = await run.browser.createBrowserContext();
    const page = await context.newPage();
    page.errors = [];
    page.on('pageerror', (e) => page.errors.push(e.message));
    await page.evaluateOnNewDocument(() => {
      if (location.protocol.startsWith('http')) localStorage.setItem('rgfa-language', 'ru');
    });
    page.done = async () => {
      await context.close();
      front.close();
    };
    await page.goto(`http://127.0.0.1:${front.address().port}/`);
    return page;
  }

  // The core's loader and its WebAssembly, each held back until the other is asked for: a
  // worker that asks for the WebAssembly only after its loader has come would never draw.
  for (const wasmType of ['application/wasm', 'application/octet-stream']) {
    test(`the worker asks for the core's WebAssembly together with its loader, and draws with it served as ${wasmType}`, async () => {
      const held = ['rgfa-core.js', 'rgfa-core.wasm'];
      const asked = new Set();
      let bothAsked = () => {};
      const both = new Promise((resolve) => (bothAsked = resolve));
      const page = await openInFront(async (name) => {
        if (!held.includes(name)) return null;
        asked.add(name);
        if (asked.size === held.length) bothAsked();
        await both;
        return null;
      }, wasmType);
      try {
        await page.waitForSelector('body[data-ready]', { timeout: 20000 });
        assert.match(await page.$eval('#picture', (c) => c.dataset.states), /^A:/);
        assert.deepEqual(page.errors, []);
      } finally {
        await page.done();
      }
    });
  }

  test("a core's WebAssembly the server does not have is named in the sentence that says the core did not load", async () => {
    const page = await openInFront(async (name) => (name === 'rgfa-core.wasm' ? [404, 'text/plain', 'not found\n'] : null));
    try {
      await page.waitForFunction(() => document.querySelector('#status').textContent.includes('rgfa-core.wasm'), { timeout: 20000 });
      assert.match(await page.$eval('#status', (e) => e.textContent), /^Ядро не загрузилось: .*rgfa-core\.wasm: HTTP 404/);
      assert.equal(await page.evaluate(() => document.body.dataset.ready), undefined);
      assert.deepEqual(page.errors, []);
    } finally {
      await page.done();
    }
  });
});
