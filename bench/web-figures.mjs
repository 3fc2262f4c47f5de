// The page's figures, measured in Debian's chromium: a cold open until the default grammar is
// drawn (on the loopback address, and with a phone's slower processor and network), a key
// typed until its picture is painted (default grammar, 30 rules), the bytes transferred (gzip)
// before the first picture with Graphviz not counted, and the axe-core violations.
// Run by bench/web-figures.sh, which builds the page first and adds Lighthouse.
//   node bench/web-figures.mjs [DIST]   DIST: the built page (web/dist unless given), so that an
//                                        older build can be measured the same way
//     RGFA_FIGURES_LIST=1 lists every body sent, with its size and the time it went
import { createRequire } from 'node:module';
import { existsSync, readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve } from '../web/serve.mjs';

const require = createRequire(new URL('../web/package.json', import.meta.url));
const puppeteer = require('puppeteer-core');
// The page's own server, with the bytes of every body it sends counted (gzip, as sent).
const dist = resolve(process.argv[2] ?? fileURLToPath(new URL('../web/dist', import.meta.url)));
const server = await serve(0, dist);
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

const percentile = (values, p) => [...values].sort((a, b) => a - b)[Math.min(values.length - 1, Math.floor(values.length * p))];

// Cold opens: from the navigation's start until the first picture is painted, and the bytes
// the server sent until then (the worker's core included; Graphviz comes at the first Arrange).
// Also as on a phone: its processor four times slower, on a fast and on a slow 4G network (the
// slow one is Lighthouse's: 150 ms a round trip, 1.6 Mbit/s).
const conditions = [
  { name: 'loopback', cpu: 1, network: null },
  { name: 'processor ×4, 4G (40 ms, 10 Mbit/s)', cpu: 4, network: { latency: 40, downloadThroughput: 10e6 / 8, uploadThroughput: 5e6 / 8 } },
  { name: 'processor ×4, slow 4G (150 ms, 1.6 Mbit/s)', cpu: 4, network: { latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8 } },
];
const opens = new Map(conditions.map((c) => [c.name, []]));
const bytes = [];
for (let i = 0; i < 7; i++) {
  for (const condition of conditions) {
    const page = await freshPage();
    const session = await page.createCDPSession();
    await session.send('Emulation.setCPUThrottlingRate', { rate: condition.cpu });
    if (condition.network) {
      await session.send('Network.enable');
      await session.send('Network.emulateNetworkConditions', { offline: false, ...condition.network });
    }
    sent = 0;
    await page.goto(url);
    await page.waitForFunction(() => performance.getEntriesByName('rgfa-picture').length > 0, { timeout: 60000 });
    if (condition.network === null) bytes.push(sent);
    opens.get(condition.name).push(await page.evaluate(() => performance.getEntriesByName('rgfa-picture')[0].startTime));
    await page.browserContext().close();
  }
}
const transferred = median(bytes);

// Keystrokes: a key pressed in the editor (a letter at the end, then Backspace, in turns, so
// that the text changes every time), from the key's event until the picture of the new text is
// painted: the page's key filter, the worker's analysis and drawing, the message both ways and
// the painting. The screen shows it at the next frame.
async function keystrokes(grammar) {
  const page = await freshPage();
  await page.goto(url);
  await page.waitForSelector('body[data-ready]');
  await page.$eval('#editor', (e, g) => ((e.value = g), e.dispatchEvent(new Event('input'))), grammar);
  await page.waitForFunction(() => document.body.dataset.pending === '0');
  await page.$eval('#editor', (e) => (e.focus(), e.setSelectionRange(e.value.length, e.value.length)));
  const times = [];
  for (let i = 0; i < 60; i++) {
    // Listening first, in the page; then the key.
    await page.evaluate(() => {
      window.painted = new Promise((done) => {
        const editor = document.querySelector('#editor');
        let pressed = null;
        editor.addEventListener('keydown', (event) => (pressed = event.timeStamp), { once: true });
        const before = performance.getEntriesByName('rgfa-picture').length;
        const observer = new PerformanceObserver(() => {
          const marks = performance.getEntriesByName('rgfa-picture');
          if (pressed !== null && marks.length > before) {
            observer.disconnect();
            done(marks[marks.length - 1].startTime - pressed);
          }
        });
        observer.observe({ type: 'mark', buffered: false });
      });
    });
    await page.keyboard.press(i % 2 === 0 ? 'a' : 'Backspace');
    times.push(await page.evaluate(() => window.painted));
  }
  await page.browserContext().close();
  return { median: median(times), p90: percentile(times, 0.9) };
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

for (const condition of conditions)
  console.log(`cold open until the default grammar is drawn, ${condition.name}: ${median(opens.get(condition.name)).toFixed(0)} ms (median of 7)`);
for (const [name, figure] of [['default grammar', defaultKey], ['30 rules', thirtyKey]])
  console.log(`key to picture, ${name}: median ${figure.median.toFixed(1)} ms, 90th percentile ${figure.p90.toFixed(1)} ms (of 60)`);
console.log(`transferred before the first picture (gzip): ${(transferred / 1024).toFixed(1)} KiB`);
console.log(`axe-core serious or critical violations: ${serious}`);
