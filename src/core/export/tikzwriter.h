#pragma once

#include "analysis/automaton.h"
#include "export/writerhelpers.h"

#include <string>
#include <string_view>

namespace rgfa {

//! What the TikZ writer produces.
struct TikzOptions {
    //! Only the tikzpicture, for a document that loads TikZ and its automata library itself;
    //! otherwise a whole document that pdflatex compiles to a page the size of the picture.
    bool fragment = false;
};

//! Micrometres of TikZ per picture pixel: one 80-pixel grid step is 2 cm.
inline constexpr int TikzMicrometresPerPixel = 250;

//! Returns bytes as LaTeX text: the special characters as commands that print them, and bytes
//! that are control characters or above 127 as their hexadecimal code in angle brackets.
std::string texEscape(std::string_view bytes);

//! Returns the diagram as a TikZ picture of the automata library: every state where the
//! picture has it (y flipped), squares and circles, the start arrow, the labelled edges bent
//! and looped as the picture draws them. An edge with a missing end becomes a comment.
std::string writeTikz(const DiagramPlan &plan, const TikzOptions &options = {});

//! Plans the diagram from the tables after the layout pass and writes it as TikZ.
std::string writeTikz(const StateTable &states, const TransitionTable &transitions,
                      const TikzOptions &options = {});

} // namespace rgfa
