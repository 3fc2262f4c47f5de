// The page's title, its help and the language switch.

import { byId, type PageState } from './state';

export function mountHeader(page: PageState): void {
  const help = byId('helpText');
  byId('language').addEventListener('click', () => {
    page.language = page.language === 'ru' ? 'en' : 'ru';
    localStorage.setItem('rgfa-language', page.language);
    page.emit('language', page.language);
    // The core words its sentences in the language of each request: the picture is asked again.
    if (page.analysis !== null) void page.redraw();
  });
  byId('help').addEventListener('click', () => {
    help.hidden = !help.hidden;
    byId('help').setAttribute('aria-expanded', String(!help.hidden));
  });
  page.on('language', (language) => {
    const t = page.texts();
    document.documentElement.lang = language;
    document.title = t.title;
    for (const [id, text] of [['title', t.title], ['help', t.help], ['language', t.language], ['helpText', t.helpText]] as const)
      byId(id).textContent = text;
    byId('language').setAttribute('lang', language === 'ru' ? 'en' : 'ru');
  });
}
