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

export function paint(ctx: Context, calls: Call[]): void {
  let pen = 'rgb(0,0,0)';
  let brush = 'rgb(255,255,255)';
  let font = 'rgb(0,0,0)';
  let at: [number, number] = [0, 0];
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
  for (const call of calls) {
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
}

/** The most device pixels a picture is painted on: a larger one is shown enlarged, as in the window. */
const MostPixels = 16_777_216;

/**
 * Sizes a canvas to `width` by `height` picture pixels shown `zoom` times as large, backed by
 * device pixels, and paints: the calls are carried out again at that size, crisp.
 */
export function paintCanvas(canvas: HTMLCanvasElement, width: number, height: number, calls: Call[][], zoom = 1): void {
  const ratio = window.devicePixelRatio || 1;
  const scale = Math.min(ratio * zoom, Math.sqrt(MostPixels / (width * height)));
  canvas.style.width = `${width * zoom}px`;
  canvas.style.height = `${height * zoom}px`;
  canvas.width = Math.round(width * scale);
  canvas.height = Math.round(height * scale);
  const ctx = canvas.getContext('2d') as CanvasRenderingContext2D;
  ctx.setTransform(scale, 0, 0, scale, 0, 0);
  for (const part of calls) paint(ctx, part);
}
