// The page under the inputs that once froze it, in Debian's chromium: for each, the longest
// task of the page's main thread (PerformanceObserver "longtask": those over 50 ms) and the
// peak memory of the tab's renderer processes (their resident set, sampled every 100 ms).
// A report, never a test.
//   node bench/web-stress.mjs [DIST]     DIST: the built page (web/dist unless given), so that
//                                        an older build can be measured the same way;
//                                        RGFA_STRESS=TEXT measures the inputs whose name holds it;
//                                        RGFA_STRESS_RUNS=N each N times, the median task reported
import { execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';
import { existsSync, mkdtempSync, readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { deflateRawSync } from 'node:zlib';
import { serve } from '../web/serve.mjs';

const require = createRequire(new URL('../web/package.json', import.meta.url));
const puppeteer = require('puppeteer-core');
const dist = resolve(process.argv[2] ?? fileURLToPath(new URL('../web/dist', import.meta.url)));
const server = await serve(0, dist);
const url = `http://127.0.0.1:${server.address().port}/`;
const chromium = (process.env.PATH ?? '').split(':').map((d) => join(d, 'chromium')).find((f) => existsSync(f));
const scratch = mkdtempSync(join(tmpdir(), 'rgfa-stress-'));

const link = (grammar, word = '') =>
  `${url}#g=${deflateRawSync(Buffer.from(grammar)).toString('base64url')}${word ? `&w=${word}` : ''}`;
const letters = 'abcdefghijklmnopqrstuvwxyz';
const capitals = 'ABCDEFGHIJKLMNOPQRSTUVWXYZ';
// Every letter to every nonterminal: 676 alternatives on each of 26 lines.
const everyMove = [...capitals].map((n) => `${n}->${[...letters].flatMap((a) => [...capitals].map((m) => a + m)).join('|')}`).join('\n');
// A valid grammar of 2 MiB: long terminal words between 26 nonterminals.
const valid = (() => {
  const lines = [];
  let size = 0;
  for (let i = 0; size < 2 * 1024 * 1024 - 200; i++) {
    const line = `${capitals[i % 26]}->${letters.repeat(3).slice(i % 26, (i % 26) + 40)}${capitals[(i * 7 + 3) % 26]}`;
    lines.push(line);
    size += line.length + 1;
  }
  return lines.join('\n');
})();
// The n-th letter from the end is an a: a deterministic automaton of 2^n states.
const fromTheEnd = `S->aS|bS|aA\nA->aB|bB\nB->aC|bC\nC->aD|bD\nD->aE|bE\nE->aF|bF\nF->aG|bG\nG->aH|bH\nH->a|b`;
const noRules = (lines) => 'x\n'.repeat(lines);
writeFileSync(join(scratch, 'lines.txt'), noRules(750000));

const inputs = [
  { name: 'link of 60,000 lines that are no rules', address: link(noRules(60000)) },
  { name: 'link of 2 MB of lines that are no rules', address: link(noRules(1000000)) },
  { name: 'a 1.5 MB .txt of such lines, opened', file: join(scratch, 'lines.txt') },
  { name: 'a word of 30,000 letters in &w=', address: link('S->aS|b', 'a'.repeat(30000)) },
  { name: '26 nonterminals, every letter to every one', address: link(everyMove) },
  { name: 'a 2 MiB valid grammar', address: link(valid) },
  { name: 'five keys typed into it, 0.4 s apart', address: link(valid), keys: 'abcde' },
  { name: 'the automaton panel of a 513-row table', address: link(fromTheEnd), panel: true },
  { name: 'its minimal tab, and the automaton again', address: link(fromTheEnd), panel: true, tabs: ['#tabMinimal', '#tabDfa'] },
  { name: 'its Steps view at the end of the subset construction', address: link(fromTheEnd), panel: true, tabs: ['#tabSteps', '#stepsEnd'] },
].filter((input) => input.name.includes(process.env.RGFA_STRESS ?? ''));

const parentOf = (pid) => Number(readFileSync(`/proc/${pid}/status`, 'utf8').match(/PPid:\s+(\d+)/)[1]);

/** The resident memory of the renderer processes that descend from the browser `browserPid`, in MiB. */
function rendererMemory(browserPid) {
  let total = 0;
  for (const pid of readdirSync('/proc').filter((p) => /^\d+$/.test(p)).map(Number)) {
    try {
      if (!readFileSync(`/proc/${pid}/cmdline`, 'utf8').includes('--type=renderer')) continue;
      let up = parentOf(pid);
      while (up > 1 && up !== browserPid) up = parentOf(up);
      if (up !== browserPid) continue;
      total += Number(readFileSync(`/proc/${pid}/status`, 'utf8').match(/VmRSS:\s+(\d+)/)?.[1] ?? 0) / 1024;
    } catch {
      // a process that ended meanwhile
    }
  }
  return total;
}

async function measure(input) {
  const browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    args: [...(process.getuid?.() === 0 ? ['--no-sandbox'] : [])],
  });
  const pid = browser.process().pid;
  let peak = 0;
  const sampler = setInterval(() => (peak = Math.max(peak, rendererMemory(pid))), 100);
  const page = await browser.newPage();
  await page.setViewport({ width: 1366, height: 768 });
  await page.evaluateOnNewDocument(() => {
    window.longest = 0;
    new PerformanceObserver((list) => {
      for (const e of list.getEntries()) window.longest = Math.max(window.longest, e.duration);
    }).observe({ type: 'longtask', buffered: true });
  });
  let outcome = 'ok';
  const started = performance.now();
  try {
    await page.goto(input.address ?? url, { timeout: 60000 });
    await page.waitForSelector('body[data-ready]', { timeout: 60000 });
    if (input.file) {
      await (await page.$('#file')).uploadFile(input.file);
      await page.waitForFunction(() => document.querySelector('#editor').value.length > 1000000, { timeout: 60000 });
    }
    if (input.keys) {
      await page.waitForFunction(() => document.body.dataset.pending === '0', { timeout: 60000 });
      await page.focus('#editor');
      for (const key of input.keys) {
        await page.keyboard.type(key);
        await new Promise((r) => setTimeout(r, 400));
      }
    }
    if (input.panel) {
      // The panel's own tasks: what the page's start took is not counted.
      await page.waitForFunction(() => document.body.dataset.pending === '0', { timeout: 60000 });
      await page.evaluate(() => (window.longest = 0));
      await page.click('#dfa');
      await page.waitForFunction(() => document.querySelectorAll('#dfaTable tr').length > 1, { timeout: 60000 });
      for (const control of input.tabs ?? []) {
        await new Promise((r) => setTimeout(r, 500));
        await page.click(control);
        await page.waitForFunction(() => document.body.dataset.pending === '0', { timeout: 60000 });
      }
    }
    await page.waitForFunction(() => document.body.dataset.pending === '0', { timeout: 60000 });
    await new Promise((r) => setTimeout(r, 1000));
  } catch (e) {
    outcome = String(e.message).split('\n')[0];
  }
  const seconds = (performance.now() - started) / 1000;
  let longest = null;
  try {
    longest = await page.evaluate(() => window.longest);
  } catch {
    // the tab crashed
  }
  clearInterval(sampler);
  await browser.close();
  return { longest, peak, seconds, outcome };
}

// On a machine others share, one run can meet a busy moment: each input is measured RUNS times
// (RGFA_STRESS_RUNS, 1 unless given), and the median task and the highest peak are reported.
const runs = Math.max(1, Number(process.env.RGFA_STRESS_RUNS ?? 1));
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
console.log(`page: ${dist}`);
for (const input of inputs) {
  const all = [];
  for (let i = 0; i < runs; i++) all.push(await measure(input));
  const longest = all.some((r) => r.longest === null) ? null : median(all.map((r) => r.longest));
  const task = longest === null ? 'n/a' : longest === 0 ? '<50 ms' : `${Math.round(longest)} ms`;
  const each = runs > 1 ? ` (each: ${all.map((r) => (r.longest ? Math.round(r.longest) : '<50')).join(', ')})` : '';
  const failed = all.find((r) => r.outcome !== 'ok');
  console.log(
    `${input.name}: longest task ${task}${each}, peak ${Math.round(Math.max(...all.map((r) => r.peak)))} MiB, ${median(all.map((r) => r.seconds)).toFixed(1)} s${failed ? ` (${failed.outcome})` : ''}`,
  );
}
server.close();
