#pragma once

#include "analysis/automaton.h"
#include "export/writerhelpers.h"
#include "layout/picturesize.h"

#include <functional>
#include <string>
#include <string_view>

namespace rgfa {

//! What the DOT writer needs beyond the tables.
struct DotOptions {
    //! Height of the picture in pixels; positions are flipped within it, as y grows upwards
    //! in Graphviz.
    int pictureHeight = DefaultPictureSide;
    //! Decodes bytes above 127; without one they are read as Latin-1.
    ByteDecoder decodeByte;
};

//! Returns bytes as the text of a quoted DOT string: quotes and backslashes escaped, bytes
//! above 127 as numeric character references of their decoded characters, control characters
//! as their hexadecimal code in angle brackets. The result is plain ASCII.
std::string dotEscape(std::string_view bytes, const ByteDecoder &decodeByte = {});

//! Returns the diagram as a Graphviz digraph: states shaped as in the picture and pinned to its
//! positions in points, so that `neato -n` keeps the layout and `dot` makes its own, the start
//! arrow from the picture's top-left corner and the labelled edges. An edge with a missing end
//! becomes a comment.
std::string writeDot(const DiagramPlan &plan, const DotOptions &options = {});

//! Plans the diagram from the tables after the layout pass and writes it as DOT.
std::string writeDot(const StateTable &states, const TransitionTable &transitions,
                     const DotOptions &options = {});

} // namespace rgfa
