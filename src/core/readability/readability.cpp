/*
 * Finds what hides parts of a diagram by comparing shapes instead of pixels. The constructor plans
 * the diagram, then sends the start arrow and each drawn edge through the picture's own drawing
 * routines onto a canvas that records lines and label boxes. A moved state changes the plan first,
 * and the shapes that hang on it are then recorded again, because collisions() and extent() read
 * the recorded shapes as they stand. State boxes are not recorded but computed from the plan's
 * current centres. The methods share one Data, where shapes[i] belongs to the transition row
 * drawnEdges[i].
 */
#include "readability/readability.h"

#include "drawing/diagram.h"
#include "drawing/pixels.h"
#include "layout/picturesize.h"
#include "layout/plan.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

namespace rgfa {

namespace {

// Half the side of a state's box: a state centred on (100, 100) takes 85 to 115 on both axes.
constexpr int HalfState = 15;
// A line that only grazes a state's outline does not hide it: the test box is this much
// smaller than the drawn one on every side.
constexpr int GrazeInset = 2;

struct Segment {
    Point a;
    Point b;
};

// What one edge leaves on the picture.
struct EdgeShape {
    std::vector<Segment> segments;
    PixelBox reach; // holds every segment
    // Stays empty when drawing the edge made no rounded box; the label tests skip such an edge.
    std::optional<PixelBox> label;
};

// A canvas that draws nothing and keeps the lines and label boxes of what is drawn on it; text
// sizes come from the canvas the picture is measured with.
class ShapeCanvas final : public Canvas {
public:
    explicit ShapeCanvas(Canvas &metrics) : m_metrics(metrics) {}

    // Chooses the shape that the next drawing calls fill and drops what an earlier drawing left in
    // it. It has to run before anything is recorded, since m_shape is null until then. The pen is
    // not reset.
    void start(EdgeShape &shape) {
        m_shape = &shape;
        shape = {};
        m_first = true;
    }

    void setPenColor(Color) override {}
    void setBrushColor(Color) override {}
    void setFontColor(Color) override {}
    void rectangle(int, int, int, int) override {}
    // Only the loop draws ellipses, two dots inside its own state.
    void ellipse(int, int, int, int) override {}
    // Only a label is a rounded box.
    void roundRect(int x1, int y1, int x2, int y2) override {
        // The corners may come in either order, while overlap() needs left below right and top
        // below bottom. A second rounded box would replace the first.
        m_shape->label =
            PixelBox{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
    }
    void polygon(std::span<const Point> points) override {
        // The modulo closes the outline: three points give the segments 0-1, 1-2 and 2-0.
        for (std::size_t i = 0; i < points.size(); ++i)
            add({points[i], points[(i + 1) % points.size()]});
    }
    void moveTo(int x, int y) override { m_pen = {x, y}; }
    void lineTo(int x, int y) override {
        add({m_pen, {x, y}});
        m_pen = {x, y};
    }
    void textOut(int, int, std::string_view) override {}
    int textWidth(std::string_view text) override { return m_metrics.textWidth(text); }
    int textHeight(std::string_view text) override { return m_metrics.textHeight(text); }

private:
    void add(Segment s) {
        m_shape->segments.push_back(s);
        PixelBox &r = m_shape->reach;
        const PixelBox box{std::min(s.a.x, s.b.x), std::min(s.a.y, s.b.y), std::max(s.a.x, s.b.x),
                           std::max(s.a.y, s.b.y)};
        // The first segment sets the reach by itself. Growing the default box would take in the
        // corner (0, 0) each time, and passesThrough() could then reject far fewer shapes early.
        if (m_first)
            r = box;
        else
            r = {std::min(r.left, box.left), std::min(r.top, box.top), std::max(r.right, box.right),
                 std::max(r.bottom, box.bottom)};
        m_first = false;
    }

    Canvas &m_metrics;
    EdgeShape *m_shape = nullptr;
    Point m_pen;
    bool m_first = true;
};

bool overlap(const PixelBox &a, const PixelBox &b) {
    // Strict comparisons fit boxes whose right and bottom are exclusive: a box ending at 30 and
    // one starting at 30 do not overlap.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Whether the segment meets the closed box [x1, x2] x [y1, y2] (Liang-Barsky clipping).
bool segmentMeetsBox(const Segment &s, double x1, double y1, double x2, double y2) {
    const double dx = double(s.b.x) - s.a.x;
    const double dy = double(s.b.y) - s.a.y;
    double t0 = 0.0;
    double t1 = 1.0;
    // Each of the four sides narrows the range t0..t1 of the segment that is still inside; p is
    // negative where the segment enters across a side and positive where it leaves. For (0, 5) to
    // (10, 5) and a box from x = 4 to 6, the left side raises t0 to 0.4 and the right side lowers
    // t1 to 0.6, so they meet.
    const std::array<double, 4> p{-dx, dx, -dy, dy};
    const std::array<double, 4> q{s.a.x - x1, x2 - s.a.x, s.a.y - y1, y2 - s.a.y};
    for (std::size_t i = 0; i < 4; ++i) {
        // The segment runs parallel to this side, so it is either wholly outside it or not limited
        // by it. Leaving here also avoids a division by zero and turns a segment of no length into
        // a test of one point.
        if (p[i] == 0.0) {
            if (q[i] < 0.0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    return true;
}

// The side of the line through a and b that p lies on: positive, negative or 0 on the line.
std::int64_t side(Point a, Point b, Point p) {
    // Widened before subtracting, since the product of two coordinate differences can exceed an
    // int.
    return (std::int64_t{b.x} - a.x) * (std::int64_t{p.y} - a.y) -
           (std::int64_t{b.y} - a.y) * (std::int64_t{p.x} - a.x);
}

// This looks at the bounding box of a and b only. It proves that p is on the segment just where
// side() has already given 0, which is how meetingPoint() uses it.
bool withinBox(Point a, Point b, Point p) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

// Where two segments meet, or nothing; of two that overlap along one line, an end of one that
// lies on the other.
std::optional<Point> meetingPoint(const Segment &s, const Segment &t) {
    const std::int64_t d1 = side(t.a, t.b, s.a);
    const std::int64_t d2 = side(t.a, t.b, s.b);
    const std::int64_t d3 = side(s.a, s.b, t.a);
    const std::int64_t d4 = side(s.a, s.b, t.b);
    // A true crossing: the ends of each segment lie strictly on opposite sides of the other. The
    // distances d1 and d2 then give the share of s before the crossing: 3 and -1 give 0.75, so s
    // from (0, 0) to (8, 0) is met at (6, 0).
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) {
        const double f = double(d1) / double(d1 - d2);
        return Point{truncateToInt(s.a.x + f * (double(s.b.x) - s.a.x)),
                     truncateToInt(s.a.y + f * (double(s.b.y) - s.a.y))};
    }
    // What remains is a touch or an overlap, where an end of one segment lies on the other. The
    // order of these tests decides which end is returned when several qualify.
    if (d1 == 0 && withinBox(t.a, t.b, s.a))
        return s.a;
    if (d2 == 0 && withinBox(t.a, t.b, s.b))
        return s.b;
    if (d3 == 0 && withinBox(s.a, s.b, t.a))
        return t.a;
    if (d4 == 0 && withinBox(s.a, s.b, t.b))
        return t.b;
    return std::nullopt;
}

double squaredDistanceToSegment(const Segment &s, double cx, double cy) {
    const double dx = double(s.b.x) - s.a.x;
    const double dy = double(s.b.y) - s.a.y;
    const double length2 = dx * dx + dy * dy;
    // A segment of no length is measured from its one point. The clamp below keeps the nearest
    // point between the ends, not on the line extended past them.
    double t = length2 == 0.0 ? 0.0 : ((cx - s.a.x) * dx + (cy - s.a.y) * dy) / length2;
    t = std::clamp(t, 0.0, 1.0);
    const double px = s.a.x + t * dx - cx;
    const double py = s.a.y + t * dy - cy;
    return px * px + py * py;
}

} // namespace

struct DiagramGeometry::Data {
    Data(const StateTable &s, const TransitionTable &t, int w, int h, Canvas &metrics)
        : plan(planDiagram(s, t)), width(w), height(h), canvas(metrics) {
        // Runs before any position is used, so tables with a faulty cell end the construction
        // here.
        requireNoFault(plan);
    }

    DiagramPlan plan; // its states move with the geometry's
    int width;
    int height;
    ShapeCanvas canvas;
    std::vector<int> drawnEdges;   // transition rows the picture draws, before it stops
    std::vector<EdgeShape> shapes; // one a drawn edge
    std::optional<EdgeShape> startArrow;
    // A loop is listed once, under its only state.
    std::vector<std::vector<int>> edgesAt; // per state: indices into drawnEdges ending on it

    Point centre(int row) const {
        const PlannedState &s = plan.states[static_cast<std::size_t>(row)];
        return {s.x, s.y};
    }

    PixelBox stateBox(int row) const {
        const Point c = centre(row);
        return {c.x - HalfState, c.y - HalfState, c.x + HalfState, c.y + HalfState};
    }

    bool passesThrough(const EdgeShape &shape, int row) const {
        const Point c = centre(row);
        // 15 - 2 leaves 13 pixels on each side of the centre.
        const int inner = HalfState - GrazeInset;
        const PixelBox box{c.x - inner, c.y - inner, c.x + inner, c.y + inner};
        // A cheap rejection before the loop over the segments. Boxes that merely touch are kept
        // for the exact test, because reach includes its far sides.
        if (shape.segments.empty() || shape.reach.right < box.left ||
            box.right < shape.reach.left || shape.reach.bottom < box.top ||
            box.bottom < shape.reach.top)
            return false;
        const bool circle = plan.states[static_cast<std::size_t>(row)].shape == StateShape::Circle;
        // A circle is hit when a line comes nearer than 13 pixels, compared as squares (169) to
        // spare the root. Other shapes are tested as a closed square, so there a line at exactly
        // 13 pixels counts.
        for (const Segment &s : shape.segments) {
            if (circle ? squaredDistanceToSegment(s, c.x, c.y) < double(inner) * inner
                       : segmentMeetsBox(s, box.left, box.top, box.right, box.bottom))
                return true;
        }
        return false;
    }

    // The index counts drawn edges, not transition rows. The shape is cleared first, so the call
    // can be repeated after every move.
    void drawEdge(std::size_t index) {
        canvas.start(shapes[index]);
        drawPlannedEdge(Picture{canvas, width, height}, plan,
                        plan.edges[static_cast<std::size_t>(drawnEdges[index])]);
    }

    void drawStartArrow() {
        if (!plan.startArrow) {
            startArrow.reset();
            return;
        }
        startArrow.emplace();
        canvas.start(*startArrow);
        drawPlannedStartArrow(canvas, plan);
    }

    void drawAll() {
        drawStartArrow();
        for (std::size_t i = 0; i < shapes.size(); ++i)
            drawEdge(i);
    }
};

DiagramGeometry::DiagramGeometry(const StateTable &states, const TransitionTable &transitions,
                                 int width, int height, Canvas &metrics)
    : m_data(std::make_unique<Data>(states, transitions, width, height, metrics)) {
    Data &d = *m_data;
    d.edgesAt.resize(d.plan.states.size());
    for (std::size_t row = 0; row < d.plan.edges.size(); ++row) {
        const PlannedEdge &e = d.plan.edges[row];
        // The picture stops at the first edge that names no state.
        if (e.route == EdgeRoute::Missing)
            break;
        // Taken before push_back, so it is the place the new edge gets in drawnEdges and later in
        // shapes.
        const std::size_t index = d.drawnEdges.size();
        d.drawnEdges.push_back(static_cast<int>(row));
        d.edgesAt[static_cast<std::size_t>(e.fromState)].push_back(static_cast<int>(index));
        if (e.toState != e.fromState)
            d.edgesAt[static_cast<std::size_t>(e.toState)].push_back(static_cast<int>(index));
    }
    d.shapes.resize(d.drawnEdges.size());
    d.drawAll();
}

// Defined here, where Data is complete; the header only declares it, and unique_ptr cannot delete
// an incomplete type.
DiagramGeometry::~DiagramGeometry() = default;

int DiagramGeometry::stateCount() const {
    return static_cast<int>(m_data->plan.states.size());
}

// at() throws std::out_of_range for a row outside the table; a negative row becomes a huge index
// and throws too.
Point DiagramGeometry::position(int state) const {
    const PlannedState &s = m_data->plan.states.at(static_cast<std::size_t>(state));
    return {s.x, s.y};
}

// The plan has to move first, since the drawing reads its centres from it. The start arrow is tied
// to state 0, so it is recorded again for that state alone.
void DiagramGeometry::setPosition(int state, Point centre) {
    Data &d = *m_data;
    movePlannedState(d.plan, state, centre.x, centre.y);
    if (state == 0)
        d.drawStartArrow();
    for (const int index : d.edgesAt[static_cast<std::size_t>(state)])
        d.drawEdge(static_cast<std::size_t>(index));
}

void DiagramGeometry::setPositions(const std::vector<Point> &centres) {
    Data &d = *m_data;
    // A shorter list moves only the first states, and surplus entries are ignored. Drawing once
    // after all the moves records each edge one time.
    const std::size_t count = std::min(centres.size(), d.plan.states.size());
    for (std::size_t row = 0; row < count; ++row)
        movePlannedState(d.plan, static_cast<int>(row), centres[row].x, centres[row].y);
    d.drawAll();
}

void DiagramGeometry::setPictureSize(int width, int height) {
    m_data->width = width;
    m_data->height = height;
    // Only an edge towards the far corner depends on the size, but it costs little to be sure.
    m_data->drawAll();
}

std::vector<Collision> DiagramGeometry::collisions() const {
    const Data &d = *m_data;
    const int stateCount = static_cast<int>(d.plan.states.size());
    std::vector<Collision> found;

    // Adds one entry for each state a shape passes through, however many of its lines do so. The
    // shape's own ends are left out because it meets them by design; the start arrow gives state 0
    // for both.
    const auto throughStates = [&](const EdgeShape &shape, int edge, int from, int to) {
        for (int row = 0; row < stateCount; ++row) {
            if (row != from && row != to && d.passesThrough(shape, row))
                found.push_back({CollisionKind::EdgeThroughState, edge, -1, row, -1});
        }
    };
    if (d.startArrow)
        throughStates(*d.startArrow, -1, 0, 0);
    for (std::size_t i = 0; i < d.shapes.size(); ++i) {
        const PlannedEdge &e = d.plan.edges[static_cast<std::size_t>(d.drawnEdges[i])];
        throughStates(d.shapes[i], d.drawnEdges[i], e.fromState, e.toState);
    }

    for (std::size_t i = 0; i < d.shapes.size(); ++i) {
        if (!d.shapes[i].label)
            continue;
        for (int row = 0; row < stateCount; ++row) {
            // Unlike the test of lines, this one also counts the states at the edge's own ends.
            if (overlap(*d.shapes[i].label, d.stateBox(row)))
                found.push_back({CollisionKind::LabelOnState, d.drawnEdges[i], -1, row, -1});
        }
    }

    for (std::size_t i = 0; i < d.shapes.size(); ++i) {
        if (!d.shapes[i].label)
            continue;
        // With j below i each pair comes up once, the later edge first.
        for (std::size_t j = 0; j < i; ++j) {
            if (d.shapes[j].label && overlap(*d.shapes[i].label, *d.shapes[j].label))
                found.push_back(
                    {CollisionKind::LabelOnLabel, d.drawnEdges[i], d.drawnEdges[j], -1, -1});
        }
    }

    for (int a = 0; a < stateCount; ++a) {
        for (int b = a + 1; b < stateCount; ++b) {
            if (overlap(d.stateBox(a), d.stateBox(b)))
                found.push_back({CollisionKind::StatesOverlap, -1, -1, a, b});
        }
    }

    for (int row = 0; row < stateCount; ++row) {
        const PixelBox box = d.stateBox(row);
        // The right side is exclusive: in a picture 400 wide a centre at x = 385 still fits, and
        // 386 does not.
        if (box.left < 0 || box.top < 0 || box.right > d.width || box.bottom > d.height)
            found.push_back({CollisionKind::StateOutside, -1, -1, row, -1});
    }

    // The start arrow runs from the picture's corner on every arrangement: the further its
    // state stands from the corner, the more of the diagram it may cross.
    if (d.startArrow && stateCount > 0) {
        const Point start = d.centre(0);
        const double clear = double(HalfState) + HeadLength + GrazeInset;
        const auto farFromStart = [&](Point p) {
            const double dx = double(p.x) - start.x;
            const double dy = double(p.y) - start.y;
            return dx * dx + dy * dy > clear * clear;
        };
        const std::vector<Segment> &arrow = d.startArrow->segments;
        for (std::size_t i = 0; i < d.shapes.size(); ++i) {
            const EdgeShape &shape = d.shapes[i];
            // An edge is reported once, however often the arrow meets it.
            const bool crosses = std::any_of(arrow.begin(), arrow.end(), [&](const Segment &a) {
                return std::any_of(shape.segments.begin(), shape.segments.end(),
                                   [&](const Segment &e) {
                                       const std::optional<Point> p = meetingPoint(a, e);
                                       return p && farFromStart(*p);
                                   });
            });
            if (crosses)
                found.push_back({CollisionKind::ArrowCrossesEdge, d.drawnEdges[i], -1, -1, -1});
        }
        for (std::size_t i = 0; i < d.shapes.size(); ++i) {
            if (!d.shapes[i].label)
                continue;
            const PixelBox &box = *d.shapes[i].label;
            // The label's right and bottom are exclusive but the clipping takes a closed box,
            // hence the minus one: 40 to 60 is tested as 40 to 59.
            const bool covers = std::any_of(arrow.begin(), arrow.end(), [&](const Segment &a) {
                return segmentMeetsBox(a, box.left, box.top, box.right - 1, box.bottom - 1);
            });
            if (covers)
                found.push_back({CollisionKind::ArrowOnLabel, d.drawnEdges[i], -1, -1, -1});
        }
    }
    return found;
}

// Nothing is cached, so each call runs all the collision tests again.
int DiagramGeometry::score() const {
    return static_cast<int>(collisions().size());
}

std::optional<PixelBox> DiagramGeometry::extent() const {
    const Data &d = *m_data;
    if (d.plan.states.empty())
        return std::nullopt;
    // Starts from a real state, as a default box would stretch the result to (0, 0). Labels are
    // added, but the lines of edges are not.
    PixelBox all = d.stateBox(0);
    const auto add = [&all](const PixelBox &b) {
        all = {std::min(all.left, b.left), std::min(all.top, b.top), std::max(all.right, b.right),
               std::max(all.bottom, b.bottom)};
    };
    for (int row = 1; row < static_cast<int>(d.plan.states.size()); ++row)
        add(d.stateBox(row));
    for (const EdgeShape &shape : d.shapes) {
        if (shape.label)
            add(*shape.label);
    }
    return all;
}

std::vector<Collision> findCollisions(const StateTable &states, const TransitionTable &transitions,
                                      int width, int height, Canvas &metrics) {
    return DiagramGeometry(states, transitions, width, height, metrics).collisions();
}

Point fittedSize(const DiagramGeometry &geometry) {
    const std::optional<PixelBox> extent = geometry.extent();
    if (!extent)
        return {MinPictureSide, MinPictureSide};
    // The sum is made in 64 bits so that adding the margin cannot overflow, then clamped to the
    // allowed sides. Only the extent's right and bottom matter, as the picture begins at 0.
    const auto side = [](int far) {
        return clampToInt(std::clamp<std::int64_t>(std::int64_t{far} + FitMargin, MinPictureSide,
                                                   MaxPictureSide));
    };
    return {side(extent->right), side(extent->bottom)};
}

} // namespace rgfa
