// The page's figures, measured in Debian's chromium: a cold open until the default grammar is
// drawn, a keystroke until its picture (default grammar, 30 rules), the bytes transferred
// (gzip) before the first picture with Graphviz not counted, and the axe-core violations.
// Run by bench/web-figures.sh, which builds the page first and adds Lighthouse.
//   node bench/web-figures.mjs          (RGFA_FIGURES_LIST=1 lists every body sent, with its
//                                        size and the time it went)
import { createRequire } from 'node:module';
import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve } from '../web/serve.mjs';

const require = createRequire(new URL('../web/package.json', import.meta.url));
const puppeteer = require('puppeteer-core');
// The page's own server, with the bytes of every body it sends counted (gzip, as sent).
const server = await serve(0, fileURLToPath(new URL('../web/dist', import.meta.url)));
let sent = 0;
server.prependListener('request', (request, response) => {
  const end = response.end;
  response.end = function (body, ...rest) {
    if (body) sent += body.length;
    if (process.env.RGFA_FIGURES_LIST && body) console.error(request.url, body.length, Math.round(performance.now()));
    return end.call(this, body, ...rest);
  };
});
const url = `http://127.0.0.1:${server.address().port}/`;
const chromium = (process.env.PATH ?? '').split(':').map((d) => join(d, 'chromium')).find((f) => existsSync(f));
const browser = await puppeteer.launch({
  executablePath: chromium,
  headless: true,
  args: [...(process.getuid?.() === 0 ? ['--no-sandbox'] : [])],
});

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

/** A page in a fresh profile: no cache, no service worker. */
async function freshPage() {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 1100, height: 800 });
  return page;
}

// Cold opens: from the navigation's start until the first picture is painted, and the bytes
// the server sent until then (the worker's core included; Graphviz comes at the first Arrange).
const opens = [];
const bytes = [];
for (let i = 0; i < 7; i++) {
  const page = await freshPage();
  sent = 0;
  await page.goto(url);
  await page.waitForFunction(() => performance.getEntriesByName('rgfa-picture').length > 0, { timeout: 30000 });
  bytes.push(sent);
  opens.push(await page.evaluate(() => performance.getEntriesByName('rgfa-picture')[0].startTime));
  await page.browserContext().close();
}
const transferred = median(bytes);

// Keystrokes: a character put into the editor, as typing does, until the picture of the new
// text is painted: the worker's analysis and drawing, the message both ways and the painting.
async function keystrokes(grammar) {
  const page = await freshPage();
  await page.goto(url);
  await page.waitForSelector('body[data-ready]');
  await page.$eval('#editor', (e, g) => ((e.value = g), e.dispatchEvent(new Event('input'))), grammar);
  await page.waitForFunction(() => document.body.dataset.pending === '0');
  const times = [];
  for (let i = 0; i < 40; i++) {
    times.push(
      await page.evaluate(
        (k) =>
          new Promise((done) => {
            const editor = document.querySelector('#editor');
            const before = performance.getEntriesByName('rgfa-picture').length;
            const observer = new PerformanceObserver(() => {
              const marks = performance.getEntriesByName('rgfa-picture');
              if (marks.length > before) {
                observer.disconnect();
                // Until the picture is painted on the canvas; the screen shows it at the next frame.
                done(marks[marks.length - 1].startTime - t0);
              }
            });
            observer.observe({ type: 'mark', buffered: false });
            const t0 = performance.now();
            // A letter typed at the end and taken back, in turns: the text changes every time.
            editor.value = k % 2 === 0 ? `${editor.value}a` : editor.value.slice(0, -1);
            editor.dispatchEvent(new InputEvent('input', { inputType: 'insertText', data: 'a' }));
          }),
        i,
      ),
    );
  }
  await page.browserContext().close();
  return median(times);
}
const letters = 'ABCDEFGHIJKLMNOPQRSTUVWXYZ';
const thirtyRules = Array.from({ length: 30 }, (_, i) => `${letters[i % 26]}->${'abc'[i % 3]}${letters[(i + 1) % 26]}|${'abc'[(i + 1) % 3]}`).join('\n');
const defaultKey = await keystrokes(readFileSync(new URL('../examples/files/default.rg-fa', import.meta.url), 'latin1').replace(/\r\n/g, '\n'));
const thirtyKey = await keystrokes(thirtyRules);

// axe-core: serious and critical violations, in Russian, in English and with the panel open.
const axe = readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
let serious = 0;
for (const view of [{ language: 'ru' }, { language: 'en' }, { language: 'ru', panel: true }]) {
  const page = await freshPage();
  await page.evaluateOnNewDocument((l) => localStorage.setItem('rgfa-language', l), view.language);
  await page.goto(url);
  await page.waitForSelector('body[data-ready]');
  if (view.panel) {
    await page.click('#dfa');
    await page.waitForSelector('#dfaPanel[open]');
  }
  await page.evaluate(axe);
  const found = await page.evaluate(async () => (await window.axe.run()).violations.filter((v) => v.impact === 'serious' || v.impact === 'critical').length);
  serious += found;
  await page.browserContext().close();
}
await browser.close();
server.close();

console.log(`cold open until the default grammar is drawn: ${median(opens).toFixed(0)} ms (median of ${opens.length})`);
console.log(`keystroke to picture, default grammar: ${defaultKey.toFixed(1)} ms; 30 rules: ${thirtyKey.toFixed(1)} ms (median of 40)`);
console.log(`transferred before the first picture (gzip): ${(transferred / 1024).toFixed(0)} KiB`);
console.log(`axe-core serious or critical violations: ${serious}`);
