#pragma once

#include "analysis/automaton.h"
#include "drawing/canvas.h"
#include "layout/plan.h"
#include "pictureexport.h"

#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QString>

#include <functional>

namespace rgfa {

//! The diagram as it stands on screen: the bitmap as drawn, the font its texts are set in, and
//! the tables it was drawn from (after the layout pass).
struct DiagramSource {
    const QImage &bitmap;
    const QFont &font;
    const StateTable &states;
    const TransitionTable &transitions;
};

//! Draws the tables again onto an SVG canvas of the bitmap's size, with the positions they hold
//! and without analysing anything: the picture as drawn, shown `scale` times as large. The
//! tables are left as they are. Throws std::runtime_error when a position or kind cell holds no
//! valid integer.
QByteArray diagramSvg(const DiagramSource &source, int scale = 1);
//! Draws the tables again as diagramSvg does, onto a bitmap `scale` times the bitmap's size
//! each way (RasterCanvas), and then `over`, when given, on the same canvas: the picture as
//! drawn, crisp at that size.
QImage diagramBitmap(const DiagramSource &source, int scale,
                     const std::function<void(Canvas &canvas)> &over = {});
//! Returns the tables as a TikZ document, or the tikzpicture alone when `fragment` is set.
//! Throws std::runtime_error when a position or kind cell holds no valid integer.
QByteArray diagramTikz(const DiagramSource &source, bool fragment);
//! Returns the tables as a Graphviz digraph in ASCII, its labels' bytes read as Windows-1251.
//! Throws std::runtime_error when a position or kind cell holds no valid integer.
QByteArray diagramDot(const DiagramSource &source);

//! Returns the plan the TikZ and DOT files are written from: the tables with empty position
//! cells placed on a copy, planned.
DiagramPlan diagramPlan(const DiagramSource &source);

//! Writes a plan as TikZ (`format` Tikz) or DOT (Dot) to `path`, as exportDiagram does.
bool exportPlan(const DiagramPlan &plan, int pictureHeight, PictureFormat format,
                const QString &path, QString &error, bool tikzFragment = false);

//! Writes the diagram in `format` to `path`, creating or replacing the file: a bitmap format
//! writes the bitmap unchanged, SVG draws it again, TikZ and DOT write the tables. On failure
//! returns false, leaves any earlier file as it was and sets `error` to one sentence naming the
//! file.
bool exportDiagram(const DiagramSource &source, PictureFormat format, const QString &path,
                   QString &error, bool tikzFragment = false);

} // namespace rgfa
