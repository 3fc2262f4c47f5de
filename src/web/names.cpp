/*
 * Ties each enumerated kind of the core to the string the page knows it by. Every table is a
 * constant array of pairs, handed out as a span through its own accessor; nameOf searches that
 * span to name a single value, and names() sends the strings of all the tables at once. Since both
 * read the same arrays, what the page can list and what it receives in answers cannot drift apart.
 */
#include "names.h"

#include <array>
#include <string>

namespace rgfa::web {

namespace {

using emscripten::val;

// Values are found by comparison, not by position, so rows may stand in any order; if a kind were
// listed twice, the first row would win.
constexpr std::pair<StateShape, const char *> Shapes[] = {
    {StateShape::Box, "box"}, {StateShape::Circle, "circle"}, {StateShape::None, "none"}};

// A kind added to the enumeration needs a row here, or nameOf answers "" for it.
constexpr std::pair<NoteKind, const char *> NoteKinds[] = {
    {NoteKind::Form, "form"},
    {NoteKind::NotARule, "notARule"},
    {NoteKind::SpacesOnly, "spacesOnly"},
    {NoteKind::BlankRightSide, "blankRightSide"},
    {NoteKind::BlankAlternative, "blankAlternative"},
    {NoteKind::Misfit, "misfit"},
    {NoteKind::NotDrawn, "notDrawn"},
    {NoteKind::UndefinedNonterminal, "undefinedNonterminal"},
    {NoteKind::DrawingStops, "drawingStops"},
    {NoteKind::Unreachable, "unreachable"},
    {NoteKind::Unproductive, "unproductive"},
};

// "noRules" and "mixed" also occur among the problems, so a name means something only together
// with the field it came in.
constexpr std::pair<GrammarKind, const char *> Forms[] = {
    {GrammarKind::NoRules, "noRules"},   {GrammarKind::RightAndLeftLinear, "rightAndLeft"},
    {GrammarKind::RightLinear, "right"}, {GrammarKind::LeftLinear, "left"},
    {GrammarKind::Mixed, "mixed"},
};

// None has no name: the page reads "" as no problem.
constexpr std::pair<ConversionProblemKind, const char *> Problems[] = {
    {ConversionProblemKind::None, ""},
    {ConversionProblemKind::NoRules, "noRules"},
    {ConversionProblemKind::Mixed, "mixed"},
    {ConversionProblemKind::TooManyStates, "tooManyStates"},
    {ConversionProblemKind::ExpressionTooLong, "expressionTooLong"},
    {ConversionProblemKind::ChainTooLong, "chainTooLong"},
    {ConversionProblemKind::SetsTooLarge, "setsTooLarge"},
    {ConversionProblemKind::InputTooLong, "inputTooLong"},
    {ConversionProblemKind::TooManyNonterminals, "tooManyNonterminals"},
};

// The strings are a contract of their own and need not repeat the enumerator: ArrowCrossesEdge is
// sent as "startArrowCrossesEdge".
constexpr std::pair<CollisionKind, const char *> Collisions[] = {
    {CollisionKind::EdgeThroughState, "edgeThroughState"},
    {CollisionKind::LabelOnState, "labelOnState"},
    {CollisionKind::LabelOnLabel, "labelOnLabel"},
    {CollisionKind::StatesOverlap, "statesOverlap"},
    {CollisionKind::StateOutside, "stateOutside"},
    {CollisionKind::ArrowCrossesEdge, "startArrowCrossesEdge"},
    {CollisionKind::ArrowOnLabel, "startArrowOnLabel"},
};

constexpr std::pair<Verdict, const char *> Verdicts[] = {{Verdict::Derived, "derived"},
                                                         {Verdict::NotDerived, "notDerived"},
                                                         {Verdict::TooLong, "tooLong"}};

// None is listed with "", the same answer nameOf gives for an unlisted kind, so a refusal left out
// of this table would read as no refusal.
constexpr std::pair<Refusal, const char *> Refusals[] = {
    {Refusal::None, ""},           {Refusal::NotATerminal, "notATerminal"},
    {Refusal::NoRules, "noRules"}, {Refusal::NotInLanguage, "notInLanguage"},
    {Refusal::TooLong, "tooLong"},
};

constexpr std::pair<RunOutcome, const char *> RunOutcomes[] = {
    {RunOutcome::Running, "running"},
    {RunOutcome::Accepted, "accepted"},
    {RunOutcome::NoMove, "noMove"},
    {RunOutcome::NotFinal, "notFinal"},
};

// Keeps the table's order and includes empty names, so the refusals begin with "".
template <typename Kind> val list(NameTable<Kind> table) {
    val out = val::array();
    for (const auto &entry : table)
        out.call<void>("push", val(std::string(entry.second)));
    return out;
}

} // namespace

// The span refers to an array of static storage, so callers may keep it, and its length follows
// the array as rows are added.
NameTable<StateShape> shapeNames() {
    return Shapes;
}
NameTable<NoteKind> noteKindNames() {
    return NoteKinds;
}
NameTable<GrammarKind> formNames() {
    return Forms;
}
NameTable<ConversionProblemKind> problemNames() {
    return Problems;
}
NameTable<CollisionKind> collisionNames() {
    return Collisions;
}
NameTable<Verdict> verdictNames() {
    return Verdicts;
}
NameTable<Refusal> refusalNames() {
    return Refusals;
}
NameTable<RunOutcome> runOutcomeNames() {
    return RunOutcomes;
}

// A new table must be added here as well as given an accessor, or its names are missing from what
// the page can compare.
val names() {
    val out = val::object();
    out.set("shape", list(shapeNames()));
    out.set("noteKind", list(noteKindNames()));
    out.set("form", list(formNames()));
    out.set("problem", list(problemNames()));
    out.set("collision", list(collisionNames()));
    out.set("verdict", list(verdictNames()));
    out.set("refusal", list(refusalNames()));
    out.set("runOutcome", list(runOutcomeNames()));
    return out;
}

} // namespace rgfa::web
