// Carries out the core's drawing calls on a 2D canvas. The core draws as a bitmap canvas does:
// one-pixel lines that leave their end pixel unpainted, boxes that cover their smaller corner up
// to the larger one, text on a background of the brush colour. Lines run through pixel centres
// (+0.5), so that the picture stays sharp at any devicePixelRatio.

import type { Call } from './protocol';

/** The picture's texts: DejaVu Sans at 11 pixels, as on the desktop. */
export const PictureFamily = 'DejaVu Sans';
export const PictureSize = '11px';
export const PictureFont = `${PictureSize} "${PictureFamily}", "Verdana", sans-serif`;

type Context = CanvasRenderingContext2D | OffscreenCanvasRenderingContext2D;

function rgb(call: Call): string {
  return `rgb(${call[1]},${call[2]},${call[3]})`;
}

function box(call: Call): [number, number, number, number] {
  const [x1, y1, x2, y2] = [call[1], call[2], call[3], call[4]] as number[];
  return [Math.min(x1, x2), Math.min(y1, y2), Math.abs(x2 - x1), Math.abs(y2 - y1)];
}

/** The pens and the point a piece of the calls leaves to the next. */
interface Pens {
  pen: string;
  brush: string;
  font: string;
  at: [number, number];
}

export function paint(ctx: Context, calls: Call[]): void {
  paintPiece(ctx, calls, 0, calls.length);
}

function paintPiece(ctx: Context, calls: Call[], from: number, to: number, pens?: Pens): Pens {
  let { pen, brush, font, at } = pens ?? { pen: 'rgb(0,0,0)', brush: 'rgb(255,255,255)', font: 'rgb(0,0,0)', at: [0, 0] };
  ctx.lineWidth = 1;
  ctx.font = PictureFont;
  ctx.textBaseline = 'top';
  const outline = (path: () => void) => {
    ctx.beginPath();
    path();
    ctx.fillStyle = brush;
    ctx.fill();
    ctx.strokeStyle = pen;
    ctx.stroke();
  };
  for (let i = from; i < to; i++) {
    const call = calls[i];
    switch (call[0]) {
      case 'pen':
        pen = rgb(call);
        break;
      case 'brush':
        brush = rgb(call);
        break;
      case 'font':
        font = rgb(call);
        break;
      case 'rect': {
        const [x, y, w, h] = box(call);
        if (w > 0 && h > 0) outline(() => ctx.rect(x + 0.5, y + 0.5, w - 1, h - 1));
        break;
      }
      case 'ellipse': {
        const [x, y, w, h] = box(call);
        if (w > 1 && h > 1)
          outline(() => ctx.ellipse(x + w / 2, y + h / 2, (w - 1) / 2, (h - 1) / 2, 0, 0, 2 * Math.PI));
        break;
      }
      case 'round': {
        const [x, y, w, h] = box(call);
        if (w > 0 && h > 0) outline(() => ctx.roundRect(x + 0.5, y + 0.5, w - 1, h - 1, 5));
        break;
      }
      case 'poly': {
        const points = call.slice(1) as number[];
        outline(() => {
          for (let i = 0; i + 1 < points.length; i += 2) ctx.lineTo(points[i] + 0.5, points[i + 1] + 0.5);
          ctx.closePath();
        });
        break;
      }
      case 'move':
        at = [call[1] as number, call[2] as number];
        break;
      case 'line': {
        const to: [number, number] = [call[1] as number, call[2] as number];
        ctx.beginPath();
        ctx.moveTo(at[0] + 0.5, at[1] + 0.5);
        ctx.lineTo(to[0] + 0.5, to[1] + 0.5);
        ctx.strokeStyle = pen;
        ctx.stroke();
        at = to;
        break;
      }
      case 'text': {
        const text = call[3] as string;
        const [x, y] = [call[1] as number, call[2] as number];
        const m = ctx.measureText(text);
        ctx.fillStyle = brush;
        ctx.fillRect(x, y, Math.round(m.width), Math.ceil(m.fontBoundingBoxAscent + m.fontBoundingBoxDescent));
        ctx.fillStyle = font;
        ctx.fillText(text, x, y);
        break;
      }
    }
  }
  return { pen, brush, font, at };
}

/** The most device pixels a picture is painted on: a larger one is shown enlarged, as in the window. */
const MostPixels = 16_777_216;

/** The calls one task paints: some milliseconds. */
const Piece = 4096;

/** How far past a call's box its pixels can reach: half a stroke, a glyph's overhang. */
const Margin = 4;

/**
 * Of many calls, those that paint inside the picture, `width` by `height`, with the pens and
 * the lines' starting points they need: the same pixels, and far less to send and to paint
 * when most of a large picture lies outside its size. A text is taken as at most 2 em a letter.
 */
export function insideCalls(calls: Call[], width: number, height: number): Call[] {
  if (calls.length <= Piece) return calls;
  const out: Call[] = [];
  // The point a line starts from as the calls have it, and as the calls kept leave it.
  let at = [0, 0];
  let kept = [0, 0];
  for (const call of calls) {
    let points = call.slice(1) as number[];
    if (call[0] === 'move') {
      at = points;
      continue;
    }
    if (call[0] === 'line') points = [...at, ...points];
    else if (call[0] === 'text') points = [points[0], points[1], points[0] + 22 * (call[3] as string).length, points[1] + 30];
    // Pens and brushes paint nothing themselves.
    else if (!['rect', 'ellipse', 'round', 'poly'].includes(call[0] as string)) points = [0, 0];
    const xs = points.filter((_, i) => i % 2 === 0);
    const ys = points.filter((_, i) => i % 2 === 1);
    const inside = Math.max(...xs) >= -Margin && Math.max(...ys) >= -Margin && Math.min(...xs) <= width + Margin && Math.min(...ys) <= height + Margin;
    if (call[0] === 'line') {
      if (inside) {
        if (kept[0] !== at[0] || kept[1] !== at[1]) out.push(['move', at[0], at[1]]);
        out.push(call);
        kept = points.slice(2);
      }
      at = points.slice(2);
    } else if (inside) out.push(call);
  }
  return out;
}

/** The newest painting of each canvas: an older one still in pieces is given up. */
const newest = new WeakMap<HTMLCanvasElement, number>();

/** Sizes `canvas` as `paintCanvas` does and clears it; its context, drawn at that size. */
function sized(canvas: HTMLCanvasElement, width: number, height: number, scale: number): CanvasRenderingContext2D {
  canvas.width = Math.round(width * scale);
  canvas.height = Math.round(height * scale);
  const ctx = canvas.getContext('2d') as CanvasRenderingContext2D;
  ctx.setTransform(scale, 0, 0, scale, 0, 0);
  return ctx;
}

/**
 * Sizes a canvas to `width` by `height` picture pixels shown `zoom` times as large, backed by
 * device pixels, and paints: the calls are carried out again at that size, crisp. Many calls
 * are painted a piece a task on a canvas of their own, which then replaces the picture shown
 * at once, so that the page never stops for a large picture. False when a newer painting of the
 * canvas came first.
 */
export async function paintCanvas(canvas: HTMLCanvasElement, width: number, height: number, calls: Call[][], zoom = 1): Promise<boolean> {
  const ratio = window.devicePixelRatio || 1;
  const scale = Math.min(ratio * zoom, Math.sqrt(MostPixels / (width * height)));
  const ticket = (newest.get(canvas) ?? 0) + 1;
  newest.set(canvas, ticket);
  const show = () => {
    canvas.style.width = `${width * zoom}px`;
    canvas.style.height = `${height * zoom}px`;
    return sized(canvas, width, height, scale);
  };
  if (calls.reduce((n, part) => n + part.length, 0) <= Piece) {
    const ctx = show();
    for (const part of calls) paint(ctx, part);
    return true;
  }
  const aside = document.createElement('canvas');
  const ctx = sized(aside, width, height, scale);
  for (const part of calls) {
    let pens: Pens | undefined;
    for (let at = 0; at < part.length; at += Piece) {
      await new Promise((resolve) => setTimeout(resolve));
      if (newest.get(canvas) !== ticket) return false;
      pens = paintPiece(ctx, part, at, Math.min(part.length, at + Piece), pens);
    }
  }
  const shown = show();
  shown.setTransform(1, 0, 0, 1, 0, 0);
  shown.drawImage(aside, 0, 0);
  shown.setTransform(scale, 0, 0, scale, 0, 0);
  return true;
}
