// The embed view of a link, "#embed&g=…": only the picture, the word field and the stepping
// controls, the picture fitted to the frame, for an iframe in a course page or a slide. Like
// every view of the page it sends nothing anywhere: the grammar stays in the address's fragment.

import { byId, type PageState } from './state';

/** Whether the address asks for the embed view. */
export function embedded(): boolean {
  return new URLSearchParams(location.hash.replace(/^#/, '')).has('embed');
}

export function mountEmbed(page: PageState): void {
  if (!embedded()) return;
  document.body.classList.add('embed');
  const fit = () => byId('zoomFit').click();
  let fitted = false;
  page.on('analysis', () => {
    if (fitted) return;
    fitted = true;
    // After the picture of the first analysis is painted at its own size.
    requestAnimationFrame(fit);
  });
  window.addEventListener('resize', fit);
}
