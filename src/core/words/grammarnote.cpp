#include "grammarnote.h"

#include "layout/plan.h"
#include "lineargrammar.h"

#include <algorithm>
#include <array>
#include <optional>

namespace rgfa {

namespace {

GrammarNote formNote(const LinearGrammar &grammar) {
    GrammarNote note;
    note.form = grammar.kind();
    if (grammar.kind() != GrammarKind::Mixed)
        return note;
    const auto first = [&](AlternativeForm form) {
        return *std::find_if(grammar.rules().begin(), grammar.rules().end(),
                             [form](const Rule &r) { return r.alternative.form == form; });
    };
    const Rule &right = first(AlternativeForm::RightLinear);
    const Rule &left = first(AlternativeForm::LeftLinear);
    note.symbol = printable(right.alternative.text);
    note.symbolLine = right.line;
    note.other = printable(left.alternative.text);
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

void addLineNotes(const LinearGrammar &grammar, std::vector<GrammarNote> &notes) {
    for (std::size_t n = 0; n < grammar.lines().size(); ++n) {
        const GrammarLine &line = grammar.lines()[n];
        const int number = static_cast<int>(n) + 1;
        if (line.kind == LineKind::Other)
            notes.push_back(lineNote(number, NoteKind::NotARule));
        if (line.kind == LineKind::Spaces)
            notes.push_back(lineNote(number, NoteKind::SpacesOnly));
        bool blankNoted = false;
        for (const Alternative &a : line.alternatives) {
            if (a.form == AlternativeForm::Blank && !blankNoted) {
                blankNoted = true;
                notes.push_back(lineNote(number, line.alternatives.size() == 1
                                                     ? NoteKind::BlankRightSide
                                                     : NoteKind::BlankAlternative));
            }
            if (a.form == AlternativeForm::Misfit)
                notes.push_back(lineNote(number, NoteKind::Misfit, printable(a.text)));
            if (a.terminals.size() >= 2)
                notes.push_back(lineNote(number, NoteKind::NotDrawn, printable(a.text)));
        }
    }
}

// Names the edge at which the drawing stops, by the picture's own rule, on the line that made
// the edge: the transition builder is replayed line by line to learn which line that is.
void addDrawingStop(const GrammarLines &lines, std::vector<GrammarNote> &notes) {
    StateTable states;
    GrammarFields fields;
    MessageLog scratch;
    buildStateTable(lines, states, fields, scratch);
    TransitionTable edges;
    std::vector<int> lineOfEdge;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        buildTransitionTable(GrammarLines{lines[n]}, edges);
        lineOfEdge.resize(static_cast<std::size_t>(edges.count()), static_cast<int>(n) + 1);
    }
    const std::optional<DrawingStop> stop = findDrawingStop(states, edges);
    if (!stop)
        return;
    const int number = lineOfEdge[static_cast<std::size_t>(stop->edge)];
    for (GrammarNote &note : notes) {
        if (note.kind == NoteKind::UndefinedNonterminal && note.line == number &&
            note.symbol == stop->name) {
            note.stopsDrawing = true;
            return;
        }
    }
    notes.push_back(lineNote(number, NoteKind::DrawingStops, printable(stop->name)));
}

void addNonterminalNotes(const LinearGrammar &grammar, std::vector<GrammarNote> &notes) {
    const auto index = [](char c) { return static_cast<std::size_t>(c - 'A'); };
    std::array<bool, 26> noted{};
    for (const Rule &r : grammar.rules()) {
        const char x = r.alternative.nonterminal;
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
        for (const Rule &r : grammar.rules()) {
            const char x = r.alternative.nonterminal;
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
        for (const Rule &r : grammar.rules()) {
            const char x = r.alternative.nonterminal;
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
    std::vector<GrammarNote> notes{formNote(grammar)};
    addLineNotes(grammar, notes);
    addNonterminalNotes(grammar, notes);
    addDrawingStop(lines, notes);
    std::stable_sort(notes.begin(), notes.end(),
                     [](const GrammarNote &a, const GrammarNote &b) { return a.line < b.line; });
    return notes;
}

} // namespace rgfa
