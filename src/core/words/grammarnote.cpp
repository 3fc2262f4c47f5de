#include "grammarnote.h"

#include "layout/plan.h"
#include "lineargrammar.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>

namespace rgfa {

namespace {

GrammarNote formNote(const LinearGrammar &grammar) {
    GrammarNote note;
    note.form = grammar.kind();
    if (grammar.kind() != GrammarKind::Mixed)
        return note;
    const RuleList rules = grammar.rules();
    const auto first = [&](AlternativeForm form) -> const Alternative & {
        return *std::find_if(rules.begin(), rules.end(),
                             [form](const Alternative &r) { return r.form == form; });
    };
    const Alternative &right = first(AlternativeForm::RightLinear);
    const Alternative &left = first(AlternativeForm::LeftLinear);
    note.symbol = std::string(right.text);
    note.symbolLine = right.line;
    note.other = std::string(left.text);
    note.otherLine = left.line;
    return note;
}

GrammarNote lineNote(int line, NoteKind kind, std::string symbol = {}) {
    GrammarNote note;
    note.line = line;
    note.kind = kind;
    note.symbol = std::move(symbol);
    return note;
}

// Calls `note(number, kind, alternative)` for each note on a single line, in line order; the
// alternative is the one named, or null.
template <class Note> void forEachLineNote(const LinearGrammar &grammar, Note &&note) {
    for (std::size_t n = 0; n < grammar.lines().size(); ++n) {
        const GrammarLine &line = grammar.lines()[n];
        const int number = static_cast<int>(n) + 1;
        if (line.kind == LineKind::Other)
            note(number, NoteKind::NotARule, nullptr);
        if (line.kind == LineKind::Spaces)
            note(number, NoteKind::SpacesOnly, nullptr);
        bool blankNoted = false;
        for (const Alternative &a : line.alternatives) {
            if (a.form == AlternativeForm::Blank && !blankNoted) {
                blankNoted = true;
                note(number,
                     line.alternatives.size() == 1 ? NoteKind::BlankRightSide
                                                   : NoteKind::BlankAlternative,
                     nullptr);
            }
            if (a.form == AlternativeForm::Misfit)
                note(number, NoteKind::Misfit, &a);
            if (a.terminals().size() >= 2)
                note(number, NoteKind::NotDrawn, &a);
        }
    }
}

// Adds the notes on single lines, with `others` (sorted by line) merged in: on the same line
// the line's own notes come first. The notes are counted first, for a grammar of a million
// lines may have about as many, and the vector is not to double and sort them again.
void addLineNotes(const LinearGrammar &grammar, const std::vector<GrammarNote> &others,
                  std::vector<GrammarNote> &notes) {
    std::size_t count = notes.size() + others.size();
    forEachLineNote(grammar, [&](int, NoteKind, const Alternative *) { ++count; });
    notes.reserve(count);
    auto next = others.begin();
    forEachLineNote(grammar, [&](int number, NoteKind kind, const Alternative *a) {
        for (; next != others.end() && next->line < number; ++next)
            notes.push_back(*next);
        notes.push_back(lineNote(number, kind, a ? std::string(a->text) : std::string()));
    });
    notes.insert(notes.end(), next, others.end());
}

// Names the edge at which the drawing stops, by the picture's own rule, on the line that made
// the edge: the transition builder is replayed line by line, up to that edge, to learn which
// line that is.
void addDrawingStop(const GrammarLines &lines, const StateTable &states,
                    const TransitionTable &transitions, std::vector<GrammarNote> &notes) {
    const std::optional<DrawingStop> stop = findDrawingStop(states, transitions);
    if (!stop)
        return;
    TransitionTable edges;
    int number = 0;
    while (edges.count() <= stop->edge && number < static_cast<int>(lines.size())) {
        buildTransitionTable(std::span(lines).subspan(static_cast<std::size_t>(number), 1), edges);
        ++number;
    }
    for (GrammarNote &note : notes) {
        if (note.kind == NoteKind::UndefinedNonterminal && note.line == number &&
            note.symbol == stop->name) {
            note.stopsDrawing = true;
            return;
        }
    }
    notes.push_back(lineNote(number, NoteKind::DrawingStops, stop->name));
}

void addNonterminalNotes(const LinearGrammar &grammar, std::vector<GrammarNote> &notes) {
    const auto index = [](char c) { return static_cast<std::size_t>(c - 'A'); };
    std::array<bool, 26> noted{};
    for (const Alternative &r : grammar.rules()) {
        const char x = r.nonterminal;
        if (x == 0 || grammar.heads(x) || noted[index(x)])
            continue;
        noted[index(x)] = true;
        notes.push_back(lineNote(r.line, NoteKind::UndefinedNonterminal, std::string(1, x)));
    }
    if (grammar.start() == 0)
        return;

    std::array<bool, 26> productive{};
    for (bool changed = true; changed;) {
        changed = false;
        for (const Alternative &r : grammar.rules()) {
            const char x = r.nonterminal;
            if (productive[index(r.head)] || (x != 0 && !productive[index(x)]))
                continue;
            productive[index(r.head)] = true;
            changed = true;
        }
    }
    std::array<bool, 26> reached{};
    reached[index(grammar.start())] = true;
    for (bool changed = true; changed;) {
        changed = false;
        for (const Alternative &r : grammar.rules()) {
            const char x = r.nonterminal;
            if (!reached[index(r.head)] || x == 0 || reached[index(x)])
                continue;
            reached[index(x)] = true;
            changed = true;
        }
    }
    for (std::size_t n = 0; n < grammar.lines().size(); ++n) {
        const GrammarLine &line = grammar.lines()[n];
        if (line.kind != LineKind::Rule || grammar.rowOf(line.head) != line.row)
            continue; // not the first rule line of its nonterminal
        const int number = static_cast<int>(n) + 1;
        const std::string name(1, line.head);
        if (!reached[index(line.head)]) {
            GrammarNote note = lineNote(number, NoteKind::Unreachable, name);
            note.other = std::string(1, grammar.start());
            notes.push_back(std::move(note));
        }
        if (!productive[index(line.head)]) {
            GrammarNote note = lineNote(number, NoteKind::Unproductive, name);
            note.emptyLanguage = line.head == grammar.start();
            notes.push_back(std::move(note));
        }
    }
}

} // namespace

std::vector<GrammarNote> grammarNotes(const GrammarLines &lines) {
    return grammarNotes(lines, LinearGrammar(lines));
}

std::vector<GrammarNote> grammarNotes(const GrammarLines &lines, const LinearGrammar &grammar) {
    Automaton automaton;
    analyse(lines, automaton);
    return grammarNotes(lines, grammar, automaton.stateTable, automaton.transitionTable);
}

std::vector<GrammarNote> grammarNotes(const GrammarLines &lines, const LinearGrammar &grammar,
                                      const StateTable &states,
                                      const TransitionTable &transitions) {
    // The few notes on nonterminals and the drawing first, sorted, then merged into the many
    // on single lines as these are made in line order.
    std::vector<GrammarNote> others;
    addNonterminalNotes(grammar, others);
    addDrawingStop(lines, states, transitions, others);
    std::stable_sort(others.begin(), others.end(),
                     [](const GrammarNote &a, const GrammarNote &b) { return a.line < b.line; });
    std::vector<GrammarNote> notes{formNote(grammar)};
    addLineNotes(grammar, others, notes);
    return notes;
}

} // namespace rgfa
