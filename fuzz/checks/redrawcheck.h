#pragma once

#include <QFont>

#include <string>
#include <string_view>
#include <vector>

namespace rgfa::fuzz {

//! A state moved by the user: a StateTable row (modulo the row count) and its new centre.
struct Drag {
    int row = 0;
    int x = 0;
    int y = 0;
};

//! What one redraw fuzz input describes: a picture size, drags and the grammar text.
struct RedrawInput {
    int width = 5;
    int height = 5;
    std::vector<Drag> drags;
    std::string grammar;
};

//! Reads a redraw input: two bytes each for the width and the height (5 to 2000), one byte for
//! the number of drags (0 to 7), ten bytes a drag (row, a selector byte whose two low bits pick
//! full int range or 16 bits for x and y, then x and y as four bytes each) and the grammar in
//! the bytes that remain. Missing bytes read as zero.
RedrawInput parseRedrawInput(std::string_view bytes);

//! Redraws the input's grammar on a recording canvas, drags its states, draws them again and
//! redraws once more, checking after each drawing that the canvas is left with a black pen, a
//! white brush and a black font, that every state has a position, that the log grew by at most
//! one line and that drawing the same tables again gives the same calls. Returns the first
//! broken rule as one sentence, or empty text.
std::string checkRedrawRecorded(const RedrawInput &input);

//! Runs the same redraws and drags on a raster canvas of the input's size whose texts are drawn
//! in `font`, checking that the bitmap keeps its size. Needs a QGuiApplication. Returns the
//! first broken rule as one sentence, or empty text.
std::string checkRedrawRaster(const RedrawInput &input, const QFont &font);

} // namespace rgfa::fuzz
