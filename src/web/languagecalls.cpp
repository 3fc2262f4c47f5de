// The calls on the editor's language that the first picture needs none of: Compare and the
// practice link's digest, and "From expression". Each is worked from the session's document
// (its lines), which the worker adds to the call's arguments.

#include "conversions/expressiongrammar.h"
#include "conversions/grammarconversions.h"
#include "conversions/languagecomparison.h"
#include "drawing/diagram.h"
#include "layout/layout.h"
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

} // namespace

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
