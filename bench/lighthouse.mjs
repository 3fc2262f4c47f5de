// Lighthouse on the page, in Debian's chromium: desktop at 1366×768 and a phone at 390×844
// (touch, Lighthouse's mobile throttling), the page in Russian and in English, every category
// this Lighthouse has. Prints each view's scores and every audit that is below full.
// Run by bench/lighthouse.sh, which builds the page and installs Lighthouse (bench/web).
//   node bench/lighthouse.mjs URL [desktop|mobile] [ru|en]
//     RGFA_LIGHTHOUSE_JSON=DIR keeps each full report in DIR
import { createRequire } from 'node:module';
import { existsSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

const require = createRequire(new URL('./web/package.json', import.meta.url));
const { default: lighthouse, desktopConfig } = await import(require.resolve('lighthouse'));
const chromeLauncher = require('chrome-launcher');

const [url, onlyForm, onlyLanguage] = process.argv.slice(2);
if (!url) {
  console.error('usage: node bench/lighthouse.mjs URL [desktop|mobile] [ru|en]');
  process.exit(2);
}
const chromium =
  process.env.CHROME_PATH ?? (process.env.PATH ?? '').split(':').map((d) => join(d, 'chromium')).find((f) => existsSync(f));
if (!chromium) {
  console.error('bench/lighthouse.mjs: no chromium on PATH (or in CHROME_PATH)');
  process.exit(1);
}

const forms = {
  desktop: {
    extends: 'lighthouse:default',
    settings: {
      ...desktopConfig.settings,
      screenEmulation: { mobile: false, width: 1366, height: 768, deviceScaleFactor: 1, disabled: false },
    },
  },
  mobile: {
    extends: 'lighthouse:default',
    settings: {
      formFactor: 'mobile',
      screenEmulation: { mobile: true, width: 390, height: 844, deviceScaleFactor: 3, disabled: false },
    },
  },
};
const languages = { ru: 'ru-RU', en: 'en-US' };

let lowest = 100;
for (const [form, config] of Object.entries(forms)) {
  if (onlyForm && onlyForm !== form) continue;
  for (const [language, locale] of Object.entries(languages)) {
    if (onlyLanguage && onlyLanguage !== language) continue;
    // A fresh profile each time: no cache, no service worker, no saved language or draft.
    const chrome = await chromeLauncher.launch({
      chromePath: chromium,
      chromeFlags: [
        '--headless=new',
        `--lang=${locale}`,
        `--accept-lang=${locale}`,
        '--disable-gpu',
        '--no-first-run',
        '--disable-background-networking',
        '--disable-component-update',
        '--disable-sync',
        ...(process.getuid?.() === 0 ? ['--no-sandbox'] : []),
      ],
    });
    try {
      const result = await lighthouse(url, { port: chrome.port, logLevel: 'error', output: 'json' }, config);
      const lhr = result.lhr;
      if (process.env.RGFA_LIGHTHOUSE_JSON) writeFileSync(join(process.env.RGFA_LIGHTHOUSE_JSON, `${form}-${language}.json`), result.report);
      const scores = Object.values(lhr.categories).map((c) => {
        const score = Math.round(c.score * 100);
        lowest = Math.min(lowest, score);
        return `${c.title} ${score}`;
      });
      console.log(`${form} ${language}: ${scores.join(', ')}`);
      if (lhr.runWarnings.length) console.log(`  warnings: ${lhr.runWarnings.join(' | ')}`);
      for (const [id, audit] of Object.entries(lhr.audits)) {
        if (audit.score === null || audit.score >= 1) continue;
        if (audit.scoreDisplayMode === 'informative' || audit.scoreDisplayMode === 'manual') continue;
        const shown = audit.displayValue ? `: ${audit.displayValue}` : '';
        console.log(`  below full: ${id} (${audit.score})${shown}`);
      }
    } finally {
      await chrome.kill();
    }
  }
}
console.log(`lowest score: ${lowest}`);
