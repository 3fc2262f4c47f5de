// Long tables built a piece a frame: a table of hundreds of rows laid out at once holds the
// page's thread for longer than a frame.

/** Rows built in one frame. */
const RowsAPiece = 40;

/**
 * Appends `count` rows to `table`, each made by `fill`, a piece a frame; a later call on the
 * same table stops an earlier one. `widths`: each column's longest text, in characters. `table.dataset.rows` says how many are built, and
 * `table.dataset.built` is "true" once all are. Resolves to whether all were built.
 */
export async function buildRows(
  table: HTMLTableElement,
  count: number,
  fill: (row: HTMLTableRowElement, index: number) => void,
  widths: number[] = [],
): Promise<boolean> {
  const mine = String(Number(table.dataset.building ?? 0) + 1);
  table.dataset.building = mine;
  table.dataset.built = 'false';
  // Columns as wide as their longest text in the tables' fixed-width font: the table is then
  // laid out from them, not from every cell of every row at each piece.
  table.querySelector('colgroup')?.remove();
  table.style.tableLayout = widths.length > 0 ? 'fixed' : '';
  table.style.width = widths.length > 0 ? `calc(${widths.reduce((a, b) => a + b, 0)}ch + ${widths.length}rem)` : '';
  if (widths.length > 0) {
    const group = document.createElement('colgroup');
    for (const width of widths) group.append(Object.assign(document.createElement('col'), { style: `width: calc(${width}ch + 1rem)` }));
    table.prepend(group);
  }
  for (let start = 0; start < count; start += RowsAPiece) {
    if (start > 0) await new Promise((next) => requestAnimationFrame(next));
    if (table.dataset.building !== mine) return false;
    for (let r = start; r < Math.min(count, start + RowsAPiece); r++) fill(table.insertRow(), r);
    table.dataset.rows = String(Math.min(count, start + RowsAPiece));
  }
  table.dataset.built = 'true';
  return true;
}
