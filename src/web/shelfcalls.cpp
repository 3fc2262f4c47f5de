/*
 * Turns the page's argument objects into calls on the analysis, drawing, JFLAP, layout and
 * generator code, and the results back into objects whose fields tell the page what happened.
 * Writing a picture, importing and the layout calls start afresh from their arguments, while a
 * batch stays in m_batch from one call to the next. batchStart checks the settings and stores the
 * batch, and batchNext makes one file a call. For a batch with a quiz, batchPicture completes the
 * question that the latest batchNext added, so it must come before the next one. batchQuiz joins
 * the questions and drops the batch; batchStop drops it without a result.
 */
#include "shelfcalls.h"

#include "analysis/automaton.h"
#include "conversions/answersheet.h"
#include "drawing/diagram.h"
#include "drawing/svgwriter.h"
#include "export/formats.h"
#include "generator/batch.h"
#include "jflap/jflapxml.h"
#include "layout/picturesize.h"
#include "layout/plan.h"
#include "layout/savedlayout.h"

#include <algorithm>
#include <set>
#include <string>

namespace rgfa::web {

namespace {

// The last line gets its newline too: "S->aA" and "A->b" become "S->aA\nA->b\n", and no lines give
// an empty text.
std::string linesText(const GrammarLines &lines) {
    std::string out;
    for (const std::string &line : lines)
        out += line + '\n';
    return out;
}

// A name other than "right" and "left" is not refused but means the mixed form.
GeneratedForm formOf(const std::string &name) {
    if (name == "right")
        return GeneratedForm::RightLinear;
    if (name == "left")
        return GeneratedForm::LeftLinear;
    return GeneratedForm::Mixed;
}

//! A state table of the page's states { states } (names, row by row), with their places
//! { places } ([x, y] cells) when given.
StateTable statesOf(const val &args) {
    StateTable table;
    const val names = args["states"];
    const int count = names["length"].as<int>();
    table.setRowCount(count);
    const val places = args["places"];
    for (int row = 0; row < count; ++row) {
        table.setCell(ColName, row, bytesOf(names[row]));
        // The places may be missing or fewer than the names; a row beyond them keeps the cells
        // that setRowCount gave it. The coordinates are read as strings, not as numbers.
        if (!places.isUndefined() && row < places["length"].as<int>()) {
            table.setCell(ColX, row, places[row][0].as<std::string>());
            table.setCell(ColY, row, places[row][1].as<std::string>());
        }
    }
    return table;
}

// A missing list counts as an empty one, so callers need no test of their own. An entry whose
// letter is not exactly one byte long is left out, since SymbolRenaming is given a single char.
std::vector<SymbolRenaming> symbolsOf(const val &symbols) {
    std::vector<SymbolRenaming> out;
    for (int i = 0, n = symbols.isUndefined() ? 0 : symbols["length"].as<int>(); i < n; ++i) {
        const std::string letter = symbols[i][0].as<std::string>();
        if (letter.size() == 1)
            out.push_back({letter[0], symbols[i][1].as<std::string>()});
    }
    return out;
}

} // namespace

// The measuring function and the line height go to the canvas, which both the SVG text and the
// quiz pictures use; family, size and ascent are kept for the font that write hands to SvgWriter.
ShelfCalls::ShelfCalls(const val &options)
    : m_canvas(options["measure"], options["textHeight"].as<int>()),
      m_family(options["family"].as<std::string>()), m_size(options["size"].as<std::string>()),
      m_ascent(options["ascent"].as<int>()) {}

// Analyses the document again, lays the page's places over the result and then goes one of two
// ways: a canvas format is drawn through SvgWriter, another one is planned by planDiagram and
// written by writePlan. A std::exception thrown inside the try block becomes the answer of
// failure().
val ShelfCalls::write(const val &args) {
    const std::string id = args["format"].as<std::string>();
    // The fragment has an id of its own but shares the TikZ row; further down options.tikzFragment
    // alone tells the two apart.
    const PictureFormatRow *row =
        id == TikzFragmentId ? &formatRow(PictureFormat::Tikz) : formatOfExtension(id);
    try {
        // The null test has to stand first, as the second one reads through the pointer. Bitmap
        // formats are refused here because neither branch below makes pixels.
        if (row == nullptr || row->source == FormatSource::Bitmap)
            throw std::invalid_argument("The page writes no format \"" + id + "\".");
        // The session's document again: the same analysis of the same lines, with every state
        // where the session has it.
        const GrammarLines lines = linesOf(args["bytes"]);
        Automaton automaton;
        analyse(lines, automaton);
        // A reference, not a copy: the places set below must land in the table that drawDiagram
        // and planDiagram read.
        StateTable &states = automaton.stateTable;
        const StateTable kept = statesOf(args);
        // Places are matched to states by row number. With another count, or another name in some
        // row, a state would get its neighbour's place, so both are compared before a row's cells
        // are copied.
        if (kept.rowCount() != states.rowCount())
            throw std::invalid_argument("The picture changed while it was written.");
        for (int row = 0; row < states.rowCount(); ++row) {
            if (kept.name(row) != states.name(row))
                throw std::invalid_argument("The picture changed while it was written.");
            states.setCell(ColX, row, std::string(kept.x(row)));
            states.setCell(ColY, row, std::string(kept.y(row)));
        }
        const int width = std::clamp(args["width"].as<int>(), MinPictureSide, MaxPictureSide);
        const int height = std::clamp(args["height"].as<int>(), MinPictureSide, MaxPictureSide);
        val out = val::object();
        // A drawn format at { scale } 1 to 4, as `render --scale` draws it; the others have no
        // pixels.
        if (row->source == FormatSource::Canvas) {
            SvgFont font;
            font.family = m_family;
            font.size = m_size;
            font.lineSpacing = m_canvas.textHeight({});
            font.ascent = m_ascent;
            font.textWidth = [this](std::string_view bytes) { return m_canvas.textWidth(bytes); };
            font.decodeByte = byteCharacter;
            // A missing scale means 1, and one out of range is pulled to the nearest bound, so 0
            // is drawn as 1.
            const int scale = args["scale"].isUndefined()
                                  ? 1
                                  : std::clamp(args["scale"].as<int>(), 1, MaxPictureScale);
            SvgWriter writer(std::move(font), width, height, scale);
            const Picture picture{writer, width, height};
            // The drawing's log is its own, as the window's export's is.
            MessageLog log;
            // Clearing comes before drawing, otherwise it would wipe out the diagram.
            clearPicture(picture);
            drawDiagram(picture, states, automaton.transitionTable, log);
            out.set("text", val(writer.finish()));
            return out;
        }
        DiagramPlan plan = planDiagram(states, automaton.transitionTable);
        requireNoFault(plan);
        PlanWriteOptions options;
        options.pictureHeight = height;
        options.tikzFragment = id == TikzFragmentId;
        options.decodeByte = byteCharacter;
        // A .jff file keeps the grammar's language, with an imported grammar's own symbols.
        options.language = DiagramLanguage{&lines, symbolsOf(args["symbols"])};
        // The options hold a pointer to the local lines, so the plan must be written while this
        // block still runs.
        out.set("text", text(writePlan(plan, row->format, options)));
        return out;
    } catch (const std::exception &e) {
        return failure(e);
    }
}

// Two steps can fail, reading the file and turning it into a grammar, and either one answers with
// the error alone. The document is dereferenced only after the first check has passed.
val ShelfCalls::importJflap(const val &args) {
    val out = val::object();
    const std::string name = args["name"].as<std::string>();
    const JflapReading reading = readJflapText(bytesOf(args["bytes"]));
    if (reading.problem) {
        out.set("error", val(sentences().jflapProblem(reading.problem, name)));
        return out;
    }
    // The namespace is needed: inside this method the bare name would find the member function
    // itself.
    const JflapImport imported = rgfa::importJflap(*reading.document);
    if (imported.problem) {
        out.set("error", val(sentences().jflapProblem(imported.problem, name)));
        return out;
    }
    if (!imported.renamed.empty())
        out.set("renamed", val(sentences().jflapRenaming(imported.renamed, name)));
    out.set("grammar", text(linesText(imported.lines)));
    if (imported.layout)
        out.set("layout", text(rgfa::layoutText(*imported.layout)));
    return out;
}

val ShelfCalls::readLayout(const val &args) {
    val out = val::object();
    const std::string bytes = bytesOf(args["bytes"]);
    // An empty text is answered before parsing, so it yields neither an issue nor symbols.
    if (bytes.empty())
        return out;
    const std::string name = args["name"].as<std::string>();
    const LayoutReading reading = readLayoutText(bytes);
    if (!reading.layout) {
        out.set("issue", val(sentences().layoutIssue(reading.issue, name)));
        return out;
    }
    // The symbols of an imported grammar stay its own even when its places no longer fit.
    val symbols = val::array();
    for (const SymbolRenaming &s : reading.layout->symbols) {
        val pair = val::array();
        pair.call<void>("push", text(std::string(1, s.letter)));
        pair.call<void>("push", val(s.symbol));
        symbols.call<void>("push", pair);
    }
    out.set("symbols", symbols);
    const StateTable states = statesOf(args);
    const LayoutIssue issue = layoutFit(*reading.layout, states);
    // By now the symbols are already in the answer, so a layout that does not fit returns them
    // together with the issue, but without places or size.
    if (issue.kind != LayoutIssue::Kind::None) {
        out.set("issue", val(sentences().layoutIssue(issue, name)));
        return out;
    }
    val places = val::array();
    for (const SavedLayout::Place &place : reading.layout->places) {
        val cells = val::array();
        // Coordinates leave as text, 12 as "12", because statesOf reads them as strings when the
        // page passes places back.
        cells.call<void>("push", val(std::to_string(place.x)));
        cells.call<void>("push", val(std::to_string(place.y)));
        places.call<void>("push", cells);
    }
    out.set("places", places);
    out.set("width", std::clamp(reading.layout->width, MinPictureSide, MaxPictureSide));
    out.set("height", std::clamp(reading.layout->height, MinPictureSide, MaxPictureSide));
    return out;
}

val ShelfCalls::layoutText(const val &args) {
    val out = val::object();
    std::optional<SavedLayout> layout =
        captureLayout(statesOf(args), args["width"].as<int>(), args["height"].as<int>());
    if (!layout)
        return out;
    // captureLayout is given just the states and the size, so the symbols are added afterwards,
    // before the text is made.
    layout->symbols = symbolsOf(args["symbols"]);
    out.set("text", text(rgfa::layoutText(*layout)));
    return out;
}

val ShelfCalls::batchStart(const val &args) {
    val out = val::object();
    // The earlier batch is dropped first, even if the new one is then refused. The new one is
    // built in a local variable and reaches m_batch after the last check, so a refused batch
    // leaves nothing for batchNext to continue.
    m_batch.reset();
    Batch batch;
    batch.name = args["name"].as<std::string>();
    batch.count = std::clamp(args["count"].as<int>(), MinFiles, MaxFiles);
    batch.options.form = formOf(args["form"].as<std::string>());
    batch.options.clean = args["clean"].as<bool>();
    batch.answers = args["answers"].as<bool>();
    batch.moodle = args["moodle"].as<bool>();
    // Too few symbols are raised to the minimum without a word, but too many are reported below
    // through mostSymbols instead of being lowered.
    batch.nonterminals = std::max(args["nonterminals"].as<int>(), MinSymbols);
    batch.terminals = std::max(args["terminals"].as<int>(), MinSymbols);
    // The dialog's own checks, which the page words as the window's dialog does.
    if (std::max(batch.nonterminals, batch.terminals) > batch.options.maxSymbols()) {
        out.set("mostSymbols", batch.options.maxSymbols());
        return out;
    }
    const std::string seed = args["seed"].as<std::string>();
    // An empty seed is no error: seeded stays unset and batchNext takes the program's sequence.
    if (!seed.empty()) {
        const std::optional<std::uint64_t> value = parseSeed(seed);
        if (!value) {
            out.set("badSeed", true);
            return out;
        }
        batch.seeded.emplace(*value);
    }
    std::set<std::string> taken;
    const val names = args["taken"];
    for (int i = 0, n = names["length"].as<int>(); i < n; ++i)
        taken.insert(names[i].as<std::string>());
    BatchTarget target;
    // The lambda refers to the local set of names, which is enough because target is used within
    // this call and not stored in the batch.
    target.existing = [&taken](const std::string &fileName) -> std::optional<std::string> {
        if (taken.contains(fileName))
            return fileName;
        return std::nullopt;
    };
    const BatchRefusal refusal = batchRefusal(batch.name, batch.count, batch.answers, target);
    if (refusal) {
        out.set("refusal", val(sentences().batchRefusal(refusal)));
        return out;
    }
    // The quiz is refused before any grammar is written, so that a batch is never half done.
    if (batch.moodle && taken.contains(quizFileName(batch.name))) {
        out.set("quizTaken", val(quizFileName(batch.name)));
        return out;
    }
    m_batch = std::move(batch);
    return out;
}

// With a count of 2, the calls give files 1 and 2 and then an empty object, which is also the
// answer when no batch is running. The finished batch stays in place, as batchQuiz still needs its
// questions.
val ShelfCalls::batchNext(const val &) {
    val out = val::object();
    if (!m_batch || m_batch->next > m_batch->count)
        return out;
    Batch &batch = *m_batch;
    const int number = batch.next++;
    // A batch with a seed draws from its own sequence; without one the program's goes on.
    RandomSequence &random = batch.seeded ? *batch.seeded : RandomSequence::program();
    // The sequence is passed on through a reference into the batch; with a copy, a seeded batch
    // would start its sequence over at every file.
    const GeneratedFile file = generateFile(batch.name, number, batch.nonterminals, batch.terminals,
                                            batch.options, random);
    out.set("number", number);
    out.set("count", batch.count);
    out.set("name", val(batchFileName(batch.name, number)));
    out.set("grammar", text(grammarFileBytes(file.lines)));
    if (batch.answers) {
        out.set("answersName", val(answersFileName(batch.name, number)));
        out.set("answers", val(sentences().answerSheet(answerSheet(file.lines))));
    }
    if (batch.moodle) {
        // The question's picture is drawn as rgfa-cli draws it, at the default size; the page
        // paints these calls and gives the PNG back (batchPicture).
        Automaton automaton;
        redraw({m_canvas, DefaultPictureSide, DefaultPictureSide}, file.lines, automaton);
        val picture = val::object();
        // The calls are taken right after the drawing, so that they belong to this picture alone.
        picture.set("calls", m_canvas.takeCalls());
        picture.set("width", DefaultPictureSide);
        picture.set("height", DefaultPictureSide);
        out.set("picture", picture);
        // The question is stored before its PNG exists. For the batch "test", file 3 is titled
        // "test (3)".
        batch.questions.push_back(quizQuestion(batch.name + " (" + std::to_string(number) + ")",
                                               file.lines, {}, byteCharacter));
    }
    return out;
}

// The picture goes to the last question. If the batch has ended meanwhile, or has no questions,
// the bytes are ignored.
val ShelfCalls::batchPicture(const val &args) {
    if (m_batch && !m_batch->questions.empty())
        m_batch->questions.back().png = bytesOf(args["png"]);
    return val::object();
}

// A batch without a quiz gives an empty object but is ended all the same. Name and text are made
// before the reset, since both read the batch.
val ShelfCalls::batchQuiz(const val &) {
    val out = val::object();
    if (!m_batch)
        return out;
    if (m_batch->moodle) {
        out.set("name", val(quizFileName(m_batch->name)));
        out.set("text", val(moodleQuiz(m_batch->questions, sentences().quizTexts())));
    }
    m_batch.reset();
    return out;
}

val ShelfCalls::batchStop(const val &) {
    m_batch.reset();
    return val::object();
}

// Both numbers come from the page, so the sentence can still be had after the batch has been
// dropped.
val ShelfCalls::batchWritten(const val &args) {
    return val(sentences().batchWritten(args["written"].as<int>(), args["count"].as<int>()));
}

// Fills in by hand the refusal for an existing file, so that a clash in mid-batch is worded by the
// same batchRefusal as one found at the start.
val ShelfCalls::batchClash(const val &args) {
    BatchRefusal clash;
    clash.kind = BatchRefusal::Kind::Exists;
    clash.subject = args["name"].as<std::string>();
    return val(sentences().batchRefusal(clash) + ' ' +
               sentences().batchWritten(args["written"].as<int>(), args["count"].as<int>()));
}

} // namespace rgfa::web
