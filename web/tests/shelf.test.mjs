// The shelf "My grammars" in Debian's chromium, in both languages, at a laptop's size and a
// phone's: it survives a reload, a deleted grammar comes back by Undo, a JFLAP file goes onto it
// as rgfa-cli import writes it and goes out again as rgfa-cli render writes it, and a generated
// batch is the files rgfa-cli generate writes for the same settings, byte for byte, answer sheets
// included, with its Moodle quiz (whose pictures only are the browser's own).
import assert from 'node:assert/strict';
import { copyFileSync, mkdtempSync, readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { unzipSync } from 'fflate';
import { choose, close, idle, keptDownloads, languages, open, repo, rgfaRun, screens, setText, start } from './harness.mjs';

let run;
before(async () => {
  run = await start();
});
after(async () => {
  await run?.stop();
});

async function openShelf(page) {
  await page.click('#shelfButton');
  await page.waitForSelector('#shelfPanel[open] #shelfList li');
  await idle(page);
}

/** The states' places in the picture: { name: [x, y] }. */
async function placesOf(page) {
  const text = await page.$eval('#picture', (e) => e.dataset.states ?? '');
  return Object.fromEntries(text.split(' ').filter(Boolean).map((s) => [s.split(':')[0], s.split(':')[1].split(',').map(Number)]));
}

async function shelfNames(page) {
  return page.$$eval('#shelfList li[data-name]', (items) => items.map((i) => i.dataset.name));
}

/** The shelf downloaded as its .zip: { name: bytes }. */
async function shelfZip(page, take) {
  await page.click('#shelfZip');
  return unzipSync(new Uint8Array(await take('grammars.zip')));
}

const folder = () => mkdtempSync(join(run.scratch, 'cli-'));

/** ends-in-abb.jff reading 0 and 1 for a and b: symbols that the import renames. */
const binaryJflap = () =>
  readFileSync(join(repo, 'tests', 'data', 'jflap', 'ends-in-abb.jff'), 'utf8')
    .replace(/<read>a<\/read>/g, '<read>0</read>')
    .replace(/<read>b<\/read>/g, '<read>1</read>');

/** A quiz's text with the base64 of its pictures left out, and the pictures' bytes. */
function quizParts(xml) {
  const pictures = [];
  const text = xml.replace(/(<file name="[^"]*" path="\/" encoding="base64">)([^<]*)(<\/file>)/g, (_, open, data, end) => {
    pictures.push(Buffer.from(data, 'base64'));
    return open + end;
  });
  return { text, pictures };
}

for (const language of languages)
  for (const screen of screens)
    describe(`the shelf in ${language} at ${screen.name}`, () => {
      test('keeps the grammars through a reload, and Undo brings a deleted one back', async () => {
        const page = await open(run, { language, screen });
        await setText(page, '#editor', 'S->aS|b');
        await openShelf(page);
        await page.waitForFunction(() => document.querySelector('#shelfList li[data-name="grammar.rg-fa"]') !== null);
        await page.click('#shelfNew');
        await page.waitForFunction(() => document.querySelector('#editor').value === '');
        await setText(page, '#editor', 'A->aB\nB->b');
        // A moment for the shelf to keep it, then the tab is reloaded.
        await page.waitForFunction(async () => true);
        await new Promise((r) => setTimeout(r, 800));
        await page.reload();
        await page.waitForSelector('body[data-ready]', { timeout: 20000 });
        await idle(page);
        assert.equal(await page.$eval('#editor', (e) => e.value), 'A->aB\nB->b');
        await openShelf(page);
        assert.deepEqual(await shelfNames(page), ['grammar (2).rg-fa', 'grammar.rg-fa']);
        await page.click('#shelfList li[data-name="grammar.rg-fa"] button[data-action="remove"]');
        await page.waitForFunction(() => document.querySelector('#shelfList li[data-name="grammar.rg-fa"]') === null);
        await page.reload();
        await page.waitForSelector('body[data-ready]', { timeout: 20000 });
        await openShelf(page);
        assert.deepEqual(await shelfNames(page), ['grammar (2).rg-fa']);
        await page.click('#shelfUndo');
        await page.waitForFunction(() => document.querySelector('#shelfList li[data-name="grammar.rg-fa"]') !== null);
        const take = await keptDownloads(page);
        await page.click('#shelfList li[data-name="grammar.rg-fa"] button[data-action="download"]');
        assert.equal((await take('grammar.rg-fa')).toString('latin1'), 'S->aS|b');
        await close(page);
      });

      test('keeps a drag and the picture\'s size with the grammar, and gives them back when it is opened', async () => {
        const page = await open(run, { language, screen });
        const take = await keptDownloads(page);
        await setText(page, '#editor', 'S->aA|b\nA->bS|a');
        await page.$eval('#width', (e) => ((e.value = '400'), e.dispatchEvent(new Event('change'))));
        await page.waitForFunction(() => document.querySelector('#picture').style.width === '400px');
        await idle(page);
        const before = await placesOf(page);
        const box = await (await page.$('#picture')).boundingBox();
        await page.mouse.move(box.x + before.A[0], box.y + before.A[1]);
        await page.mouse.down();
        await page.mouse.move(box.x + before.A[0] + 50, box.y + before.A[1] + 60, { steps: 4 });
        await page.mouse.up();
        await idle(page);
        const dragged = await placesOf(page);
        assert.notDeepEqual(dragged.A, before.A);
        await new Promise((r) => setTimeout(r, 800));
        await openShelf(page);
        const zip = await shelfZip(page, take);
        const layout = Buffer.from(zip['grammar.rg-fa.layout'] ?? []).toString('latin1');
        assert.match(layout, /^RG-FA layout 1\r?\nsize 400 284\r?\n/);
        assert.ok(layout.includes(`A ${dragged.A[0]} ${dragged.A[1]}`), layout);
        // Another grammar in the editor, then this one again from the shelf.
        await page.click('#shelfNew');
        await page.waitForFunction(() => document.querySelector('#editor').value === '');
        await idle(page);
        await openShelf(page);
        await page.click('#shelfList li[data-name="grammar.rg-fa"] button[data-action="open"]');
        await page.waitForFunction(() => document.querySelector('#editor').value.startsWith('S->'));
        await idle(page);
        await page.waitForFunction(() => document.querySelector('#picture').style.width === '400px');
        assert.deepEqual(await placesOf(page), dragged);
        await close(page);
      });

      test('takes a JFLAP file as rgfa-cli import writes it, and a broken one with the import’s sentence', async () => {
        const page = await open(run, { language, screen });
        const take = await keptDownloads(page);
        const work = folder();
        copyFileSync(join(repo, 'tests', 'data', 'jflap', 'ends-in-abb.jff'), join(work, 'ends-in-abb.jff'));
        writeFileSync(join(work, 'broken.jff'), '<structure>\n<type>fa</type>\n<state id="0">\n</structure>\n');
        const cli = (args) => rgfaRun(args, language);
        process.chdir(work);
        assert.equal(cli(['import', 'ends-in-abb.jff', '-o', 'ends-in-abb.rg-fa']).status, 0);
        const refused = cli(['import', 'broken.jff']);
        await openShelf(page);
        const input = await page.$('#shelfFiles');
        await input.uploadFile(join(work, 'ends-in-abb.jff'));
        await page.waitForFunction(() => document.querySelector('#shelfList li[data-name="ends-in-abb.rg-fa"]') !== null);
        const zip = await shelfZip(page, take);
        assert.deepEqual(Buffer.from(zip['ends-in-abb.rg-fa']), readFileSync(join(work, 'ends-in-abb.rg-fa')));
        assert.deepEqual(Buffer.from(zip['ends-in-abb.rg-fa.layout']), readFileSync(join(work, 'ends-in-abb.rg-fa.layout')));
        // A grammar whose letters stand for other symbols: opened from the shelf, its .jff is
        // rgfa-cli render's of the imported file with its layout beside, symbols included.
        writeFileSync(join(work, 'binary.jff'), binaryJflap());
        const imported = cli(['import', 'binary.jff', '-o', 'binary.rg-fa']);
        assert.equal(imported.status, 0);
        assert.equal(cli(['render', 'binary.rg-fa', '-o', 'binary-cli.jff']).status, 0);
        await input.uploadFile(join(work, 'binary.jff'));
        await page.waitForFunction(() => document.querySelector('#shelfList li[data-name="binary.rg-fa"]') !== null);
        // The renaming is said as rgfa-cli import says it.
        const renaming = imported.stderr.replace(/^rgfa-cli: /, '').trim();
        assert.ok(renaming.includes('1 → a'), renaming);
        assert.ok((await page.$eval('#shelfStatus', (e) => e.textContent)).endsWith(renaming));
        await page.click('#shelfList li[data-name="binary.rg-fa"] button[data-action="open"]');
        await page.waitForFunction(() => !document.querySelector('#shelfPanel').open && document.querySelector('#editor').value.includes('->'));
        await idle(page);
        await choose(page, 'export', 'jff');
        assert.deepEqual(await take('binary.jff'), readFileSync(join(work, 'binary-cli.jff')), 'the .jff of the imported grammar is rgfa-cli render\'s');
        assert.ok(readFileSync(join(work, 'binary-cli.jff'), 'utf8').includes('<read>0</read>'), 'the file reads the symbols it was imported with');
        await openShelf(page);
        const before = await shelfNames(page);
        await input.uploadFile(join(work, 'broken.jff'));
        await page.waitForFunction((s) => document.querySelector('#shelfStatus').textContent === s, { timeout: 10000 }, refused.stderr.replace(/^rgfa-cli: /, '').trim());
        assert.deepEqual(await shelfNames(page), before, 'a refused file changes nothing on the shelf');
        await close(page);
      });

      test('the page\'s "Open…" imports a JFLAP file as the shelf does, with its places, and refuses a broken one', async () => {
        const page = await open(run, { language, screen });
        const take = await keptDownloads(page);
        const work = folder();
        process.chdir(work);
        writeFileSync(join(work, 'binary.jff'), binaryJflap());
        writeFileSync(join(work, 'broken.jff'), '<structure>\n<type>fa</type>\n<state id="0">\n</structure>\n');
        const imported = rgfaRun(['import', 'binary.jff', '-o', 'binary.rg-fa'], language);
        assert.equal(imported.status, 0);
        assert.equal(rgfaRun(['render', 'binary.rg-fa', '-o', 'binary-cli.jff'], language).status, 0);
        const refused = rgfaRun(['import', 'broken.jff'], language);
        const file = await page.$('#file');
        await file.uploadFile(join(work, 'binary.jff'));
        const grammar = readFileSync(join(work, 'binary.rg-fa'), 'latin1').replace(/\r\n/g, '\n');
        await page.waitForFunction((g) => document.querySelector('#editor').value === g, { timeout: 10000 }, grammar);
        await idle(page);
        await page.waitForFunction((s) => document.querySelector('#status').textContent === s, { timeout: 10000 }, imported.stderr.replace(/^rgfa-cli: /, '').trim());
        // The file's places, as the layout rgfa-cli import writes beside the grammar.
        const layout = readFileSync(join(work, 'binary.rg-fa.layout'), 'latin1');
        const places = await placesOf(page);
        for (const [, state, x, y] of layout.matchAll(/^(\S) (\d+) (\d+)$/gm)) assert.deepEqual(places[state], [Number(x), Number(y)], `${state}: ${layout}`);
        await choose(page, 'export', 'jff');
        assert.deepEqual(await take('binary.jff'), readFileSync(join(work, 'binary-cli.jff')));
        await openShelf(page);
        assert.ok((await shelfNames(page)).includes('binary.rg-fa'), 'it is on the shelf');
        await page.click('#shelfClose');
        await file.uploadFile(join(work, 'broken.jff'));
        await page.waitForFunction((s) => document.querySelector('#status').textContent === s, { timeout: 10000 }, refused.stderr.replace(/^rgfa-cli: /, '').trim());
        assert.equal(await page.$eval('#editor', (e) => e.value), grammar, 'a refused file leaves the editor as it was');
        await close(page);
      });

      test('refuses a choice of files as a whole, naming the file, and the shelf stays as it was', async () => {
        const page = await open(run, { language, screen });
        const work = folder();
        writeFileSync(join(work, 'good.rg-fa'), 'S->aS|b\r\n');
        writeFileSync(join(work, 'huge.rg-fa'), Buffer.alloc(2 * 1024 * 1024 + 1, 0x61));
        writeFileSync(join(work, 'utf8.rg-fa'), 'S->a\nПривет\n', 'utf8');
        writeFileSync(join(work, 'picture.png'), Buffer.from([137, 80, 78, 71]));
        writeFileSync(join(work, 'alone.rg-fa.layout'), 'RG-FA layout 1\n');
        await openShelf(page);
        const input = await page.$('#shelfFiles');
        const before = await shelfNames(page);
        for (const bad of ['huge.rg-fa', 'utf8.rg-fa', 'picture.png', 'alone.rg-fa.layout']) {
          await page.$eval('#shelfStatus', (e) => (e.textContent = ''));
          await input.uploadFile(join(work, 'good.rg-fa'), join(work, bad));
          await page.waitForFunction(() => document.querySelector('#shelfStatus').textContent !== '', { timeout: 10000 });
          const said = await page.$eval('#shelfStatus', (e) => e.textContent);
          assert.ok(said.includes(bad), `${bad}: ${said}`);
          assert.deepEqual(await shelfNames(page), before, `${bad}: nothing is put on the shelf`);
        }
        await input.uploadFile(join(work, 'good.rg-fa'));
        await page.waitForFunction(() => document.querySelector('#shelfList li[data-name="good.rg-fa"]') !== null);
        await close(page);
      });

      test('stops a long batch at "Stop", keeping the files written and saying how many', async () => {
        const page = await open(run, { language, screen });
        await page.click('#generateButton');
        await page.waitForSelector('#generatePanel[open]');
        await page.$eval('#generateName', (e) => (e.value = 'long'));
        await page.$eval('#generateCount', (e) => (e.value = '100'));
        await page.$eval('#generateAnswers', (e) => (e.checked = true));
        await page.click('#generateDone');
        await page.waitForFunction(() => document.querySelector('#generateProgress').value >= 2, { timeout: 20000 });
        assert.equal(await page.$eval('#generateDone', (e) => e.disabled), true, 'no second batch while one is written');
        await page.click('#generateCancel');
        await page.waitForFunction(() => !document.querySelector('#generateDone').disabled, { timeout: 20000 });
        const said = await page.$eval('#generateMessage', (e) => e.textContent);
        const [, written, count] = said.match(/(\d+)\D+(\d+)\.$/) ?? [];
        assert.equal(count, '100', said);
        assert.ok(Number(written) >= 2 && Number(written) < 100, said);
        assert.ok(await page.$eval('#generatePanel', (e) => e.open), 'the dialog stays open');
        await page.click('#generateCancel');
        await openShelf(page);
        const names = await shelfNames(page);
        assert.equal(names.filter((n) => /^long \(\d+\)\.rg-fa$/.test(n)).length, Number(written));
        assert.equal(names.filter((n) => /^long \(\d+\)\.answers\.txt$/.test(n)).length, Number(written));
        await close(page);
      });

      test('stops a batch at a file that appeared on the shelf meanwhile, with a sentence, keeping both', async () => {
        const page = await open(run, { language, screen });
        await page.click('#generateButton');
        await page.waitForSelector('#generatePanel[open]');
        await page.$eval('#generateName', (e) => (e.value = 'clash'));
        await page.$eval('#generateCount', (e) => (e.value = '100'));
        await page.click('#generateDone');
        await page.waitForFunction(() => document.querySelector('#generateProgress').value >= 1, { timeout: 20000 });
        // Another tab's file, written while this batch runs.
        await page.evaluate(
          () =>
            new Promise((done, fail) => {
              const request = indexedDB.open('rgfa-shelf');
              request.onerror = () => fail(request.error);
              request.onsuccess = () => {
                const tx = request.result.transaction('files', 'readwrite');
                tx.objectStore('files').put({ name: 'clash (100).rg-fa', kind: 'grammar', text: 'S->a\n', layout: null, width: 284, height: 284, changed: 0 });
                tx.oncomplete = () => done();
                tx.onerror = () => fail(tx.error);
              };
            }),
        );
        await page.waitForFunction(() => !document.querySelector('#generateDone').disabled, { timeout: 30000 });
        const said = await page.$eval('#generateMessage', (e) => e.textContent);
        assert.ok(said.includes('clash (100).rg-fa') && /\b99\b\D+\b100\.$/.test(said), said);
        await page.click('#generateCancel');
        await openShelf(page);
        const names = await shelfNames(page);
        assert.equal(names.filter((n) => /^clash \(\d+\)\.rg-fa$/.test(n)).length, 100);
        const kept = await page.evaluate(
          () =>
            new Promise((done) => {
              const request = indexedDB.open('rgfa-shelf');
              request.onsuccess = () => {
                const get = request.result.transaction('files').objectStore('files').get('clash (100).rg-fa');
                get.onsuccess = () => done(get.result.text);
              };
            }),
        );
        assert.equal(kept, 'S->a\n', 'the file that was there is not overwritten');
        await close(page);
      });

      test('writes a generated batch byte for byte as rgfa-cli generate does', async () => {
        const settings = [
          { seed: '42', form: 'right', clean: true, answers: true, moodle: true, count: 3, nonterminals: 3, terminals: 2 },
          { seed: '7', form: 'left', clean: false, answers: true, moodle: false, count: 2, nonterminals: 2, terminals: 3 },
        ];
        const page = await open(run, { language, screen });
        const take = await keptDownloads(page);
        for (const [k, s] of settings.entries()) {
          const name = `sheet${k}`;
          const work = folder();
          process.chdir(work);
          const args = ['generate', '--name', name, '--count', String(s.count), '--nonterminals', String(s.nonterminals), '--terminals', String(s.terminals), '--seed', s.seed, '--kind', s.form];
          if (s.clean) args.push('--clean');
          if (s.answers) args.push('--answers');
          if (s.moodle) args.push('--moodle', 'quiz.xml');
          assert.equal(rgfaRun(args, language).status, 0);
          await page.click('#generateButton');
          await page.waitForSelector('#generatePanel[open]');
          await page.$eval('#generateName', (e, v) => (e.value = v), name);
          for (const [id, v] of [['#generateCount', s.count], ['#generateNonterminals', s.nonterminals], ['#generateTerminals', s.terminals], ['#generateSeed', s.seed]])
            await page.$eval(id, (e, v) => (e.value = String(v)), v);
          await page.select('#generateForm', s.form);
          for (const [id, on] of [['#generateClean', s.clean], ['#generateAnswers', s.answers], ['#generateMoodle', s.moodle]])
            await page.$eval(id, (e, v) => (e.checked = v), on);
          await page.click('#generateDone');
          await page.waitForFunction(() => !document.querySelector('#generatePanel').open, { timeout: 20000 });
          await idle(page);
          await openShelf(page);
          const zip = await shelfZip(page, take);
          await page.click('#shelfClose');
          const written = readdirSync(join(work, 'files')).sort();
          assert.ok(written.length === s.count * 2);
          for (const file of written) assert.deepEqual(Buffer.from(zip[file] ?? []), readFileSync(join(work, 'files', file)), file);
          const quizName = `${name}.moodle.xml`;
          if (!s.moodle) {
            assert.equal(zip[quizName], undefined, 'no quiz unless asked for');
            continue;
          }
          // The quiz: rgfa-cli's bytes but for its pictures, which the browser's canvas paints.
          const quiz = Buffer.from(zip[quizName] ?? []).toString('utf8');
          const mine = quizParts(quiz);
          const theirs = quizParts(readFileSync(join(work, 'quiz.xml'), 'utf8'));
          assert.equal(mine.text, theirs.text);
          assert.equal(mine.pictures.length, s.count);
          for (const [k, png] of mine.pictures.entries()) {
            assert.deepEqual([...png.subarray(0, 8)], [137, 80, 78, 71, 13, 10, 26, 10], `picture ${k + 1} is a PNG`);
            assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [theirs.pictures[k].readUInt32BE(16), theirs.pictures[k].readUInt32BE(20)]);
          }
          // Read by an XML parser as Moodle reads it: one multiple-choice question a grammar, its
          // picture in its file area, right choices adding up to 100 per cent.
          const read = await page.evaluate((text) => {
            const doc = new DOMParser().parseFromString(text, 'application/xml');
            if (doc.querySelector('parsererror') !== null) return { error: doc.querySelector('parsererror').textContent };
            return {
              root: doc.documentElement.nodeName,
              questions: [...doc.querySelectorAll('quiz > question')].map((q) => ({
                type: q.getAttribute('type'),
                name: q.querySelector('name > text').textContent,
                picture: q.querySelector('questiontext > file[encoding="base64"]')?.getAttribute('name') ?? null,
                right: [...q.querySelectorAll('answer')].map((a) => Number(a.getAttribute('fraction'))).filter((f) => f > 0).reduce((a, b) => a + b, 0),
              })),
            };
          }, quiz);
          assert.equal(read.error, undefined);
          assert.equal(read.root, 'quiz');
          assert.deepEqual(read.questions.map((q) => [q.type, q.name, q.picture]), Array.from({ length: s.count }, (_, k) => ['multichoice', `${name} (${k + 1})`, `grammar${k + 1}.png`]));
          for (const q of read.questions) assert.ok(Math.abs(q.right - 100) < 0.01, `${q.name}: right choices add up to ${q.right}`);
        }
        // The same name again: refused with the core's sentence before anything is written.
        await page.click('#generateButton');
        await page.$eval('#generateName', (e) => (e.value = 'sheet0'));
        await page.$eval('#generateSeed', (e) => (e.value = ''));
        await page.click('#generateDone');
        await page.waitForFunction(() => document.querySelector('#generateMessage').textContent.includes('sheet0 (1).rg-fa'), { timeout: 10000 });
        await close(page);
      });
    });
