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

} // namespace rgfa
