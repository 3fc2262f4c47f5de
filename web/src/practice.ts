// Practice links: a teacher writes a task and a key and gets a link `#task=…`; a student who
// opens it sees the task and an empty editor and presses Check. A link with hints holds the key
// and gives the grade; one without holds only a digest of the key's language, and says right or
// wrong.

import { loadText } from './editor';
import { showGrade } from './grade';
import { practiceDigest, practiceFragmentOf, practiceOf, type Practice } from './share';
import { byId, MostBytes, type PageState } from './state';

/** Opens the task of the address's practice link; false when there is none. */
export async function openPractice(page: PageState): Promise<boolean> {
  let practice: Practice | null;
  try {
    practice = await practiceOf(location.hash, 3 * MostBytes);
  } catch {
    page.say((t) => t.brokenTask);
    return false;
  }
  if (practice === null) return false;
  page.practice = practice;
  byId('practiceTask').textContent = practice.task;
  byId('practiceResult').replaceChildren();
  byId('practice').hidden = false;
  await loadText(page, '');
  return true;
}

export function mountPractice(page: PageState): void {
  const panel = byId<HTMLDialogElement>('practicePanel');
  const result = byId('practiceResult');

  byId('practiceMake').addEventListener('click', () => panel.showModal());
  byId('practiceClose').addEventListener('click', () => panel.close());
  byId('practiceLinkMake').addEventListener('click', async () => {
    const t = page.texts();
    const task = byId<HTMLTextAreaElement>('practiceTaskText').value.trim();
    const key = byId<HTMLTextAreaElement>('practiceKey').value;
    const made = byId('practiceMade');
    const link = byId<HTMLInputElement>('practiceLink');
    link.value = '';
    try {
      const canonical = await page.client.ask('canonical', { other: key });
      if (canonical.text === undefined) {
        made.textContent = canonical.empty ? t.practiceNoKey : canonical.expressionError ?? canonical.problem?.text ?? '';
        return;
      }
      const practice: Practice = byId<HTMLInputElement>('practiceNoHints').checked
        ? { task, digest: await practiceDigest(task, canonical.text) }
        : { task, key };
      link.value = `${location.origin}${location.pathname}#${await practiceFragmentOf(practice)}`;
      made.textContent = practice.key === undefined ? t.practiceMadeNoHints : t.practiceMadeWithKey;
    } catch (e) {
      page.failed(e);
    }
  });

  byId('practiceCheck').addEventListener('click', async () => {
    const practice = page.practice;
    if (practice === null) return;
    const t = page.texts();
    try {
      if (practice.key !== undefined) {
        showGrade(page, result, await page.client.ask('grade', { other: practice.key }), () => {});
        return;
      }
      const mine = await page.client.ask('canonical', {});
      result.replaceChildren();
      const line = (text: string, className = ''): void => {
        result.append(Object.assign(document.createElement('p'), { textContent: text, className }));
      };
      if (mine.text === undefined) {
        line(t.cannotCompare, 'no');
        if (mine.problem) line(t.compareMine(mine.problem.text));
        return;
      }
      const right = (await practiceDigest(practice.task, mine.text)) === practice.digest;
      line(right ? t.right : t.wrong, right ? 'yes' : 'no');
    } catch (e) {
      page.failed(e);
    }
  });

  window.addEventListener('hashchange', async () => {
    if (await openPractice(page)) void page.redraw();
  });

  page.on('language', () => {
    const t = page.texts();
    for (const [id, text] of [
      ['practiceMake', t.practice], ['practiceTitle', t.practiceTitle], ['practiceTaskLabel', t.task],
      ['practiceKeyLabel', t.key], ['practiceNoHintsLabel', t.noHints], ['practiceLinkMake', t.makeLink],
      ['practiceLinkLabel', t.practiceLinkLabel], ['practiceHelp', t.practiceHelp], ['practiceClose', t.close],
      ['practiceHeading', t.task], ['practiceCheck', t.check],
    ] as const)
      byId(id).textContent = text;
    byId('practiceMade').textContent = '';
    result.replaceChildren();
  });
}
