// The calls on the editor's language that the first picture needs none of: Compare and the
// practice link's digest, "From expression", and the constructions' steps. Each is worked from
// the session's document (its lines), which the worker adds to the call's arguments.

#include "conversions/expressiongrammar.h"
#include "conversions/grammarconversions.h"
#include "conversions/languagecomparison.h"
#include "conversions/steppictures.h"
#include "conversions/steps.h"
#include "drawing/diagram.h"
#include "layout/layout.h"
#include "marks/stepmarks.h"
#include "shelfcalls.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace rgfa::web {

val ShelfCalls::fromExpression(const val &args) {
    val out = val::object();
    const ExpressionGrammar grammar = grammarOfExpression(args["text"].as<std::string>());
    if (grammar.error)
        out.set("error", val(sentences().expressionError(grammar.error)));
    else if (grammar.problem)
        out.set("error", val(sentences().conversionProblem(grammar.problem)));
    else
        out.set("lines", stringList(grammar.lines));
    return out;
}

namespace {

// The editor's grammar of the document { bytes }, as the session reads it for its redraw;
// none when it cannot be read.
std::optional<LinearGrammar> grammarOf(const val &args) {
    std::optional<LinearGrammar> grammar;
    try {
        grammar.emplace(linesOf(args["bytes"]));
    } catch (const std::exception &) {
        // The redraw says why; the language's calls answer nothing, as the session did.
    }
    return grammar;
}

// The conversions with their steps, and the table of the construction asked for.
struct StepsOf {
    GrammarConversions c;
    int construction = 0; // subsets, rounds, elimination
    const ConversionProblem *problem = nullptr;
    std::size_t places = 0;
};

StepsOf stepsOf(const LinearGrammar &grammar, const val &args) {
    StepsOf s;
    const std::string name = args["construction"].as<std::string>();
    s.construction = name == "rounds" ? 1 : name == "elimination" ? 2 : 0;
    s.c = convertGrammar(
        grammar, args["complete"].as<bool>() ? Completeness::Complete : Completeness::Partial,
        StepRecording::On);
    const ConversionProblem *problems[] = {&s.c.subset.problem, &s.c.rounds.problem,
                                           &s.c.elimination.problem};
    if (s.c.dfa.problem)
        s.problem = &s.c.dfa.problem;
    else if (s.construction == 2 && s.c.expression.problem)
        s.problem = &s.c.expression.problem;
    else if (*problems[s.construction])
        s.problem = problems[s.construction];
    if (!s.problem)
        s.places = s.construction == 0   ? subsetPlaces(s.c.subset)
                   : s.construction == 1 ? roundPlaces(s.c.rounds)
                                         : eliminationPlaces(s.c.elimination);
    return s;
}

StepTable tableOf(const StepsOf &s) {
    const Sentences words = sentences();
    return s.construction == 0   ? words.subsetTable(s.c.dfa.dfa, s.c.subset)
           : s.construction == 1 ? words.minimisationTable(s.c.rounds)
                                 : words.eliminationTable(s.c.elimination);
}

val utf8List(const std::vector<std::string> &items) {
    val out = val::array();
    for (const std::string &item : items)
        out.call<void>("push", val(item));
    return out;
}

} // namespace

val ShelfCalls::steps(const val &args) {
    val out = val::object();
    const std::optional<LinearGrammar> grammar = grammarOf(args);
    if (!grammar)
        return out;
    const StepsOf s = stepsOf(*grammar, args);
    out.set("problem", s.problem ? problemData(*s.problem) : val::null());
    out.set("places", static_cast<int>(s.places));
    if (s.places == 0)
        return out;
    const std::size_t place =
        std::min(static_cast<std::size_t>(std::max(0, args["place"].as<int>())), s.places - 1);
    out.set("place", static_cast<int>(place));
    const StepTable table = tableOf(s);
    out.set("title", val(table.title));
    out.set("header", utf8List(table.header));
    val rows = val::array();
    for (const auto &row : table.rows)
        rows.call<void>("push", utf8List(row));
    out.set("rows", rows);
    out.set("after", utf8List(table.after));
    // The rows each place has: the subset construction's place 0 has none; an elimination's
    // step takes a row an edge.
    val firsts = val::array();
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        if (s.construction != 2 || !table.rows[r][0].empty())
            firsts.call<void>("push", static_cast<int>(r));
    }
    out.set("firstRows", firsts);
    // The picture: states where the automaton's picture has them, on its grid.
    const int width = args["width"].as<int>();
    const int height = args["height"].as<int>();
    StateTable placed;
    TransitionTable edges;
    dfaTables(s.construction == 2 ? s.c.minimal : s.c.dfa.dfa, placed, edges);
    placeStates(width, placed);
    StepPicture step;
    if (s.construction == 0)
        subsetPicture(s.c.dfa.dfa, s.c.subset, place, step);
    else if (s.construction == 1)
        roundPicture(s.c.dfa.dfa, s.c.rounds, place, step);
    else
        eliminationPicture(s.c.elimination, place, step);
    try {
        const Picture picture{m_canvas, width, height};
        clearPicture(picture);
        drawStepPicture(picture, step, placed);
    } catch (const std::exception &e) {
        out.set("error", text(e.what()));
    }
    out.set("calls", m_canvas.takeCalls());
    return out;
}

val ShelfCalls::stepsTable(const val &args) {
    val out = val::object();
    const std::optional<LinearGrammar> grammar = grammarOf(args);
    if (!grammar)
        return out;
    const StepsOf s = stepsOf(*grammar, args);
    out.set("problem", s.problem ? problemData(*s.problem) : val::null());
    if (s.places == 0)
        return out;
    const std::string format = args["format"].as<std::string>();
    out.set("text", val(formatTable(tableOf(s), format == "tex"  ? TableFormat::Latex
                                                : format == "md" ? TableFormat::Markdown
                                                                 : TableFormat::Text)));
    return out;
}

val ShelfCalls::grade(const val &args) {
    val out = val::object();
    const std::optional<LinearGrammar> grammar = grammarOf(args);
    if (!grammar)
        return out;
    const TextLanguage key = languageOfText(args["other"].as<std::string>());
    out.set("empty", key.empty);
    out.set("otherProblem", problemData(key.problem));
    out.set("expressionError",
            key.error ? val(sentences().expressionError(key.error)) : val::null());
    if (!key.minimal)
        return out;
    const DfaBuild mine = buildDfa(*grammar);
    out.set("problem", problemData(mine.problem));
    if (mine.problem)
        return out;
    const LanguageGrade grade = gradeLanguages(*key.minimal, minimizeDfa(mine.dfa));
    out.set("equal", grade.equal);
    out.set("score", grade.score);
    out.set("extra", stringList(grade.extra));
    out.set("missing", stringList(grade.missing));
    out.set("feedback", val(sentences().gradeFeedback(grade)));
    return out;
}

val ShelfCalls::canonical(const val &args) {
    val out = val::object();
    const val other = args["other"];
    if (!other.isUndefined()) {
        const TextLanguage language = languageOfText(other.as<std::string>());
        out.set("empty", language.empty);
        out.set("problem", problemData(language.problem));
        out.set("expressionError",
                language.error ? val(sentences().expressionError(language.error)) : val::null());
        if (language.minimal)
            out.set("text", val(canonicalText(*language.minimal)));
        return out;
    }
    const std::optional<LinearGrammar> grammar = grammarOf(args);
    if (!grammar)
        return out;
    const DfaBuild mine = buildDfa(*grammar);
    out.set("problem", problemData(mine.problem));
    if (!mine.problem)
        out.set("text", val(canonicalText(minimizeDfa(mine.dfa))));
    return out;
}

} // namespace rgfa::web
