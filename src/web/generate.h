#pragma once

#include <emscripten/val.h>

#include <string>

namespace rgfa::web {

//! A batch of random grammars as the window's generation dialog makes them: the same settings
//! give the same grammars. [{ name, text }]
emscripten::val generate(const std::string &name, int count, int nonterminals, int terminals);

} // namespace rgfa::web
