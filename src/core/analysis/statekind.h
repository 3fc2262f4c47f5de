#pragma once

#include <string_view>

namespace rgfa {

// The Kind cell of a StateTable row says whether the state is accepting, that is whether a word
// can end there. The picture draws an accepting state as a square and any other as a circle.

//! The Kind cell of an accepting state.
inline constexpr std::string_view AcceptingKind = "1";
//! The Kind cell of a state that is not accepting.
inline constexpr std::string_view NonAcceptingKind = "2";

} // namespace rgfa
