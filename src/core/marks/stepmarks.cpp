#include "stepmarks.h"

#include "drawing/grownstates.h"
#include "drawing/recolouringcanvas.h"
#include "layout/layout.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

namespace rgfa {

Color classColour(std::size_t cls) {
    // Distinct on white and to one another, the first ones most of all.
    static constexpr std::array<Color, 8> Colours{{{0, 90, 200},
                                                   {200, 60, 0},
                                                   {0, 140, 60},
                                                   {150, 0, 160},
                                                   {170, 120, 0},
                                                   {0, 140, 150},
                                                   {200, 0, 90},
                                                   {90, 90, 90}}};
    return Colours[cls % Colours.size()];
}

void drawStepPicture(const Picture &picture, StepPicture &step, const StateTable &placed) {
    std::map<std::string, int, std::less<>> rowOf;
    for (int row = 0; row < placed.rowCount(); ++row)
        rowOf.emplace(std::string(placed.name(row)), row);
    for (int row = 0; row < step.states.rowCount(); ++row) {
        const auto it = rowOf.find(step.states.name(row));
        if (it == rowOf.end())
            continue;
        step.states.setCell(ColX, row, std::string(placed.cell(ColX, it->second)));
        step.states.setCell(ColY, row, std::string(placed.cell(ColY, it->second)));
    }
    // The states the automaton's picture does not have (the generalised automaton's own initial
    // and final state, the trap state) stand beside it: the start to its left, level with the
    // state it leads to, the others to its right, one under another.
    int left = picture.width;
    int right = 0;
    int top = picture.height;
    std::vector<int> unplaced;
    for (int row = 0; row < step.states.rowCount(); ++row) {
        if (step.states.x(row).empty()) {
            unplaced.push_back(row);
            continue;
        }
        const int x = std::stoi(std::string(step.states.x(row)));
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, std::stoi(std::string(step.states.y(row))));
    }
    constexpr int Apart = 90;
    if (right < left) {
        left = right = picture.width / 2;
        top = Apart;
    }
    // Room for the start on the left: everything moves right as far as it needs.
    if (!unplaced.empty() && unplaced.front() == 0 && left - Apart < 30) {
        const int shift = 30 + Apart - left;
        for (int row = 0; row < step.states.rowCount(); ++row) {
            if (!step.states.x(row).empty())
                step.states.setCell(
                    ColX, row, std::to_string(std::stoi(std::string(step.states.x(row))) + shift));
        }
        left += shift;
        right += shift;
    }
    int next = top;
    for (const int row : unplaced) {
        int x = right + Apart;
        int y = next;
        if (row == 0 && step.states.rowCount() > 1 && !step.states.x(1).empty()) {
            x = left - Apart;
            y = std::stoi(std::string(step.states.y(1)));
        } else {
            next += Apart;
        }
        step.states.setCell(ColX, row, std::to_string(std::clamp(x, 30, picture.width - 30)));
        step.states.setCell(ColY, row, std::to_string(std::clamp(y, 30, picture.height - 30)));
    }
    MessageLog log;
    drawPlanGrownToNames(picture, planDiagram(step.states, step.transitions), log);
    // The minimisation's classes in colours of their own; the set worked and its move marked.
    // Planned once for all the classes: a round of hundreds of classes would plan and measure
    // the whole diagram again for each.
    if (!step.classes.empty()) {
        const PlannedDiagram planned(step.states, step.transitions, StateSizing::GrownToNames,
                                     picture.canvas);
        for (std::size_t k = 0; k < step.classes.size(); ++k) {
            RecolouringCanvas colour(picture.canvas, classColour(k), StepBox);
            colour.setPenColor(Black);
            colour.setBrushColor(White);
            colour.setFontColor(Black);
            planned.draw({colour, picture.width, picture.height}, {}, step.classes[k]);
        }
    }
    picture.canvas.setPenColor(Black);
    picture.canvas.setBrushColor(White);
    picture.canvas.setFontColor(Black);
    if (!step.markedStates.empty() || !step.markedEdges.empty())
        drawMarkedPath(picture, step.states, step.transitions, step.markedEdges, step.markedStates,
                       StepInk, StepBox, StateSizing::GrownToNames);
}

} // namespace rgfa
