#include "grammarnote.h"

#include "layout/plan.h"
#include "lineargrammar.h"

#include <algorithm>
#include <array>
#include <optional>

namespace rgfa {

namespace {

std::string quoted(std::string_view bytes) {
    return "«" + printable(bytes) + "»";
}

std::string formText(const LinearGrammar &grammar) {
    switch (grammar.kind()) {
    case GrammarKind::NoRules:
        return "в грамматике нет правил";
    case GrammarKind::RightAndLeftLinear:
        return "грамматика праволинейная и леволинейная";
    case GrammarKind::RightLinear:
        return "грамматика праволинейная";
    case GrammarKind::LeftLinear:
        return "грамматика леволинейная";
    case GrammarKind::Mixed:
        break;
    }
    const auto first = [&](AlternativeForm form) {
        return *std::find_if(grammar.rules().begin(), grammar.rules().end(),
                             [form](const Rule &r) { return r.alternative.form == form; });
    };
    const Rule right = first(AlternativeForm::RightLinear);
    const Rule left = first(AlternativeForm::LeftLinear);
    return "грамматика смешанная: " + quoted(right.alternative.text) + " (строка " +
           std::to_string(right.line) + ") праволинейна, " + quoted(left.alternative.text) +
           " (строка " + std::to_string(left.line) + ") леволинейна";
}

void addLineNotes(const LinearGrammar &grammar, std::vector<GrammarNote> &notes) {
    for (std::size_t n = 0; n < grammar.lines().size(); ++n) {
        const GrammarLine &line = grammar.lines()[n];
        const int number = static_cast<int>(n) + 1;
        if (line.kind == LineKind::Other)
            notes.push_back({number, NoteKind::NotARule, "не правило: правило имеет вид A->…"});
        if (line.kind == LineKind::Spaces)
            notes.push_back({number, NoteKind::NotARule, "строка из одних пробелов"});
        bool blankNoted = false;
        for (const Alternative &a : line.alternatives) {
            if (a.form == AlternativeForm::Blank && !blankNoted) {
                blankNoted = true;
                notes.push_back(
                    {number, NoteKind::BlankAlternative,
                     std::string(line.alternatives.size() == 1 ? "пустая правая часть"
                                                               : "пустая альтернатива") +
                         " (пустое слово пишется #)"});
            }
            if (a.form == AlternativeForm::Misfit)
                notes.push_back({number, NoteKind::Misfit,
                                 "альтернатива " + quoted(a.text) +
                                     " не подходит ни под один вид: #, a, B, aB, Ba"});
            if (a.terminals.size() >= 2)
                notes.push_back({number, NoteKind::NotDrawn,
                                 "альтернатива " + quoted(a.text) +
                                     " не видна на схеме: стрелка несёт одну букву"});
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
            note.text.find(" " + stop->name + " ") != std::string::npos) {
            note.text += ", на нём обрывается схема";
            return;
        }
    }
    notes.push_back({number, NoteKind::DrawingStops,
                     "здесь обрывается схема: нет состояния " + quoted(stop->name)});
}

void addNonterminalNotes(const LinearGrammar &grammar, std::vector<GrammarNote> &notes) {
    const auto index = [](char c) { return static_cast<std::size_t>(c - 'A'); };
    std::array<bool, 26> noted{};
    for (const Rule &r : grammar.rules()) {
        const char x = r.alternative.nonterminal;
        if (x == 0 || grammar.heads(x) || noted[index(x)])
            continue;
        noted[index(x)] = true;
        notes.push_back({r.line, NoteKind::UndefinedNonterminal,
                         "нетерминал " + std::string(1, x) + " не имеет правил"});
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
        if (!reached[index(line.head)])
            notes.push_back(
                {number, NoteKind::Unreachable,
                 "нетерминал " + name + " недостижим из " + std::string(1, grammar.start())});
        if (!productive[index(line.head)])
            notes.push_back({number, NoteKind::Unproductive,
                             "нетерминал " + name + " не выводит ни одного слова" +
                                 (line.head == grammar.start() ? ": язык пуст" : "")});
    }
}

} // namespace

std::vector<GrammarNote> grammarNotes(const GrammarLines &lines) {
    return grammarNotes(lines, LinearGrammar(lines));
}

std::vector<GrammarNote> grammarNotes(const GrammarLines &lines, const LinearGrammar &grammar) {
    std::vector<GrammarNote> notes{{0, NoteKind::Form, formText(grammar)}};
    addLineNotes(grammar, notes);
    addNonterminalNotes(grammar, notes);
    addDrawingStop(lines, notes);
    std::stable_sort(notes.begin(), notes.end(),
                     [](const GrammarNote &a, const GrammarNote &b) { return a.line < b.line; });
    return notes;
}

std::string notesLine(const std::vector<GrammarNote> &notes) {
    std::string line;
    for (const GrammarNote &note : notes) {
        if (!line.empty())
            line += "; ";
        if (note.line > 0)
            line += "строка " + std::to_string(note.line) + ": ";
        line += note.text;
    }
    return line;
}

} // namespace rgfa
