// The name a typed grammar's files take, asked for once, at its first save or export, as a
// window asks for the name of a new document: loaded only then, since the first picture needs
// none of it.

import type { PageState } from './state';

const texts = {
  ru: { title: 'Имя грамматики', help: 'По нему названы файлы грамматики и её рисунков.', save: 'Сохранить', cancel: 'Отмена' },
  en: { title: 'The grammar\'s name', help: 'Its files and the files of its pictures are named after it.', save: 'Save', cancel: 'Cancel' },
};

/** A name that every system takes for a file: no separators, no characters Windows refuses. */
export function fileNameOf(typed: string): string {
  const name = typed
    .replace(/[\\/:*?"<>|\u0000-\u001f]/g, '')
    .replace(/\.rg-fa$/i, '')
    .trim()
    .replace(/[. ]+$/, '');
  return name === '' ? 'grammar' : name;
}

/** Asks for the grammar's name; null when the person cancels. */
export function askName(page: PageState, suggested: string): Promise<string | null> {
  const t = texts[page.language];
  let dialog = document.getElementById('nameDialog') as HTMLDialogElement | null;
  if (dialog === null) {
    dialog = document.createElement('dialog');
    dialog.id = 'nameDialog';
    dialog.setAttribute('aria-labelledby', 'nameTitle');
    dialog.innerHTML =
      '<form method="dialog"><h2 id="nameTitle"></h2><p id="nameHelp"></p>' +
      '<p><input id="nameField" aria-labelledby="nameTitle" aria-describedby="nameHelp" spellcheck="false" autocomplete="off"></p>' +
      '<p><button value="save" id="nameSave"></button> <button value="cancel" id="nameCancel" formnovalidate></button></p></form>';
    document.body.append(dialog);
  }
  const field = dialog.querySelector('#nameField') as HTMLInputElement;
  for (const [id, text] of [['nameTitle', t.title], ['nameHelp', t.help], ['nameSave', t.save], ['nameCancel', t.cancel]])
    (dialog.querySelector(`#${id}`) as HTMLElement).textContent = text;
  field.value = suggested;
  const shown = dialog;
  return new Promise((resolve) => {
    shown.addEventListener('close', () => resolve(shown.returnValue === 'save' ? fileNameOf(field.value) : null), { once: true });
    shown.returnValue = '';
    shown.showModal();
    field.select();
  });
}
