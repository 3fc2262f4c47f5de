#pragma once

#include "analysis/automaton.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rgfa {

//! A terminal letter standing for a symbol of a JFLAP file that is no letter a to z ("0"),
//! written in UTF-8.
struct SymbolRenaming {
    char letter = 0;
    std::string symbol;
    friend bool operator==(const SymbolRenaming &, const SymbolRenaming &) = default;
};

//! Whether `symbol` can be kept in a layout's text as one word: bytes of visible ASCII or
//! above it, no space.
bool isKeptSymbol(std::string_view symbol);

//! The picture's size and where each state stands, as kept beside a grammar file in
//! "NAME.rg-fa.layout". Its text:
//!
//!     RG-FA layout 1
//!     size 284 284
//!     states 5
//!     A 35 35
//!     B 115 35
//!     ...
//!
//! one line a StateTable row, in the table's order: the state's name and its X and Y. A grammar
//! imported from a JFLAP file whose symbols were not letters a to z adds what each letter stands
//! for, after the states (a layout without them reads as it always did):
//!
//!     symbols 2
//!     a 0
//!     b 1
struct SavedLayout {
    //! One StateTable row's state and its centre.
    struct Place {
        std::string name;
        int x = 0;
        int y = 0;
        friend bool operator==(const Place &, const Place &) = default;
    };
    int width = 0;
    int height = 0;
    std::vector<Place> places;
    //! The symbols of the JFLAP file the grammar came from, each for the letter it was renamed
    //! to, in the order they first appeared; empty for every other grammar.
    std::vector<SymbolRenaming> symbols;
    friend bool operator==(const SavedLayout &, const SavedLayout &) = default;
};

//! The first line of a layout's text.
inline constexpr std::string_view LayoutHeader = "RG-FA layout 1";
//! The ending a grammar file's name takes for its layout's file.
inline constexpr std::string_view LayoutSuffix = ".layout";
//! A position kept is at most this far from the picture's corner either way: far beyond any
//! place a drag or an arrangement gives, and small enough to be no accident of a broken file.
inline constexpr int LayoutPositionLimit = 1000000;

//! Why a layout's text was not used.
struct LayoutIssue {
    enum class Kind {
        None,
        NotALayout, //!< the first line is not LayoutHeader
        BadLine,    //!< `line` is not what that line must be
        Partial,    //!< the text ends after `found` of the `expected` states it announces
        Stale,      //!< the grammar's states are no longer those of the layout
    };
    Kind kind = Kind::None;
    int line = 0;     //!< BadLine: the line, counted from 1
    int expected = 0; //!< Partial: states announced; Stale: states of the grammar
    int found = 0;    //!< Partial: state lines present; Stale: states of the layout
    int row = -1;     //!< Stale: the first row whose name differs; -1 when the counts differ
    std::string name; //!< Stale with a row: the grammar's name of that row
    std::string kept; //!< Stale with a row: the layout's name of that row

    friend bool operator==(const LayoutIssue &, const LayoutIssue &) = default;
};

//! A layout read from its text, or why it could not be.
struct LayoutReading {
    std::optional<SavedLayout> layout;
    LayoutIssue issue;
};

//! Returns the layout's text; it reads back as the same layout.
std::string layoutText(const SavedLayout &layout);

//! Reads a layout's text; lines may end in LF or CR LF, and empty lines after the last state
//! are allowed. Anything else gives the issue and no layout.
LayoutReading readLayoutText(std::string_view text);

//! Returns the layout of a StateTable's rows in a picture of `width` by `height`; nothing
//! when a row is not placed yet or holds a position that is no integer within
//! LayoutPositionLimit.
std::optional<SavedLayout> captureLayout(const StateTable &states, int width, int height);

//! Returns why `layout` does not fit the table: it fits when it has one place a row, with the
//! row's name, in the same order. Kind::None when it fits.
LayoutIssue layoutFit(const SavedLayout &layout, const StateTable &states);

//! Writes every place of a fitting layout into the table's X and Y cells.
void applyLayout(const SavedLayout &layout, StateTable &states);

} // namespace rgfa
