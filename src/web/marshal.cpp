/*
 * Converts between the page's JavaScript values and the core's types. Grammar text is held as
 * single bytes, and one table of 256 characters, shared by the whole module, turns those bytes
 * into UTF-8 on the way out; words the page gives as bytes pass through it too. Findings become
 * plain objects whose kinds are sent as names and whose sentences come from a Sentences object
 * built for the current language. Both the table and the language are module state, so they must
 * be set before the calls whose answers depend on them.
 */
#include "marshal.h"

#include "analysis/grammar.h"
#include "analysis/utf8.h"
#include "names.h"

#include <array>
#include <exception>

namespace rgfa::web {

namespace {

// Starts as the identity, byte 233 giving U+00E9, so that decoding works before the page has sent
// its own table.
std::array<char32_t, 256> byteCharacters = [] {
    std::array<char32_t, 256> latin1{};
    for (std::size_t i = 0; i < latin1.size(); ++i)
        latin1[i] = static_cast<char32_t>(i);
    return latin1;
}();

// The page's language: the sentences in English from the translation's table, or the Russian
// originals. Set before each request, which is worked to its end before the next.
bool english = false;

} // namespace

char32_t byteCharacter(unsigned char b) {
    return byteCharacters[b];
}

// Expects 256 numeric entries indexed by byte value; the length is not checked here. Strings
// already handed out keep their old decoding.
void setByteCharacters(const val &codes) {
    for (std::size_t i = 0; i < byteCharacters.size(); ++i)
        byteCharacters[i] = static_cast<char32_t>(codes[i].as<unsigned>());
}

val text(std::string_view bytes) {
    std::string utf8;
    // A lower bound only: a byte of 128 or more may become two or three bytes of UTF-8.
    utf8.reserve(bytes.size());
    // The cast to unsigned char matters, since a plain char may be negative and would index before
    // the table.
    for (const char b : bytes)
        appendUtf8(utf8, byteCharacters[static_cast<unsigned char>(b)]);
    return val(utf8);
}

// Embind copies a Uint8Array byte for byte, but would encode a JavaScript string as UTF-8, so
// grammar text must arrive here as an array.
std::string bytesOf(const val &bytes) {
    return bytes.as<std::string>();
}

std::string wordOf(const val &word) {
    // Embind already yields UTF-8 for a string, so decoding it through the table would encode it
    // twice.
    if (word.isString())
        return word.as<std::string>();
    std::string utf8;
    for (const char b : bytesOf(word))
        appendUtf8(utf8, byteCharacters[static_cast<unsigned char>(b)]);
    return utf8;
}

GrammarLines linesOf(const val &bytes) {
    return splitLines(bytesOf(bytes));
}

val stringList(const std::vector<std::string> &items) {
    val out = val::array();
    for (const std::string &item : items)
        out.call<void>("push", text(item));
    return out;
}

void setEnglish(bool on) {
    english = on;
}

// Built anew on each call, so a change of language takes effect at once. With English off the
// translating functions stay unset and the originals are used.
Sentences sentences() {
    Speech speech;
    if (english) {
        speech.translate = [](const char *original) { return englishOf(original); };
        speech.translateNoted = [](const char *original, const char *comment) {
            return englishOf(original, comment);
        };
    }
    // Grammar bytes quoted inside a sentence are decoded by the same table as text(), so both show
    // the same characters.
    speech.decodeByte = byteCharacter;
    return Sentences(std::move(speech));
}

val labels() {
    const Sentences words = sentences();
    val out = val::object();
    for (const LabelRow &row : labelRows())
        out.set(row.name, words.label(row.label));
    return out;
}

std::string typableCharacters() {
    std::string typable;
    // Below 128 a character is a single byte of UTF-8, which is why the cast loses nothing.
    for (char32_t c = 0; c < 128; ++c) {
        if (mayType(c))
            typable += static_cast<char>(c);
    }
    return typable;
}

val problemData(const ConversionProblem &problem) {
    // No problem is sent as null rather than as an object with an empty kind, so the page can test
    // the value itself.
    if (!problem)
        return val::null();
    val out = val::object();
    out.set("kind", nameOf(problemNames(), problem.kind));
    out.set("limit", static_cast<double>(problem.limit));
    out.set("count", static_cast<double>(problem.count));
    out.set("text", val(sentences().conversionProblem(problem)));
    return out;
}

val noteData(const GrammarNote &note) {
    val out = val::object();
    out.set("line", note.line);
    out.set("kind", nameOf(noteKindNames(), note.kind));
    out.set("form", nameOf(formNames(), note.form));
    out.set("symbol", text(note.symbol));
    out.set("other", text(note.other));
    out.set("symbolLine", note.symbolLine);
    out.set("otherLine", note.otherLine);
    out.set("stopsDrawing", note.stopsDrawing);
    out.set("emptyLanguage", note.emptyLanguage);
    return out;
}

val wordData(const WordCheck &check) {
    val out = val::object();
    out.set("verdict", nameOf(verdictNames(), check.verdict));
    out.set("mixedMethod", check.method == CheckMethod::SubstringTable);
    out.set("word", text(check.word));
    out.set("derivation", val(check.derivation)); // UTF-8 already: "⇒" between forms
    out.set("refusal", nameOf(refusalNames(), check.refusal));
    out.set("position", static_cast<double>(check.position));
    // A refused character comes as text already in UTF-8 and must not be decoded again; otherwise
    // the symbol is one grammar byte, and the result is one character long even when no symbol
    // applies.
    out.set("symbol", check.refusal == Refusal::NotATerminal ? val(check.character)
                                                             : text(std::string(1, check.symbol)));
    out.set("length", static_cast<double>(check.length));
    out.set("limit", static_cast<double>(check.limit));
    out.set("text", val(sentences().verdict(check)));
    // Only the length of the path is sent, not its steps.
    out.set("pathLength", static_cast<double>(check.path.size()));
    return out;
}

val dfaData(const Dfa &dfa) {
    val out = val::object();
    out.set("reading", dfa.reading == GrammarReading::Right ? "right" : "left");
    out.set("alphabet", text(dfa.alphabet));
    out.set("names", stringList(dfa.names));
    val accepting = val::array();
    val moves = val::array();
    val members = val::array();
    for (int s = 0; s < dfa.size(); ++s) {
        accepting.call<void>("push", dfa.accepting[static_cast<std::size_t>(s)] != 0);
        val row = val::array();
        // Columns follow the order of the alphabet string: with alphabet "ab", moves[2][1] is the
        // move from state 2 on "b".
        for (std::size_t a = 0; a < dfa.alphabet.size(); ++a)
            row.call<void>("push", dfa.move(s, a));
        moves.call<void>("push", row);
        members.call<void>("push", stringList(dfa.members[static_cast<std::size_t>(s)]));
    }
    out.set("accepting", accepting);
    out.set("moves", moves);
    out.set("members", members);
    return out;
}

val failure(const std::exception &e) {
    val out = val::object();
    // The message is decoded as grammar bytes, so one already in UTF-8 would come out as a
    // character per byte.
    out.set("error", text(e.what()));
    return out;
}

// Each distinct string is measured by the page once and then answered from the map. The widths
// outlive takeCalls(), so a canvas serves one font only; another font needs a new canvas.
int PageCanvas::textWidth(std::string_view bytes) {
    std::string key(bytes);
    const auto known = m_widths.find(key);
    if (known != m_widths.end())
        return known->second;
    const int width = m_measure(text(bytes)).as<int>();
    m_widths.emplace(std::move(key), width);
    return width;
}

val PageCanvas::takeCalls() {
    // Indexed by the value of CallKind, so the order must match that enumeration, and a new kind
    // needs its name at the same place.
    static constexpr std::array<const char *, 10> Names = {
        "pen", "brush", "font", "rect", "ellipse", "round", "poly", "move", "line", "text"};
    val out = val::array();
    for (const CanvasCall &call : calls()) {
        val item = val::array();
        item.call<void>("push", val(Names[static_cast<std::size_t>(call.kind)]));
        switch (call.kind) {
        case CallKind::SetPenColor:
        case CallKind::SetBrushColor:
        case CallKind::SetFontColor:
            item.call<void>("push", call.color.red, call.color.green, call.color.blue);
            break;
        default:
            // Points are flattened into the call's array: (1,2) and (3,4) add 1, 2, 3, 4. A text's
            // string follows its coordinates.
            for (const Point &p : call.points)
                item.call<void>("push", p.x, p.y);
            if (call.kind == CallKind::TextOut)
                item.call<void>("push", text(call.text));
            break;
        }
        out.call<void>("push", item);
    }
    // Comes after the loop, which still reads the recorded calls; the next drawing then starts
    // from nothing.
    clear();
    return out;
}

// A run as the page shows it: the line under the word field and where it stands.
val runState(const WordRun &run) {
    val out = val::object();
    out.set("line", val(sentences().runLine(run)));
    out.set("position", static_cast<double>(run.position()));
    out.set("length", static_cast<double>(run.word().size()));
    out.set("states", stringList(run.stateNames()));
    out.set("outcome", nameOf(runOutcomeNames(), run.outcome()));
    return out;
}

} // namespace rgfa::web
