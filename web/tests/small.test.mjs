// Small things a person meets on the page, in Debian's chromium: the notes' words, the names
// of the files saved, the status line after a language switch, and the page saying that it
// works without the network. Run by scripts/web.sh test, after its build.
import assert from 'node:assert/strict';
import { writeFileSync } from 'node:fs';
import { deflateRawSync } from 'node:zlib';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { choose, close, idle, keptDownloads, languages, open, rgfa, screens, setText, start } from './harness.mjs';

let run;
before(async () => {
  run = await start();
});
after(async () => {
  await run?.stop();
});

const shown = (page, selector) => page.$eval(selector, (e) => e.textContent);
const waitText = (page, selector, text) =>
  page.waitForFunction((s, t) => document.querySelector(s)?.textContent === t, { timeout: 10000 }, selector, text);

/** The notes rgfa-cli analyze gives for `text`, written as UTF-8 with its mark, in `language`. */
function cliNotes(text, language) {
  const file = join(run.scratch, 'notes.rg-fa');
  writeFileSync(file, Buffer.concat([Buffer.from([0xef, 0xbb, 0xbf]), Buffer.from(text.replace(/\n/g, '\r\n'), 'utf8')]));
  return rgfa(['analyze', file], language).split('Notes:\n')[1].split('\n\n')[0].split('\n');
}

describe('the notes', () => {
  const cases = [
    // The drawing's log says "[Error! Don't find 'C']"; the page says it in words.
    { name: 'the drawing stops at a state that is not there', text: 'S->aA|bC\nA->a', has: 'C' },
    // "→" is no character of Windows-1251: its byte is "?", the note names the arrow itself.
    { name: 'an arrow that Windows-1251 has not', text: 'S→aA|b', has: '→' },
    { name: 'a Cyrillic look-alike', text: 'S->aA|b\nА->a', has: 'А' },
    // The drawing stops at states whose names hold such characters; the notes name them typed.
    { name: 'a stop at a state whose name has the arrow', text: 'S→aA|b', has: 'S→aA|b' },
    { name: 'a stop at a Greek letter', text: 'S->aA\nA->b|aλ', has: 'λ' },
  ];
  for (const language of languages) {
    test(`say what rgfa-cli says, in words, with every character as it is typed (${language})`, async () => {
      const page = await open(run, { language });
      for (const c of cases) {
        await setText(page, '#editor', c.text);
        const notes = await page.$$eval('#notes li', (items) => items.map((i) => i.textContent));
        assert.deepEqual(notes, cliNotes(c.text, language), c.name);
        assert.ok(notes.every((note) => !note.startsWith('[')), `${c.name}: a log line among the notes`);
        assert.ok(notes.some((note) => note.includes(c.has)), `${c.name}: no note names “${c.has}”`);
        // No case types a "?": one in a note is a byte standing for a character typed.
        assert.ok(notes.every((note) => !note.includes('?')), `${c.name}: a note shows “?”`);
      }
      await close(page);
    });
  }
});

describe('a long link\'s notes', () => {
  // 60,000 lines that are no rules, in a link of some 300 characters.
  const lines = 60000;
  const texts = {
    ru: { title: `Заметки (${lines + 1})`, more: 'ещё заметок: 59801' },
    en: { title: `Notes (${lines + 1})`, more: '59801 more notes' },
  };
  for (const language of languages)
    for (const screen of screens)
      test(`are the first ones and how many more, in a box of their own under a heading that counts them (${language}, ${screen.name})`, async () => {
        const t = texts[language];
        const packed = deflateRawSync(Buffer.from('ab\n'.repeat(lines))).toString('base64url');
        const page = await open(run, { address: `${run.url}#g=${packed}`, language, screen });
        await idle(page);
        assert.equal(await shown(page, '#notesTitle'), t.title);
        assert.equal(await page.$eval('#notes li:last-child', (e) => e.textContent), t.more);
        const box = await page.$eval('#notes', (e) => ({ height: e.clientHeight, scrolled: e.scrollHeight, tab: e.tabIndex }));
        assert.ok(box.scrolled > box.height && box.height <= screen.viewport.height, `the notes take ${box.height} of ${box.scrolled} px`);
        assert.equal(box.tab, 0, 'the notes\' box cannot be scrolled from the keyboard');
        await close(page);
      });
});

describe('files saved', () => {
  const texts = {
    ru: { title: 'Имя грамматики', saved: (n) => `Грамматика сохранена в «${n}».`, exported: (n) => `Рисунок сохранён в «${n}».` },
    en: { title: 'The grammar\'s name', saved: (n) => `The grammar was saved as “${n}”.`, exported: (n) => `The picture was saved as “${n}”.` },
  };
  for (const language of languages)
    for (const screen of screens)
      test(`a typed grammar is named at its first save; its files are named after it and the view (${language}, ${screen.name})`, async () => {
        const t = texts[language];
        const page = await open(run, { language, screen });
        const take = await keptDownloads(page);
        const dialogOpen = () => page.$eval('#nameDialog', (e) => e.open).catch(() => false);
        // Declined: nothing is saved.
        await page.click('#save');
        await page.waitForSelector('#nameDialog[open]');
        assert.equal(await shown(page, '#nameTitle'), t.title);
        const box = await page.$eval('#nameDialog', (e) => e.getBoundingClientRect().toJSON());
        assert.ok(box.left >= 0 && box.right <= screen.viewport.width, `the dialog spans ${box.left} to ${box.right}`);
        await page.keyboard.press('Escape');
        await page.waitForFunction(() => !document.querySelector('#nameDialog').open);
        assert.deepEqual(await page.evaluate(() => Object.keys(window.kept)), []);
        // Named: the grammar, its TikZ document and its tikzpicture each a file of its own.
        await page.click('#save');
        await page.waitForSelector('#nameDialog[open]');
        await page.$eval('#nameField', (e) => (e.value = ''));
        await page.type('#nameField', 'лаба 3');
        await page.keyboard.press('Enter');
        const grammar = await take('лаба 3.rg-fa');
        assert.equal(grammar.toString('latin1'), (await page.$eval('#editor', (e) => e.value)).replace(/\n/g, '\r\n'));
        assert.equal(await shown(page, '#status'), t.saved('лаба 3.rg-fa'));
        await choose(page, 'export', 'tex');
        assert.match((await take('лаба 3.tex')).toString('utf8'), /^\\documentclass/m);
        await choose(page, 'export', 'tikz');
        const fragment = (await take('лаба 3-tikzpicture.tex')).toString('utf8');
        assert.match(fragment, /^\\begin\{tikzpicture\}/m);
        assert.doesNotMatch(fragment, /documentclass/);
        assert.equal(await shown(page, '#status'), t.exported('лаба 3-tikzpicture.tex'));
        assert.equal(await dialogOpen(), false, 'asked for the name again');
        // The shelf keeps the grammar under that name, not as a second file.
        await page.click('#shelfButton');
        await page.waitForFunction(() => document.querySelector('#shelfList li[data-name="лаба 3.rg-fa"]') !== null, { timeout: 10000 });
        assert.deepEqual(await page.$$eval('#shelfList li[data-name]', (items) => items.map((i) => i.dataset.name)), ['лаба 3.rg-fa']);
        await page.keyboard.press('Escape');
        await page.waitForFunction(() => !document.querySelector('#shelfPanel').open);
        // An example has its name.
        await choose(page, 'examples', 'ab-star');
        await choose(page, 'export', 'tikz');
        await take('ab-star-tikzpicture.tex');
        assert.equal(await dialogOpen(), false, 'asked for an example\'s name');
        await close(page);
      });
});

describe('the status line', () => {
  const cases = [
    {
      name: 'a key not typed',
      act: async (page) => {
        await page.click('#editor');
        await page.keyboard.type('7');
      },
      ru: 'символ «7» не входит в грамматику и не набран',
      en: 'the character “7” is not part of a grammar and was not typed',
    },
    {
      name: 'a grammar saved',
      act: async (page) => {
        await keptDownloads(page);
        await choose(page, 'examples', 'ab-star');
        await page.click('#save');
      },
      ru: 'Грамматика сохранена в «ab-star.rg-fa».',
      en: 'The grammar was saved as “ab-star.rg-fa”.',
    },
  ];
  for (const language of languages)
    test(`is worded again in the language switched to (${language})`, async () => {
      const other = language === 'ru' ? 'en' : 'ru';
      for (const c of cases) {
        const page = await open(run, { language });
        await c.act(page);
        await waitText(page, '#status', c[language]);
        await page.click('#language');
        await waitText(page, '#status', c[other]).catch(async () =>
          assert.fail(`${c.name}: the status line says “${await shown(page, '#status')}”`),
        );
        await close(page);
      }
    });
});

describe('without the network', () => {
  const texts = {
    ru: {
      stored: 'Страница сохранена в браузере и работает без сети.',
      offline: 'Нет сети: страница работает из копии, сохранённой в браузере.',
    },
    en: {
      stored: 'The page is stored in the browser and works without the network.',
      offline: 'No network: the page works from the copy stored in the browser.',
    },
  };
  for (const language of languages)
    for (const screen of screens)
      test(`the page says once that it is stored, and that it works offline while the network is gone (${language}, ${screen.name})`, async () => {
        const t = texts[language];
        const page = await open(run, { language, screen });
        await waitText(page, '#offlineNote', t.stored);
        assert.equal(await page.$eval('#offlineNote', (e) => e.getAttribute('role')), 'status');
        await page.setOfflineMode(true);
        await waitText(page, '#offlineNote', t.offline);
        await page.reload();
        await page.waitForSelector('body[data-ready]', { timeout: 20000 });
        await waitText(page, '#offlineNote', t.offline);
        const box = await page.$eval('#offlineNote', (e) => e.getBoundingClientRect().toJSON());
        assert.ok(box.height > 0 && box.bottom <= screen.viewport.height, `the note at ${box.top} to ${box.bottom}`);
        await page.setOfflineMode(false);
        await page.waitForFunction(() => document.querySelector('#offlineNote').hidden);
        await close(page);
      });
});

describe('the share link\'s places', () => {
  const states = (page) => page.$eval('#picture', (e) => e.dataset.states);
  // The picture's size as drawn, which the embed view shows zoomed to its frame.
  const size = (page) => page.evaluate(() => `${document.querySelector('#width').value}x${document.querySelector('#height').value}`);
  const link = (grammar, layout) =>
    `${run.url}#g=${deflateRawSync(Buffer.from(grammar)).toString('base64url')}${layout === undefined ? '' : `&l=${deflateRawSync(Buffer.from(layout)).toString('base64url')}`}`;
  for (const language of languages)
    for (const screen of screens)
      test(`an arranged and dragged picture opens the same from its link and its embed link (${language}, ${screen.name})`, async () => {
        const page = await open(run, { language, screen });
        await page.click('#arrange');
        await page.waitForFunction(() => !document.querySelector('#arrange').disabled && document.body.dataset.pending === '0', { timeout: 30000 });
        // B dragged 40 pixels to the right and 30 down.
        const at = Object.fromEntries((await states(page)).split(' ').map((s) => [s.split(':')[0], s.split(':')[1].split(',').map(Number)]));
        const box = await (await page.$('#picture')).boundingBox();
        await page.mouse.move(box.x + at.B[0], box.y + at.B[1]);
        await page.mouse.down();
        await page.mouse.move(box.x + at.B[0] + 40, box.y + at.B[1] + 30, { steps: 4 });
        await page.mouse.up();
        await idle(page);
        const [drawn, sized] = [await states(page), await size(page)];
        assert.ok(drawn.includes(`B:${at.B[0] + 40},${at.B[1] + 30}`), drawn);
        await page.click('#share');
        await page.waitForFunction(() => /^#g=.*&l=/.test(location.hash));
        const hash = await page.evaluate(() => location.hash);
        await close(page);
        for (const address of [`${run.url}${hash}`, `${run.url}#embed&${hash.slice(1)}`]) {
          const other = await open(run, { address, language, screen });
          await other.waitForFunction((s) => document.querySelector('#picture').dataset.states === s, { timeout: 10000 }, drawn).catch(async () =>
            assert.fail(`${address}: states ${await states(other)}, not ${drawn}`),
          );
          assert.equal(await size(other), sized, address);
          await close(other);
        }
      });

  for (const language of languages)
    test(`a drag after "Link" reaches the link in the address (${language})`, async () => {
      const page = await open(run, { language });
      await page.click('#share');
      await page.waitForFunction(() => /^#g=.*&l=/.test(location.hash));
      const first = await page.evaluate(() => location.hash);
      const at = Object.fromEntries((await states(page)).split(' ').map((s) => [s.split(':')[0], s.split(':')[1].split(',').map(Number)]));
      const box = await (await page.$('#picture')).boundingBox();
      await page.mouse.move(box.x + at.B[0], box.y + at.B[1]);
      await page.mouse.down();
      await page.mouse.move(box.x + at.B[0] + 30, box.y + at.B[1] + 40, { steps: 4 });
      await page.mouse.up();
      await idle(page);
      const drawn = await states(page);
      await page.waitForFunction((h) => /^#g=.*&l=/.test(location.hash) && location.hash !== h, { timeout: 10000 }, first);
      const hash = await page.evaluate(() => location.hash);
      await close(page);
      const other = await open(run, { address: `${run.url}${hash}`, language });
      await other.waitForFunction((s) => document.querySelector('#picture').dataset.states === s, { timeout: 10000 }, drawn).catch(async () =>
        assert.fail(`states ${await states(other)}, not ${drawn}`),
      );
      await close(other);
    });

  for (const language of languages)
    test(`a link without places draws as ever, and one whose places do not fit the grammar says so and draws as ever (${language})`, async () => {
      const plain = await open(run, { address: link('S->aS|b'), language });
      await idle(plain);
      const [drawn, sized] = [await states(plain), await size(plain)];
      assert.equal(await shown(plain, '#status'), '');
      await close(plain);
      const typed = await open(run, { language });
      await setText(typed, '#editor', 'S->aS|b');
      assert.equal(await states(typed), drawn, 'a link without places draws as the typed grammar');
      await close(typed);
      const stale = await open(run, { address: link('S->aS|b', 'RG-FA layout 1\nsize 500 400\nstates 1\nS 200 200\n'), language });
      await waitText(
        stale,
        '#status',
        language === 'en'
          ? 'The layout “Link” is not used: the grammar has changed, it has 2 states and the layout 1.'
          : 'Расположение «Ссылка» не использовано: грамматика изменилась, состояний в ней 2, а в расположении 1.',
      ).catch(async () => assert.fail(`the status line says “${await shown(stale, '#status')}”`));
      assert.equal(await states(stale), drawn);
      assert.equal(await size(stale), sized);
      await close(stale);
    });
});
