#pragma once

#include "automaton.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rgfa {

//! The grammar as the analysis reads it: a list of lines, one byte a character.
using GrammarLines = std::vector<std::string>;

//! The editor's key filter: whether a typed character may reach the editor (the letters, "#",
//! "-", "|", ">", Enter, Backspace and Delete). Shortcuts are not typed characters.
bool mayType(char32_t character);

//! Splits text into lines: CR LF, a lone CR and a lone LF each end a line; a line break at the
//! very end adds no empty line.
GrammarLines splitLines(std::string_view text);

//! Returns 1, accepting, when a rule line has an alternative that ends a derivation ("#" alone
//! or lowercase letters only), otherwise 2.
int classifyRule(std::string_view line);

//! Returns `list` with `symbol` appended after a "," unless its first character is already in it.
std::string addUniqueSymbol(std::string_view list, std::string_view symbol);

//! Keeps the S field in step with the N field: its first character, or empty text.
void edit1Change(GrammarFields &fields);

//! Returns the local time of day as hh:mm:ss.
std::string timeOfDayText();

//! Returns the analysis' time-stamped log line, "[file1] [Time:hh:mm:ss]", for now.
std::string analysisTimeLine();

//! Writes one StateTable row for each rule line and the final row "#", fills the N, T and S
//! fields and appends the time-stamped line to the log.
void buildStateTable(const GrammarLines &lines, StateTable &states, GrammarFields &fields,
                     MessageLog &log);

//! Returns an alternative's label (mode 1) or its target (mode 2); either may be empty.
std::string extractAlternativePart(std::string_view alternative, int mode);

//! Adds the edge from `from` to `to` with `label`, or merges the label into the row that
//! already joins them.
void addTransition(TransitionTable &transitions, std::string_view from, std::string_view label,
                   std::string_view to);

//! Turns every alternative of one or two characters of every line into an edge. It does not
//! reset the table: the caller empties it first.
void buildTransitionTable(std::span<const std::string> lines, TransitionTable &transitions);

//! The analysis step of a redraw: empties the TransitionTable and runs both builders.
void analyse(const GrammarLines &lines, Automaton &automaton);

} // namespace rgfa
