#include "layout/layout.h"
#include "analysis/cellnumber.h"

#include <cstdint>
#include <string>

namespace rgfa {

namespace {

constexpr int GridStep = 80;
constexpr int Margin = 20;
constexpr int HalfState = 15;

int statesPerRow(int width) {
    const std::int64_t perRow = (std::int64_t{width} - Margin) / GridStep;
    return perRow < 1 ? 1 : clampToInt(perRow);
}

} // namespace

// A slot depends on the row number alone, so rows placed earlier or dragged away do not shift
// the rows after them.
void placeStates(int width, StateTable &states) {
    const int perRow = statesPerRow(width);
    for (int row = 0; row < states.rowCount(); ++row) {
        const std::int64_t column = row % perRow;
        const std::int64_t line = row / perRow;
        if (states.x(row).empty())
            states.setCell(ColX, row,
                           std::to_string(clampToInt(column * GridStep + Margin + HalfState)));
        if (states.y(row).empty())
            states.setCell(ColY, row,
                           std::to_string(clampToInt(line * GridStep + Margin + HalfState)));
    }
}

// The last row wins, for it is drawn last and so lies on top.
std::optional<int> stateAt(const StateTable &states, int x, int y) {
    std::optional<int> found;
    for (int row = 0; row < states.rowCount(); ++row) {
        const long long sx = textToInt(states.x(row));
        const long long sy = textToInt(states.y(row));
        if (sx - HalfState < x && x < sx + HalfState && sy - HalfState < y && y < sy + HalfState)
            found = row;
    }
    return found;
}

} // namespace rgfa
