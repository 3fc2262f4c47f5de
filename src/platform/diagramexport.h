#pragma once

#include "analysis/automaton.h"
#include "analysis/grammar.h"
#include "drawing/canvas.h"
#include "export/jffwriter.h"
#include "layout/plan.h"
#include "pictureexport.h"

#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QString>

#include <functional>
#include <optional>

namespace rgfa {

//! The diagram as it stands on screen: the bitmap as drawn, the font its texts are set in, and
//! the tables it was drawn from (after the layout pass), and for a grammar's picture the grammar,
//! whose language a JFLAP file keeps.
struct DiagramSource {
    const QImage &bitmap;
    const QFont &font;
    const StateTable &states;
    const TransitionTable &transitions;
    DiagramLanguage language = {};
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
//! Returns the plan the plan-written formats are written from: the tables with empty position
//! cells placed on a copy, planned.
DiagramPlan diagramPlan(const DiagramSource &source);

//! Writes a plan in a plan-written format (TikZ, DOT, ...) to `path`, as exportDiagram does; a
//! format drawn on a canvas is refused with an error. `language` as DiagramSource's.
bool exportPlan(const DiagramPlan &plan, int pictureHeight, PictureFormat format,
                const QString &path, QString &error, bool tikzFragment = false,
                const QString &confineTo = {}, const DiagramLanguage &language = {});

//! Writes the diagram in `format` to `path`, creating or replacing the file, as the format's
//! row says: a bitmap format writes the bitmap unchanged, a canvas format draws the tables again
//! (SVG), a plan format writes them from the plan. At a `scale` above 1 (up to
//! RasterCanvas::MaxScale) a bitmap format draws the tables again that many times as large
//! (diagramBitmap) and a canvas format shows its drawing so; a plan format has no pixels to
//! scale. On failure returns false, leaves any earlier file as it was and sets `error` to one
//! sentence naming the file. With `confineTo` set, the file must stay inside that folder
//! (writeWholeFile).
bool exportDiagram(const DiagramSource &source, PictureFormat format, const QString &path,
                   QString &error, bool tikzFragment = false, const QString &confineTo = {},
                   int scale = 1);

//! Draws a grammar's diagram on a `width` by `height` picture, as a grammar file is drawn when
//! loaded (the states on the grid), and returns it as a PNG file's bytes; on failure returns
//! nothing and sets `error` to the reason.
std::optional<QByteArray> grammarPng(const GrammarLines &lines, const QFont &font, int width,
                                     int height, QString &error);

} // namespace rgfa
