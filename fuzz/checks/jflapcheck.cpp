/*
 * Takes a file's bytes through reading, import, analysis, layout and export, then reads and
 * imports the exported text and compares the two sets of rules. A refusal at the first reading or
 * import is a valid outcome if it names a line, while a refusal of the program's own export is a
 * failure. Grammar files stop after the checks on their rules and renamed symbols; only automata
 * go on to the tables and the picture.
 */
#include "jflapcheck.h"

#include "analysis/grammar.h"
#include "export/jffwriter.h"
#include "jflapfile.h"
#include "layout/layout.h"
#include "layout/picturesize.h"
#include "layout/plan.h"
#include "words/grammarnote.h"

#include <QBuffer>
#include <QByteArray>

#include <algorithm>
#include <vector>

namespace rgfa::fuzz {

namespace {

// The buffer reads from the local byte array through a pointer, so the array is declared first and
// outlives it.
JflapRead readBytes(std::string_view bytes) {
    QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    return readJflapXml(buffer);
}

// The rules with each line's alternatives sorted: the order of moves in a file is free.
std::vector<std::string> sortedRules(const GrammarLines &lines) {
    std::vector<std::string> rules;
    for (const std::string &line : lines) {
        std::vector<std::string> alternatives;
        // Alternatives start after the three characters of the head and arrow. The last one has no
        // bar after it, so the search result is cut to the line's length, and "<=" keeps an empty
        // alternative after a final bar. For example, "S->b|aA" gives "b" and "aA" and is rebuilt
        // as "S->aA|b|". The order of the lines themselves is kept and still counts in the
        // comparison.
        for (std::size_t begin = 3; begin <= line.size();) {
            const std::size_t end = std::min(line.find('|', begin), line.size());
            alternatives.push_back(line.substr(begin, end - begin));
            begin = end + 1;
        }
        std::sort(alternatives.begin(), alternatives.end());
        std::string rule = line.substr(0, 3);
        for (const std::string &alternative : alternatives)
            rule += alternative + '|';
        rules.push_back(rule);
    }
    return rules;
}

std::string checkRules(const JflapImport &imported, bool automaton) {
    if (imported.lines.empty())
        return "an import gave no rule line";
    for (const GrammarNote &note : grammarNotes(imported.lines)) {
        // The first group of notes means the line is no rule, which fails for both kinds of file.
        // The second group concerns drawing, so it fails only for an automaton; a grammar file may
        // import rules that the picture cannot show. Other notes are accepted.
        switch (note.kind) {
        case NoteKind::NotARule:
        case NoteKind::SpacesOnly:
        case NoteKind::BlankRightSide:
        case NoteKind::BlankAlternative:
        case NoteKind::Misfit:
            return "an import gave line " + std::to_string(note.line) + ", which is no rule";
        case NoteKind::NotDrawn:
        case NoteKind::UndefinedNonterminal:
        case NoteKind::DrawingStops:
            if (automaton)
                return "an automaton's import gave line " + std::to_string(note.line) +
                       ", whose edge the picture cannot draw";
            break;
        default:
            break;
        }
    }
    return {};
}

} // namespace

std::string checkJflap(std::string_view bytes) {
    const JflapRead read = readBytes(bytes);
    if (!read.document)
        return read.problem.line >= 1 ? std::string() : "a refused file names no line";
    const JflapImport imported = importJflap(*read.document);
    if (imported.problem)
        return imported.problem.line >= 1 ? std::string() : "a refused import names no line";
    const bool automaton = read.document->type == JflapDocument::Type::Automaton;
    if (std::string problem = checkRules(imported, automaton); !problem.empty())
        return problem;
    // Together with the next two checks, this ties the layout to the renamed symbols: renaming
    // requires a layout, a layout holds exactly the renamed symbols, and a grammar file has one
    // only when something was renamed.
    if (!imported.renamed.empty() && !imported.layout)
        return "an import's renamed symbols are not kept in a layout";
    // A grammar file's layout is there only to keep the symbols renamed.
    if (!automaton && imported.layout && imported.renamed.empty())
        return "a grammar file gave a layout";
    if (imported.layout && imported.layout->symbols != imported.renamed)
        return "an import's layout keeps other symbols than it renamed";
    if (!automaton)
        return {};

    Automaton tables;
    analyse(imported.lines, tables);
    if (imported.layout) {
        const SavedLayout &layout = *imported.layout;
        if (layout.width < MinPictureSide || layout.width > MaxPictureSide ||
            layout.height < MinPictureSide || layout.height > MaxPictureSide)
            return "an import's layout has a picture size no picture has";
        // The fit is tested against freshly analysed tables, before the layout is applied to them.
        if (layoutFit(layout, tables.stateTable).kind != LayoutIssue::Kind::None)
            return "an import's layout does not fit its own grammar";
        const LayoutReading again = readLayoutText(layoutText(layout));
        if (!again.layout || *again.layout != layout)
            return "an import's layout does not read back from its text";
        applyLayout(layout, tables.stateTable);
    }
    // This runs with or without an imported layout, after any such layout is applied and before
    // the plan is made from the state table.
    placeStates(DefaultPictureSide, tables.stateTable);

    // The picture of the imported grammar, written as .jff and imported again, is the same
    // automaton: the same rules, state by state.
    const std::string text =
        writeJflap(planDiagram(tables.stateTable, tables.transitionTable), {&imported.lines, {}});
    const JflapRead back = readBytes(text);
    if (!back.document)
        return "the .jff export of an import does not read back";
    const JflapImport second = importJflap(*back.document);
    if (second.problem)
        return "the .jff export of an import is refused on import";
    // Sorting hides only the order of alternatives within a line. A lost or repeated alternative,
    // a changed head or a different line order still makes the two lists differ.
    if (sortedRules(second.lines) != sortedRules(imported.lines))
        return "the .jff export of an import comes back as other rules";
    return {};
}

} // namespace rgfa::fuzz
