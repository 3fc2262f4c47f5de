#pragma once

// The names the page reads for the core's kinds: one table a kind, so that the page's test can
// compare every name the binding sends with those the page expects.

#include "conversions/dfa.h"
#include "layout/plan.h"
#include "readability/readability.h"
#include "words/grammarnote.h"
#include "words/lineargrammar.h"
#include "words/wordcheck.h"
#include "words/wordrun.h"

#include <emscripten/val.h>

#include <span>
#include <utility>

namespace rgfa::web {

template <typename Kind> using NameTable = std::span<const std::pair<Kind, const char *>>;

NameTable<StateShape> shapeNames();
NameTable<NoteKind> noteKindNames();
NameTable<GrammarKind> formNames();
NameTable<ConversionProblemKind> problemNames();
NameTable<CollisionKind> collisionNames();
NameTable<Verdict> verdictNames();
NameTable<Refusal> refusalNames();
NameTable<RunOutcome> runOutcomeNames();

//! The name of `kind` in `table`; "" for a kind the table does not hold.
template <typename Kind> const char *nameOf(NameTable<Kind> table, Kind kind) {
    for (const auto &[k, name] : table) {
        if (k == kind)
            return name;
    }
    return "";
}

//! Every table as arrays of names, by the name of what they name: { verdict: [...], ... }.
emscripten::val names();

} // namespace rgfa::web
