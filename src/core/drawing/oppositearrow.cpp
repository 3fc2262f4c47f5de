/*
 * Draws the bowed arrow for one edge of an opposite pair as a chain of short straight lines. The
 * edge is first sorted by direction, and a Bow built for that case supplies the starting
 * parameter, the loop test, the step, the points and the label's place. The drawing loop follows
 * these points towards the target, at most 32 of them, and notes in a SweepEnd where the curve
 * first comes near the target and where it stops. finishSweep then receives that record with the
 * label.
 */
#include "drawing/diagram.h"
#include "drawing/pixels.h"
#include "drawing/sweep.h"

#include <algorithm>
#include <cmath>
#include <optional>

// The bow is half an ellipse on the chord between the two centres, swept by a parameter t that
// starts and stops at the decimals 3.14, 1.57 and 4.71 rather than at multiples of pi, and that
// is stored in single precision after each step of the double constant 0.1.

namespace rgfa {

namespace {

enum class BowCase { Downward, Upward, Rightward, Leftward, ObliqueRightward, ObliqueLeftward };

class Bow {
public:
    Bow(BowCase kind, float x1, float y1, float x2, float y2, int bowHeight)
        : m_kind(kind), m_x1(x1), m_y1(y1), m_x2(x2), m_y2(y2), m_b(bowHeight) {
        m_xm = single(double(std::min(x1, x2)) + std::fabs(double(x2) - x1) * 0.5);
        m_ym = single(double(std::min(y1, y2)) + std::fabs(double(y2) - y1) * 0.5);
        m_h = single(std::fabs(double(y2) - y1));
        m_w = single(std::fabs(double(x2) - x1));
        if (kind == BowCase::ObliqueRightward || kind == BowCase::ObliqueLeftward) {
            // bowCase picks an oblique case only where x1 and x2 differ, so the divisor is not
            // zero. The arctangent lies between -pi/2 and pi/2, so m_e points right even for a
            // leftward edge: from (40, 0) to (0, 30) it is (0.8, -0.6), leading from the target
            // back to the source.
            const float theta = single(std::atan((double(y2) - y1) / (double(x2) - x1)));
            m_d = single(std::sqrt((double(y2) - y1) * (double(y2) - y1) +
                                   (double(x2) - x1) * (double(x2) - x1)));
            m_e = {single(std::cos(double(theta))), single(std::sin(double(theta)))};
            m_n = {single(-std::sin(double(theta))), single(std::cos(double(theta)))};
        }
    }

    float start() const {
        switch (m_kind) {
        case BowCase::Downward:
            return 3.14f;
        case BowCase::Upward:
            return 0.0f;
        case BowCase::Leftward:
        case BowCase::ObliqueLeftward:
            return 1.57f;
        case BowCase::Rightward:
        case BowCase::ObliqueRightward:
            break;
        }
        return 4.71f;
    }

    // Each limit lies about pi away from the start, and the sweep ends just short of the target's
    // centre: Downward has its last point at t = 0.04, as the next value would be -0.06.
    bool goesOn(float t) const {
        switch (m_kind) {
        case BowCase::Downward:
            return t > 0.0;
        case BowCase::Upward:
            return t > -3.14;
        case BowCase::Leftward:
            return t > -1.57;
        case BowCase::ObliqueLeftward:
            return t < 4.71;
        case BowCase::Rightward:
        case BowCase::ObliqueRightward:
            break;
        }
        return t > 1.57;
    }

    // ObliqueLeftward is the one case that counts t upwards, which is why goesOn tests it with <
    // where the others use >.
    float next(float t) const {
        return single(m_kind == BowCase::ObliqueLeftward ? t + 0.1 : t - 0.1);
    }

    // One of sine and cosine moves the point along the chord, the other across it. Rightward from
    // (0, 50) to (100, 50) with height 40 starts near (0, 50) at t = 4.71, peaks near (50, 10) at
    // 3.14 and approaches (100, 50) towards 1.57.
    PointF at(double t) const {
        const double b = m_b;
        switch (m_kind) {
        case BowCase::Downward:
        case BowCase::Upward:
            return {single(m_xm + b * std::sin(t)), single(m_ym + (double(m_h) / 2) * std::cos(t))};
        case BowCase::Rightward:
            return {single(m_x2 - double(m_w) / 2 + (double(m_w) / 2) * std::sin(t)),
                    single(m_y1 + b * std::cos(t))};
        case BowCase::Leftward:
            return {single(m_x1 - double(m_w) / 2 + (double(m_w) / 2) * std::sin(t)),
                    single(m_y1 + b * std::cos(t))};
        case BowCase::ObliqueRightward:
            return across(m_x1, m_y1, single((double(m_d) / 2) * (1 + std::sin(t))),
                          single(b * std::cos(t)));
        case BowCase::ObliqueLeftward:
            break;
        }
        // sin(t) - 1 runs from 0 to -2, so the point moves up to m_d against m_e. As m_e points
        // back to the source here, the curve still ends at the target.
        return across(m_x1, m_y1, single((double(m_d) / 2) * (std::sin(t) - 1)),
                      single(-b * std::cos(t)));
    }

    PointF labelPoint() const {
        const double b = m_b;
        switch (m_kind) {
        case BowCase::Downward:
            return {single(m_xm + b), m_ym};
        case BowCase::Upward:
            return {single(m_xm - b), m_ym};
        case BowCase::Rightward:
            return {single(m_x2 - double(m_w) / 2), single(m_y1 - b)};
        case BowCase::Leftward:
            return {single(m_x1 - double(m_w) / 2), single(m_y1 + b)};
        case BowCase::ObliqueRightward:
            return at(3.14);
        case BowCase::ObliqueLeftward:
            break;
        }
        // At 6.28 the sine is about 0 and the cosine about 1, which puts the label half a chord
        // from the target and m_b along m_n, on the same side as the curve.
        return across(m_x2, m_y2, single((double(m_d) / 2) * (1 + std::sin(6.28))),
                      single(b * std::cos(6.28)));
    }

private:
    // (x, y) moved u along the chord's direction e and v along its normal n.
    PointF across(float x, float y, float u, float v) const {
        return {single(x + double(u) * m_e.x + double(v) * m_n.x),
                single(y + double(u) * m_e.y + double(v) * m_n.y)};
    }

    BowCase m_kind;
    float m_x1, m_y1, m_x2, m_y2;
    int m_b;
    float m_xm, m_ym, m_h, m_w;
    float m_d = 0.0f;
    PointF m_e, m_n;
};

// The comparisons are exact, so an edge that is only nearly vertical or horizontal counts as
// oblique.
std::optional<BowCase> bowCase(float x1, float y1, float x2, float y2) {
    if (x1 == x2) {
        if (y2 > y1)
            return BowCase::Downward;
        if (y2 < y1)
            return BowCase::Upward;
    } else if (y1 == y2) {
        if (x2 > x1)
            return BowCase::Rightward;
        if (x2 < x1)
            return BowCase::Leftward;
    } else if (x2 > x1) {
        return BowCase::ObliqueRightward;
    } else if (x2 < x1) {
        return BowCase::ObliqueLeftward;
    }
    // Equal centres, or a coordinate that is NaN: there is no bow to draw.
    return std::nullopt;
}

} // namespace

void drawOppositeArrow(Canvas &canvas, float x1, float y1, float x2, float y2, float headLength,
                       float, float stateSize, std::string_view labels, int bowHeight) {
    const std::optional<BowCase> kind = bowCase(x1, y1, x2, y2);
    if (!kind)
        return;
    const Bow bow(*kind, x1, y1, x2, y2, bowHeight);
    const PointF target{x2, y2};
    // With a stateSize of 30 and a headLength of 10 the radii are 25 and 15, compared below as the
    // squares 625 and 225.
    const float outer = single(double(stateSize) / 2 + headLength);
    const float inner = single(double(stateSize) / 2);
    const float outerSquared = single(double(outer) * outer);
    const float innerSquared = single(double(inner) * inner);

    canvas.moveTo(truncateToInt(x1), truncateToInt(y1));
    SweepEnd sweep;
    for (float t = bow.start(); bow.goesOn(t); t = bow.next(t)) {
        const PointF p = bow.at(t);
        canvas.lineTo(truncateToInt(p.x), truncateToInt(p.y));
        const float d2 = squaredDistance(p, target);
        // Only the first point within the outer radius is kept as the entry; the line goes on
        // until a point lies within the inner radius, and that point is drawn too.
        if (d2 <= outerSquared && !sweep.entry)
            sweep.entry = p;
        sweep.end = p;
        if (d2 <= innerSquared)
            break;
    }
    // A very high bow may pass the target without coming within the inner radius; it still
    // gets its label, and its head when some point came within the outer radius.
    finishSweep(canvas, sweep, bow.labelPoint(), labels);
}

} // namespace rgfa
