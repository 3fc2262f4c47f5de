// The picture, its plan and the notes on the grammar name the same place where the drawing
// stops: one rule, read three ways.
#include "analysis/grammar.h"
#include "drawing/diagram.h"
#include "drawing/recordingcanvas.h"
#include "layout/plan.h"
#include "words/grammarnote.h"
#include "words/lineargrammar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace rgfa {
namespace {

namespace fs = std::filesystem;

// One grammar's answer from each of the three readings. An empty optional or an empty vector means
// that reading reports no stop, so a grammar drawn to the end leaves all three empty.
struct Stops {
    std::optional<std::string> logLine; // what the picture wrote after the analysis' line
    std::optional<DrawingStop> planned;
    std::vector<GrammarNote> stopNotes; // notes that say the drawing stops
};

// A single redraw fills the automaton, and both the log and the plan are then read from it, so it
// has to come first. The notes are worked out from the grammar lines alone, which makes them an
// independent witness.
Stops stopsOf(const GrammarLines &lines) {
    Stops stops;
    Automaton automaton;
    RecordingCanvas canvas;
    redraw({canvas, 284, 284}, lines, automaton);
    const std::vector<std::string> &log = automaton.log.lines();
    // A log of one line holds just the analysis' own line. With more, the last line is taken as
    // the stop.
    if (log.size() > 1)
        stops.logLine = log.back();
    stops.planned = planDiagram(automaton.stateTable, automaton.transitionTable).stop;
    for (const GrammarNote &note : grammarNotes(lines)) {
        // A note can announce the stop in two ways: by its kind, or by the flag on a note of
        // another kind, such as an undefined nonterminal. Counting one way alone would miss the
        // other.
        if (note.kind == NoteKind::DrawingStops || note.stopsDrawing)
            stops.stopNotes.push_back(note);
    }
    return stops;
}

// Checks that the three agree and returns what is wrong, or nothing.
std::string disagreement(const GrammarLines &lines) {
    const Stops stops = stopsOf(lines);
    // Without a planned stop the other two must be silent as well; this branch always returns, so
    // the plan can be dereferenced below it.
    if (!stops.planned) {
        if (stops.logLine)
            return "the picture logs " + *stops.logLine + " but the plan has no stop";
        if (!stops.stopNotes.empty())
            return "the notes say the drawing stops at '" + stops.stopNotes.front().symbol +
                   "' but the plan has no stop";
        return {};
    }
    const std::string expectedLine = stopLogLine(*stops.planned);
    // An empty optional is unequal to any string, so a picture that logged no stop fails here too
    // and is reported as "nothing".
    if (stops.logLine != expectedLine)
        return "the plan stops with " + expectedLine + " but the picture logs " +
               stops.logLine.value_or("nothing");
    // Exactly one note is required: none would hide the stop, two would report it twice. The check
    // also makes front() valid below.
    if (stops.stopNotes.size() != 1)
        return "the plan stops at '" + stops.planned->name + "' but the notes say so " +
               std::to_string(stops.stopNotes.size()) + " times";
    const GrammarNote &note = stops.stopNotes.front();
    if (note.symbol != stops.planned->name)
        return "the plan stops at '" + stops.planned->name + "' but the note names '" +
               note.symbol + "'";
    return {};
}

std::vector<fs::path> filesIn(const fs::path &dir) {
    std::vector<fs::path> files;
    // A missing directory gives an empty list instead of an exception, which lets the caller's
    // assertion name the path. Subdirectories are not entered.
    if (fs::is_directory(dir))
        for (const fs::directory_entry &entry : fs::directory_iterator(dir))
            if (entry.is_regular_file())
                files.push_back(entry.path());
    // Directory iteration has no specified order; sorting keeps failures in the same order on each
    // run.
    std::sort(files.begin(), files.end());
    return files;
}

GrammarLines linesOf(const fs::path &file) {
    // Binary mode keeps carriage returns and control bytes as they are in the file, so that
    // splitLines sees the same bytes on every platform.
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return splitLines(bytes);
}

TEST(DrawingStop, PictureLogPlanAndNotesAgreeOnEveryExampleAndFuzzCorpusFile) {
    const fs::path source(RGFA_SOURCE_DIR);
    std::vector<fs::path> files = filesIn(source / "examples" / "files");
    ASSERT_FALSE(files.empty()) << "no example grammars in " << source / "examples" / "files";
    for (const char *target : {"analysis", "redraw", "filetext"}) {
        const std::vector<fs::path> corpus = filesIn(source / "fuzz" / "corpus" / target);
        ASSERT_FALSE(corpus.empty()) << "no fuzz corpus in " << source / "fuzz" / "corpus" / target;
        files.insert(files.end(), corpus.begin(), corpus.end());
    }
    int stopped = 0;
    for (const fs::path &file : files) {
        EXPECT_EQ(disagreement(linesOf(file)), "") << file;
        stopped += stopsOf(linesOf(file)).planned ? 1 : 0;
    }
    // If no file stopped, only the branch without a stop would have run, and the comparisons of
    // log line and symbol would be untested.
    EXPECT_GT(stopped, 0) << "no file makes the drawing stop, so the invariant proved little";
}

struct StopCase {
    const char *name;
    GrammarLines lines;
    StopReason reason;
    GrammarNote note;
};

class DrawingStopCase : public testing::TestWithParam<StopCase> {};

TEST_P(DrawingStopCase, AllThreeNameTheStop) {
    const StopCase &c = GetParam();
    EXPECT_EQ(disagreement(c.lines), "");
    const Stops stops = stopsOf(c.lines);
    // Asserted, not expected, because the next line dereferences the plan; the size check before
    // front() has the same purpose.
    ASSERT_TRUE(stops.planned);
    EXPECT_EQ(stops.planned->reason, c.reason);
    ASSERT_EQ(stops.stopNotes.size(), 1u);
    EXPECT_EQ(stops.stopNotes.front().line, c.note.line);
    EXPECT_EQ(stops.stopNotes.front().kind, c.note.kind);
    const GrammarNote &note = stops.stopNotes.front();
    EXPECT_EQ(note.line, c.note.line);
    EXPECT_EQ(note.kind, c.note.kind);
    EXPECT_EQ(note.symbol, c.note.symbol);
    EXPECT_EQ(note.stopsDrawing, c.note.stopsDrawing);
}

// Builds the expected note. The flag is set just for an undefined nonterminal; a DrawingStops note
// already says it by its kind and keeps the flag false.
GrammarNote stopNote(int line, NoteKind kind, std::string symbol) {
    GrammarNote note;
    note.line = line;
    note.kind = kind;
    note.symbol = std::move(symbol);
    note.stopsDrawing = kind == NoteKind::UndefinedNonterminal;
    return note;
}

INSTANTIATE_TEST_SUITE_P(Grammars, DrawingStopCase,
                         testing::Values(StopCase{"MissingFrom",
                                                  {"S->Za|a"},
                                                  StopReason::MissingFrom,
                                                  stopNote(1, NoteKind::UndefinedNonterminal, "Z")},
                                         StopCase{"MissingTo",
                                                  {"A->aB|bC", "B->aZ", "C->c"},
                                                  StopReason::MissingTo,
                                                  stopNote(2, NoteKind::UndefinedNonterminal, "Z")},
                                         StopCase{"MissingToOfAChain",
                                                  {"S->A|#", "A->ab"},
                                                  StopReason::MissingTo,
                                                  stopNote(2, NoteKind::DrawingStops, "b")}),
                         [](const testing::TestParamInfo<StopCase> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace rgfa
