// What the page's browser tests share: the page served from web/dist, Debian's chromium
// headless, a fresh page in a language at a size (a phone's with touch), and rgfa-cli to
// compare with. RGFA_CLI names rgfa-cli (build/src/cli/rgfa-cli of the repository unless given).
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';
import { serve } from '../serve.mjs';

const here = dirname(fileURLToPath(import.meta.url));
export const repo = resolve(here, '..', '..');
export const cli = process.env.RGFA_CLI ?? join(repo, 'build', 'src', 'cli', 'rgfa-cli');
export const exampleDir = join(repo, 'examples', 'files');
// Debian's chromium as the PATH finds it; its sandbox refuses to start as root only.
export const chromium =
  process.env.RGFA_CHROMIUM ??
  (process.env.PATH ?? '')
    .split(':')
    .map((folder) => join(folder, 'chromium'))
    .find((file) => existsSync(file));

/** The two sizes the page is tried at: a laptop's screen, and a phone's with touch. */
export const screens = [
  { name: '1366x768', viewport: { width: 1366, height: 768 } },
  { name: '390x844 touch', viewport: { width: 390, height: 844, hasTouch: true, isMobile: true, deviceScaleFactor: 2 } },
];
export const languages = ['ru', 'en'];

/** Starts the server and the browser; `stop()` ends both. */
export async function start() {
  assert.ok(chromium, 'chromium is not on the PATH (Debian package chromium)');
  const server = await serve(0, join(here, '..', 'dist'));
  const browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    args: [...(process.getuid?.() === 0 ? ['--no-sandbox'] : []), '--lang=ru-RU'],
  });
  const scratch = mkdtempSync(join(tmpdir(), 'rgfa-page-'));
  return {
    server,
    browser,
    scratch,
    url: `http://127.0.0.1:${server.address().port}/`,
    async stop() {
      await browser.close();
      server.close();
      rmSync(scratch, { recursive: true, force: true });
    },
  };
}

/** A fresh page at `address`, drawn, in `language`, on `screen`. */
export async function open(run, { address = run.url, language = 'ru', screen = screens[0] } = {}) {
  const context = await run.browser.createBrowserContext();
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  // Run on every document, the blank one a phone's viewport opens too, which has no storage.
  await page.evaluateOnNewDocument((l) => {
    if (location.protocol.startsWith('http')) localStorage.setItem('rgfa-language', l);
  }, language);
  await page.setViewport(screen.viewport);
  await page.goto(address);
  await page.waitForSelector('body[data-ready]', { timeout: 20000 });
  page.errors = errors;
  page.context_ = context;
  return page;
}

export async function close(page) {
  assert.deepEqual(page.errors, [], 'the page threw');
  await page.context_.close();
}

/** Waits until the page waits for no answer of the core. */
export function idle(page) {
  return page.waitForFunction(() => document.body.dataset.pending === '0', { timeout: 20000 });
}

/** Puts a text into a field as a paste does, past the editor's key filter, and tells the page. */
export async function setText(page, selector, text) {
  await page.$eval(
    selector,
    (e, t) => {
      e.value = t;
      e.dispatchEvent(new Event('input', { bubbles: true }));
    },
    text,
  );
  await idle(page);
}

/** rgfa-cli's standard output for `args`, in `language`. */
export function rgfa(args, language = 'ru') {
  return execFileSync(cli, args, { encoding: 'utf8', env: { ...process.env, ...cliLanguage(language) } });
}

/** rgfa-cli's standard output, standard error and exit status for `args`, in `language`. */
export function rgfaRun(args, language = 'ru') {
  const r = spawnSync(cli, args, { encoding: 'utf8', env: { ...process.env, ...cliLanguage(language) } });
  return { stdout: r.stdout, stderr: r.stderr, status: r.status };
}

function cliLanguage(language) {
  return language === 'en' ? { LANGUAGE: 'en_US:en', LANG: 'en_US.UTF-8', LC_ALL: '' } : { LANGUAGE: 'ru', LANG: 'C.UTF-8', LC_ALL: '' };
}

/**
 * Keeps what the page hands to the browser as downloads, by name, instead of saving them:
 * chromium stops a page's automatic downloads after a few, and the comparisons make dozens.
 * Returns a function that waits for file `name` and takes its bytes.
 */
export async function keptDownloads(page) {
  await page.evaluate(() => {
    window.kept = {};
    HTMLAnchorElement.prototype.click = function () {
      const name = this.download;
      fetch(this.href)
        .then((r) => r.arrayBuffer())
        .then((b) => {
          window.kept[name] = [...new Uint8Array(b)];
        });
    };
  });
  return async (name) => {
    await page.waitForFunction((n) => n in window.kept, { timeout: 30000 }, name);
    const bytes = await page.evaluate((n) => {
      const b = window.kept[n];
      delete window.kept[n];
      return b;
    }, name);
    return Buffer.from(bytes);
  };
}

/** Counts the pixels of one colour on a canvas. */
export function countColour(page, selector, [r, g, b]) {
  return page.$eval(
    selector,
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

/** Takes a choice of the page's menu `menu` (examples, export) as a click does. */
export async function choose(page, menu, value) {
  await page.click(`#${menu}`);
  await page.waitForSelector(`#${menu}Menu:popover-open`);
  await page.click(`#${menu}Menu button[data-value="${value}"]`);
}
