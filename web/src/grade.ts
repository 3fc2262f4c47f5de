// A grade shown: the verdict and the score, the feedback, and the extra and missing words as
// buttons that put the word into the word field. Used by Compare and by a practice link's Check.

import type { Grade } from './protocol';
import type { PageState } from './state';

/** Fills `box` with the grade; `chosen` runs after a word was put into the word field. */
export function showGrade(page: PageState, box: HTMLElement, grade: Grade, chosen: () => void): void {
  const t = page.texts();
  box.replaceChildren();
  const line = (text: string, className = ''): HTMLParagraphElement => {
    const p = Object.assign(document.createElement('p'), { textContent: text, className });
    box.append(p);
    return p;
  };
  const why = grade.empty
    ? t.compareNothing
    : grade.expressionError ??
      (grade.otherProblem ? t.compareOther(grade.otherProblem.text) : null) ??
      (grade.problem ? t.compareMine(grade.problem.text) : null);
  if (why !== null || grade.score === undefined) {
    line(t.cannotCompare, 'no');
    if (why) line(why);
    return;
  }
  line(grade.equal ? t.languagesEqual(grade.score) : t.languagesDiffer(grade.score), grade.equal ? 'yes' : 'no');
  if (grade.feedback) line(grade.feedback);
  for (const [caption, words] of [[t.extraWords, grade.extra ?? []], [t.missingWords, grade.missing ?? []]] as const) {
    if (words.length === 0) continue;
    const p = line(`${caption} `, 'words');
    for (const word of words) {
      const button = Object.assign(document.createElement('button'), {
        type: 'button',
        textContent: word === '' ? 'ε' : word,
        title: t.showWord,
      });
      button.addEventListener('click', () => {
        page.word.value = word;
        chosen();
        void page.redraw();
      });
      p.append(button, ' ');
    }
  }
}
