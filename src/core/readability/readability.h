#pragma once

#include "analysis/automaton.h"
#include "drawing/canvas.h"

#include <memory>
#include <optional>
#include <vector>

namespace rgfa {

//! What hides part of the diagram from its reader.
enum class CollisionKind {
    EdgeThroughState, //!< a straight edge, bow or loop passes through a state other than its ends
    LabelOnState,     //!< a label box lies (partly) under a state
    LabelOnLabel,     //!< a later edge's label box covers an earlier one's
    StatesOverlap,    //!< two states overlap
    StateOutside,     //!< a state is (partly) outside the picture
    ArrowCrossesEdge, //!< the start arrow, drawn from the picture's corner, crosses an edge
    ArrowOnLabel,     //!< the start arrow runs through an edge's label
};

//! One collision. Edges are TransitionTable rows (-1 for the start arrow), states StateTable rows.
struct Collision {
    CollisionKind kind = CollisionKind::StateOutside;
    int edge = -1;       //!< the edge that passes or whose label is covered (or covers)
    int otherEdge = -1;  //!< LabelOnLabel: the earlier edge, whose label is covered
    int state = -1;      //!< the state passed through, covering, overlapping or outside
    int otherState = -1; //!< StatesOverlap: the later of the two states
    friend bool operator==(const Collision &, const Collision &) = default;
};

//! A box in picture pixels, from (left, top) up to but not including (right, bottom).
struct PixelBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const PixelBox &, const PixelBox &) = default;
};

//! The diagram's shapes as the drawing routines lay them down: the box of every state, and for
//! every edge the picture draws its lines and label box. It reads the plan of the diagram and
//! draws each edge with the picture's own routine on a canvas that only collects shapes, so
//! the score needs no pixels. Text widths come from the canvas given, so that a label box is
//! as wide as the picture that canvas stands for draws it.
class DiagramGeometry {
public:
    //! Reads the tables after the layout pass (every state has a position). `metrics` is asked
    //! for text sizes only and must outlive the geometry.
    //! Throws std::runtime_error when a position or kind cell holds no valid integer.
    DiagramGeometry(const StateTable &states, const TransitionTable &transitions, int width,
                    int height, Canvas &metrics);
    ~DiagramGeometry();
    DiagramGeometry(const DiagramGeometry &) = delete;
    DiagramGeometry &operator=(const DiagramGeometry &) = delete;

    //! Returns the number of states.
    int stateCount() const;
    //! Returns the centre of a state.
    Point position(int state) const;
    //! Moves a state and draws again the edges that end on it.
    void setPosition(int state, Point centre);
    //! Moves every state (one position a StateTable row) and draws every edge again.
    void setPositions(const std::vector<Point> &centres);
    //! Sets the picture's size, against which states count as outside.
    void setPictureSize(int width, int height);

    //! Returns every collision: edges through states, labels under states, labels under
    //! labels, overlapping states, states outside the picture, then the edges and labels the
    //! start arrow crosses, in that order. Near the start state, where the edges that end on
    //! it meet the arrow's head, nothing counts as crossed.
    std::vector<Collision> collisions() const;
    //! Returns the number of collisions, the readability score (0 is best).
    int score() const;
    //! Returns the box that holds every state and every label box, or nothing for a diagram
    //! without states.
    std::optional<PixelBox> extent() const;

private:
    struct Data;
    std::unique_ptr<Data> m_data;
};

//! The most states a diagram may have to be scored or arranged: the work grows with the square
//! of the states, and so may the collisions of a large grid.
inline constexpr int ScoredStateLimit = 400;

//! Returns the collisions of the diagram the tables give (after the layout pass) on a picture
//! of width by height pixels.
std::vector<Collision> findCollisions(const StateTable &states, const TransitionTable &transitions,
                                      int width, int height, Canvas &metrics);

//! The margin "Fit" leaves around the states and labels.
inline constexpr int FitMargin = 20;

//! Returns the picture size that holds every state and label with FitMargin to spare on the
//! right and at the bottom, each side within MinPictureSide..MaxPictureSide.
Point fittedSize(const DiagramGeometry &geometry);

} // namespace rgfa
