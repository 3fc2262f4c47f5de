// Zooming the picture from 25 % to 400 %: buttons, Ctrl and the wheel, a pinch of two fingers,
// and "fit to the screen". The zoom changes the view only, never the picture's size or its
// states' places: the core's drawing calls are painted again at the zoom, so that lines and
// texts stay crisp at every step.

import { byId, type PageState } from './state';

export const MinZoom = 0.25;
export const MaxZoom = 4;
const Steps = [0.25, 0.33, 0.5, 0.67, 0.75, 1, 1.25, 1.5, 2, 2.5, 3, 4];

function clamp(zoom: number): number {
  return Math.min(MaxZoom, Math.max(MinZoom, zoom));
}

export function mountZoom(page: PageState): void {
  const canvas = byId<HTMLCanvasElement>('picture');
  const scroll = canvas.parentElement as HTMLElement;
  const shown = byId<HTMLOutputElement>('zoomValue');
  const zoomIn = byId<HTMLButtonElement>('zoomIn');
  const zoomOut = byId<HTMLButtonElement>('zoomOut');

  function set(zoom: number): void {
    const next = clamp(Math.round(zoom * 100) / 100);
    if (next === page.zoom) return;
    page.zoom = next;
    shown.value = `${Math.round(next * 100)} %`;
    zoomIn.disabled = next >= MaxZoom;
    zoomOut.disabled = next <= MinZoom;
    canvas.dataset.zoom = String(next);
    // The picture as it stands, painted again at the new zoom: nothing is asked of the core.
    if (page.analysis !== null) page.emit('picture', page.analysis);
  }

  function stepped(up: boolean): number {
    const zoom = page.zoom;
    return up ? (Steps.find((s) => s > zoom + 1e-9) ?? MaxZoom) : ([...Steps].reverse().find((s) => s < zoom - 1e-9) ?? MinZoom);
  }

  /** The zoom at which the whole picture fits the space the page gives it. */
  function fitted(): number {
    const analysis = page.analysis;
    if (analysis === null) return 1;
    const width = scroll.clientWidth || document.documentElement.clientWidth;
    // The embed view gives the picture the frame's room; the page, the screen below its top.
    const height = document.body.classList.contains('embed')
      ? scroll.clientHeight
      : Math.max(120, document.documentElement.clientHeight - Math.max(0, scroll.getBoundingClientRect().top) - 8);
    return clamp(Math.min(width / analysis.width, height / analysis.height));
  }

  zoomIn.addEventListener('click', () => set(stepped(true)));
  zoomOut.addEventListener('click', () => set(stepped(false)));
  byId('zoomFit').addEventListener('click', () => set(fitted()));
  scroll.addEventListener(
    'wheel',
    (event) => {
      if (!event.ctrlKey) return;
      event.preventDefault();
      set(stepped(event.deltaY < 0));
    },
    { passive: false },
  );
  canvas.addEventListener('keydown', (event) => {
    if (!(event.ctrlKey || event.metaKey)) return;
    if (event.key === '+' || event.key === '=') set(stepped(true));
    else if (event.key === '-') set(stepped(false));
    else if (event.key === '0') set(1);
    else if (event.key === '9') set(fitted());
    else return;
    event.preventDefault();
  });

  // Two fingers apart or together: the zoom follows the distance between them.
  const touches = new Map<number, [number, number]>();
  let pinch: { distance: number; zoom: number } | null = null;
  const distance = () => {
    const [a, b] = [...touches.values()];
    return Math.hypot(a[0] - b[0], a[1] - b[1]);
  };
  canvas.addEventListener('pointerdown', (event) => {
    if (event.pointerType !== 'touch') return;
    touches.set(event.pointerId, [event.clientX, event.clientY]);
    if (touches.size === 2) pinch = { distance: distance(), zoom: page.zoom };
  });
  canvas.addEventListener('pointermove', (event) => {
    if (!touches.has(event.pointerId)) return;
    touches.set(event.pointerId, [event.clientX, event.clientY]);
    if (pinch !== null && touches.size === 2 && pinch.distance > 0) set(pinch.zoom * (distance() / pinch.distance));
  });
  const lift = (event: PointerEvent) => {
    touches.delete(event.pointerId);
    if (touches.size < 2) pinch = null;
  };
  canvas.addEventListener('pointerup', lift);
  canvas.addEventListener('pointercancel', lift);

  page.on('language', () => {
    const t = page.texts();
    for (const [id, text] of [['zoomIn', t.zoomIn], ['zoomOut', t.zoomOut]] as const) {
      byId(id).setAttribute('aria-label', text);
      byId(id).title = text;
    }
    byId('zoomFit').textContent = t.fitToScreen;
    shown.setAttribute('aria-label', t.zoomShown);
  });
  shown.value = '100 %';
  canvas.dataset.zoom = '1';
}
