#include "arrange/arrange.h"

#include "drawing/pixels.h"
#include "layout/plan.h"
#include "readability/readability.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <set>
#include <stdexcept>
#include <string>

namespace rgfa {

namespace {

constexpr int HalfState = 15;

struct Setting {
    const char *name;
    const char *engine;
    const char *attributes; // graph attributes, in DOT
    bool costly;            // tried only when the quick ones leave collisions
};

// Every engine is deterministic with these settings: neato and fdp start from a fixed seed.
// circo keeps its default spacing: Graphviz 2.42 crashes on some graphs given mindist.
constexpr std::array<Setting, 6> Settings{{
    {"dot LR", "dot", "rankdir=LR nodesep=0.5 ranksep=0.6", false},
    {"dot TB", "dot", "rankdir=TB nodesep=0.5 ranksep=0.6", false},
    {"neato KK", "neato", "mode=KK overlap=false sep=\"+10\" start=1", false},
    {"neato", "neato", "overlap=false sep=\"+10\" start=1", true},
    {"circo", "circo", "", true},
    {"fdp", "fdp", "overlap=false start=1", true},
}};

// The spacings tried on top of each layout, as multiples of the grid step.
constexpr std::array<double, 3> Spreads{1.0, 1.25, 1.5};

std::string graphText(const Setting &setting, int stateCount, const DiagramPlan &plan,
                      std::size_t drawnEdges) {
    std::string dot = "strict digraph g {\n";
    dot += std::string("graph [") + setting.attributes + "]\n";
    // Square nodes of the state's size, in inches; labels are drawn by the picture, not here.
    dot += "node [shape=box fixedsize=true width=0.42 height=0.42 label=\"\"]\n";
    for (int row = 0; row < stateCount; ++row)
        dot += "n" + std::to_string(row) + "\n";
    for (std::size_t i = 0; i < drawnEdges; ++i) {
        const PlannedEdge &e = plan.edges[i];
        if (e.fromState == e.toState)
            continue;
        dot += "n" + std::to_string(e.fromState) + " -> n" + std::to_string(e.toState) + "\n";
    }
    return dot + "}\n";
}

// The median distance from a state to its nearest neighbour, or 0 for fewer than two states.
double neighbourDistance(const std::vector<GraphPoint> &points) {
    std::vector<double> nearest;
    for (std::size_t i = 0; i < points.size(); ++i) {
        double best = std::numeric_limits<double>::infinity();
        for (std::size_t j = 0; j < points.size(); ++j) {
            if (i != j)
                best = std::min(best,
                                std::hypot(points[i].x - points[j].x, points[i].y - points[j].y));
        }
        if (std::isfinite(best) && best > 0.0)
            nearest.push_back(best);
    }
    if (nearest.empty())
        return 0.0;
    std::nth_element(nearest.begin(), nearest.begin() + nearest.size() / 2, nearest.end());
    return nearest[nearest.size() / 2];
}

// Scales the layout to the grid step times `spread` and puts the leftmost and topmost state
// boxes on the margin.
std::vector<Point> placed(const std::vector<GraphPoint> &points, double spread) {
    const double distance = neighbourDistance(points);
    const double scale = distance > 0.0 ? ArrangeStep * spread / distance : 1.0;
    double left = std::numeric_limits<double>::infinity();
    double top = std::numeric_limits<double>::infinity();
    for (const GraphPoint &p : points) {
        left = std::min(left, p.x * scale);
        top = std::min(top, p.y * scale);
    }
    std::vector<Point> result;
    const double first = ArrangeMargin + HalfState;
    for (const GraphPoint &p : points) {
        const double x = std::clamp(p.x * scale - left + first, 0.0, double(ArrangeMaxSide * 4));
        const double y = std::clamp(p.y * scale - top + first, 0.0, double(ArrangeMaxSide * 4));
        result.push_back({truncateToInt(x + 0.5), truncateToInt(y + 0.5)});
    }
    return result;
}

// The layout turned over left to right and top to bottom as `mirror` says (bit 0, bit 1):
// the start arrow always comes from the top-left corner, so the start state may stand nearer it.
std::vector<GraphPoint> mirrored(const std::vector<GraphPoint> &points, int mirror) {
    if (mirror == 0 || points.empty())
        return points;
    double left = points.front().x;
    double right = left;
    double bottom = points.front().y;
    double top = bottom;
    for (const GraphPoint &p : points) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        bottom = std::min(bottom, p.y);
        top = std::max(top, p.y);
    }
    std::vector<GraphPoint> turned = points;
    for (GraphPoint &p : turned) {
        if (mirror & 1)
            p.x = left + right - p.x;
        if (mirror & 2)
            p.y = bottom + top - p.y;
    }
    return turned;
}

struct Candidate {
    std::vector<Point> positions;
    int score = std::numeric_limits<int>::max();
    // How many grid steps the start state stands from the picture's corner, where the start
    // arrow begins: of two layouts as readable, the one with the shorter arrow wins.
    int startSteps = 0;
    std::int64_t area = 0;
    std::string setting;

    bool betterThan(const Candidate &other) const {
        if (score != other.score)
            return score < other.score;
        if (startSteps != other.startSteps)
            return startSteps < other.startSteps;
        return area < other.area;
    }
};

int startStepsOf(const std::vector<Point> &positions) {
    if (positions.empty())
        return 0;
    return truncateToInt(std::hypot(double(positions.front().x), double(positions.front().y)) /
                         ArrangeStep);
}

std::int64_t areaOf(const DiagramGeometry &geometry) {
    const std::optional<PixelBox> box = geometry.extent();
    return box ? std::int64_t{box->right - box->left} * (box->bottom - box->top) : 0;
}

// The states a collision may be mended by moving.
std::set<int> statesToMove(const Collision &c, const DiagramPlan &plan) {
    std::set<int> rows;
    const auto addEnds = [&](int edge) {
        if (edge < 0) {
            rows.insert(0);
            return;
        }
        const PlannedEdge &e = plan.edges[static_cast<std::size_t>(edge)];
        rows.insert(e.fromState);
        rows.insert(e.toState);
    };
    switch (c.kind) {
    case CollisionKind::EdgeThroughState:
    case CollisionKind::LabelOnState:
        rows.insert(c.state);
        addEnds(c.edge);
        break;
    case CollisionKind::LabelOnLabel:
        addEnds(c.edge);
        addEnds(c.otherEdge);
        break;
    case CollisionKind::StatesOverlap:
        rows.insert(c.state);
        rows.insert(c.otherState);
        break;
    case CollisionKind::StateOutside:
        rows.insert(c.state);
        break;
    case CollisionKind::ArrowCrossesEdge:
    case CollisionKind::ArrowOnLabel:
        rows.insert(0);
        addEnds(c.edge);
        break;
    }
    return rows;
}

// Moves one state at a time by half or a whole grid step, keeping the move that removes the
// most collisions, until none is left or no move helps. The number of tries is bounded, so a
// large diagram costs a bounded time.
void mend(DiagramGeometry &geometry, const DiagramPlan &plan, Candidate &best) {
    constexpr int MaxTries = 1500;
    constexpr std::array<Point, 8> Directions{
        {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}}};
    constexpr std::array<int, 2> Steps{ArrangeStep / 2, ArrangeStep};
    const int least = ArrangeMargin + HalfState;
    int tries = 0;
    int score = best.score;
    while (score > 0 && tries < MaxTries) {
        std::set<int> rows;
        for (const Collision &c : geometry.collisions())
            rows.merge(statesToMove(c, plan));
        int bestScore = score;
        int bestRow = -1;
        Point bestPlace;
        for (const int row : rows) {
            const Point from = geometry.position(row);
            for (const int step : Steps) {
                for (const Point d : Directions) {
                    const Point to{from.x + d.x * step, from.y + d.y * step};
                    if (to.x < least || to.y < least || to.x > ArrangeMaxSide - least ||
                        to.y > ArrangeMaxSide - least)
                        continue;
                    ++tries;
                    geometry.setPosition(row, to);
                    if (const int s = geometry.score(); s < bestScore) {
                        bestScore = s;
                        bestRow = row;
                        bestPlace = to;
                    }
                }
            }
            geometry.setPosition(row, from);
        }
        if (bestRow < 0)
            break;
        geometry.setPosition(bestRow, bestPlace);
        best.positions[static_cast<std::size_t>(bestRow)] = bestPlace;
        score = bestScore;
    }
    best.score = score;
}

} // namespace

Arrangement arrangeDiagram(const StateTable &states, const TransitionTable &transitions, int width,
                           int height, Canvas &metrics, const GraphLayout &layOut,
                           const std::atomic<bool> *stop) {
    const DiagramPlan plan = planDiagram(states, transitions);
    requireNoFault(plan);
    const int stateCount = static_cast<int>(plan.states.size());
    std::size_t drawnEdges = 0;
    while (drawnEdges < plan.edges.size() && plan.edges[drawnEdges].route != EdgeRoute::Missing)
        ++drawnEdges;

    // Scored on the largest picture, which the result grows to as far as it needs.
    DiagramGeometry geometry(states, transitions, ArrangeMaxSide, ArrangeMaxSide, metrics);
    Candidate best;
    for (const Setting &setting : Settings) {
        if (setting.costly && best.score == 0)
            break;
        if (stop && stop->load())
            return {};
        const std::vector<GraphPoint> layout =
            layOut(setting.engine, graphText(setting, stateCount, plan, drawnEdges), stateCount);
        if (layout.size() != static_cast<std::size_t>(stateCount))
            throw std::runtime_error(std::string("Graphviz's ") + setting.engine +
                                     " layout placed " + std::to_string(layout.size()) +
                                     " of the diagram's " + std::to_string(stateCount) +
                                     " states.");
        for (int mirror = 0; mirror < 4; ++mirror) {
            const std::vector<GraphPoint> turned = mirrored(layout, mirror);
            for (const double spread : Spreads) {
                Candidate c{placed(turned, spread), 0, 0, 0, setting.name};
                geometry.setPositions(c.positions);
                c.score = geometry.score();
                c.startSteps = startStepsOf(c.positions);
                c.area = areaOf(geometry);
                if (c.betterThan(best))
                    best = std::move(c);
            }
        }
    }
    geometry.setPositions(best.positions);
    mend(geometry, plan, best);

    // Labels may reach further left or up than the states: the whole drawing keeps the margin.
    if (const std::optional<PixelBox> box = geometry.extent()) {
        const int dx = std::max(0, ArrangeMargin - box->left);
        const int dy = std::max(0, ArrangeMargin - box->top);
        for (Point &p : best.positions)
            p = {p.x + dx, p.y + dy};
        geometry.setPositions(best.positions);
    }
    const Point needed = fittedSize(geometry);
    Arrangement result;
    result.width = std::clamp(std::max(width, needed.x), MinPictureSide, ArrangeMaxSide);
    result.height = std::clamp(std::max(height, needed.y), MinPictureSide, ArrangeMaxSide);
    geometry.setPictureSize(result.width, result.height);
    result.score = geometry.score();
    result.positions = std::move(best.positions);
    result.setting = best.setting;
    return result;
}

void applyPositions(StateTable &states, const std::vector<Point> &positions) {
    for (std::size_t row = 0; row < positions.size(); ++row) {
        const int r = static_cast<int>(row);
        states.setCell(ColX, r, std::to_string(positions[row].x));
        states.setCell(ColY, r, std::to_string(positions[row].y));
    }
}

} // namespace rgfa
