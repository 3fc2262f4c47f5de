/*
 * Puts the program's results into sentences for the user. A method chooses a Russian pattern by
 * the kind of result, translate() turns it into the interface's language, and fill() then sets the
 * values in; the order matters, because the unfilled pattern is the key of the translation. The
 * Speech given to the constructor supplies the language and the decoding of grammar bytes, with
 * the Russian original and Latin-1 as fallbacks. Larger texts are built from smaller ones, as
 * verdict() takes refusal(), which takes runStop(). The methods keep no state between calls; the
 * English table is built once, on first use.
 */
#include "sentences/sentences.h"

#include "analysis/utf8.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <unordered_map>

namespace rgfa {

namespace {

std::string utf8(std::u32string_view text) {
    std::string out;
    // Only a lower bound, as a character outside ASCII takes more than one byte.
    out.reserve(text.size());
    for (const char32_t c : text)
        appendUtf8(out, c);
    return out;
}

std::string latin1(std::string_view bytes) {
    std::string out;
    // The cast matters where char is signed: a byte of 0xE9 would otherwise turn negative and then
    // into a huge code point instead of U+00E9.
    for (const char b : bytes)
        appendUtf8(out, static_cast<unsigned char>(b));
    return out;
}

// Whether a character shows as itself: not a control, format or unassigned character, among
// those a grammar byte of Windows-1251 or Latin-1 stands for.
bool printable(char32_t c) {
    // 0xAD is the soft hyphen, which normally leaves no mark in a line of text.
    return c >= 0x20 && !(c >= 0x7F && c < 0xA0) && c != 0xAD && c != NoCharacter;
}

// Puts the values in place of %1, %2, ... in one pass, so that a value holding "%2" stays as
// it is.
std::string fill(std::string_view pattern, std::initializer_list<std::string> values) {
    std::string out;
    out.reserve(pattern.size() + 16);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // A marker has a single digit, so "%12" is the first value followed by "2". With the
        // values 3 and 5, "%1 из %2" becomes "3 из 5".
        if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            const auto n = static_cast<std::size_t>(pattern[i + 1] - '1');
            // A marker without a value stays in the text as written. For a filled one the extra
            // step passes the digit, and the loop's own step then goes on to what follows.
            if (n < values.size()) {
                out += *(values.begin() + n);
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

template <typename Number> std::string number(Number n) {
    return std::to_string(n);
}

} // namespace

namespace {

// The English of every original, an original told apart by a comment under comment + "\x04" +
// original, as Qt's translator keys it.
const std::unordered_map<std::string, std::string_view> &englishTable() {
    // The lambda runs once, on the first call, and the language makes that safe among threads. The
    // values are views, so they rely on the texts that englishTexts() refers to staying in place.
    static const std::unordered_map<std::string, std::string_view> table = [] {
        std::unordered_map<std::string, std::string_view> t;
        for (const EnglishText &text : englishTexts()) {
            std::string key(text.original);
            if (!text.comment.empty())
                key = std::string(text.comment) + '\x04' + key;
            // emplace() keeps the entry already there, so of two rows with one key the first wins.
            t.emplace(std::move(key), text.english);
        }
        return t;
    }();
    return table;
}

} // namespace

std::string englishOf(const char *original) {
    // An original without an entry comes back unchanged, so a gap in the table shows as Russian
    // text and not as an empty string.
    const auto found = englishTable().find(original);
    return std::string(found != englishTable().end() ? found->second : std::string_view(original));
}

std::string englishOf(const char *original, const char *comment) {
    // There is no second look without the comment: an unknown pair of comment and original gives
    // the original, even if the bare original has an entry.
    const auto found = englishTable().find(std::string(comment) + '\x04' + original);
    return std::string(found != englishTable().end() ? found->second : std::string_view(original));
}

Sentences::Sentences(Speech speech) : m_speech(std::move(speech)) {}

std::string Sentences::translate(const char *, const char *original, const char *comment) const {
    // The comment counts only if the Speech can take one. Otherwise the plain translation is used,
    // and without that the original itself. The first argument, the context, has no part in the
    // choice.
    if (comment != nullptr && m_speech.translateNoted)
        return m_speech.translateNoted(original, comment);
    return m_speech.translate ? m_speech.translate(original) : std::string(original);
}

std::string Sentences::label(Label label) const {
    return translate("Wording", labelRows()[static_cast<std::size_t>(label)].original);
}

// Turns each byte into its character and leaves control characters as they are, whereas shown()
// replaces them by visible signs. Without a decoder the bytes are read as Latin-1.
std::string Sentences::decoded(std::string_view bytes) const {
    if (!m_speech.decodeByte)
        return latin1(bytes);
    std::string out;
    out.reserve(bytes.size());
    for (const char b : bytes)
        appendUtf8(out, m_speech.decodeByte(static_cast<unsigned char>(b)));
    return out;
}

// Shared by note(), which passes the name as its bytes show it, and noteTexts(), which passes it
// as it was typed.
std::string Sentences::drawingStop(const std::string &name) const {
    return fill(translate("Wording", "здесь обрывается схема: нет состояния «%1»"), {name});
}

// Finds the characters behind the "?" in a state's name by looking at the line as it was typed.
// For the name "?" and the line "Ω->a", where the code page has no Ω, the left part matches and
// the result is "Ω". When no place in the line fits, the name is shown from its bytes.
std::string Sentences::typedStateName(std::string_view bytes, const std::u32string &typed) const {
    // Without a "?" no character was lost, and with an empty line there is nothing to look in.
    if (bytes.find('?') == std::string_view::npos || typed.empty())
        return shown(bytes);
    const auto decode = [this](char b) {
        const auto byte = static_cast<unsigned char>(b);
        return m_speech.decodeByte ? m_speech.decodeByte(byte) : static_cast<char32_t>(byte);
    };
    std::vector<char32_t> held; // the characters the code page has
    for (int b = 0; b < 256; ++b)
        held.push_back(decode(static_cast<char>(b)));
    // Sorted because typedFrom() searches it with binary_search.
    std::sort(held.begin(), held.end());
    // The name as typed from `column` on, and the column past it; nothing where the line holds
    // other characters there. A character beyond 16 bits is one "?" on the page, two (one a
    // UTF-16 unit) in the window.
    struct Found {
        std::string name;
        std::size_t end = 0;
    };
    // Compares the bytes of the name with the typed characters one by one; `k` walks over the
    // bytes and `at` over the line, and they part only where one character took two "?".
    const auto typedFrom = [&](std::size_t column, bool twoUnits) -> std::optional<Found> {
        Found found;
        std::size_t at = column;
        for (std::size_t k = 0; k < bytes.size(); ++k, ++at) {
            if (at >= typed.size())
                return std::nullopt;
            const char32_t c = typed[at];
            // Any byte but "?" stands for itself, so the typed character has to be exactly the one
            // it decodes to.
            if (bytes[k] != '?') {
                if (decode(bytes[k]) != c)
                    return std::nullopt;
                found.name += shown(bytes.substr(k, 1));
                continue;
            }
            // A "?" matches either a typed "?" or a character the code page lacks. A character
            // that it has would have kept its own byte, so finding one here means this is the
            // wrong place.
            if (c != U'?' && std::binary_search(held.begin(), held.end(), c))
                return std::nullopt;
            if (twoUnits && c > 0xFFFF && (++k >= bytes.size() || bytes[k] != '?'))
                return std::nullopt;
            appendUtf8(found.name, c);
        }
        found.end = at;
        return found;
    };
    const auto letter = [](char32_t c) { return c >= U'a' && c <= U'z'; };
    for (const bool twoUnits : {false, true}) {
        // A left part, up to the line's first "-", names a state from the line's start.
        const std::size_t leftEnd = std::min(typed.find(U'-'), typed.size());
        // The match has to end exactly at the first "-", or else a name that is only the beginning
        // of a longer left part would be taken. In a line without "-", min() turns npos into the
        // line's length.
        if (const auto found = typedFrom(0, twoUnits); found && found->end == leftEnd)
            return found->name;
    }
    // Otherwise the name is the state of an alternative "aX": the first such whose X it is.
    if (bytes.size() == 1) {
        // Starts at 2 because the test looks two characters back, for the letter and for the ">"
        // or "|" before it. In "S->aΩ|b" the Ω at index 4 qualifies: "a" and ">" stand before it
        // and "|" after it.
        for (std::size_t at = 2; at < typed.size(); ++at) {
            const bool alone = at + 1 == typed.size() || typed[at + 1] == U'|';
            if (!letter(typed[at - 1]) || (typed[at - 2] != U'>' && typed[at - 2] != U'|') ||
                !alone)
                continue;
            if (const auto found = typedFrom(at, false))
                return found->name;
        }
    }
    // Nothing in the line fits, so the name keeps its question marks.
    return shown(bytes);
}

// Gives one visible character for each byte, so the result has as many characters as the name has
// bytes.
std::string Sentences::shown(std::string_view bytes) const {
    std::string out;
    out.reserve(bytes.size());
    for (const char b : bytes) {
        const auto byte = static_cast<unsigned char>(b);
        const char32_t c = m_speech.decodeByte ? m_speech.decodeByte(byte) : byte;
        // A control character is shown by its picture (␁, ␡), any other of no glyph as �.
        if (printable(c))
            appendUtf8(out, c);
        else if (c < 0x20)
            appendUtf8(out, 0x2400 + c);
        else if (c == 0x7F)
            appendUtf8(out, 0x2421);
        else
            appendUtf8(out, 0xFFFD);
    }
    return out;
}

// Gives the reason alone, so that verdict() can set it after its answer and listReason() can show
// it in a column. A check that was not refused gives an empty string.
std::string Sentences::refusal(const WordCheck &check) const {
    // There is no default label, so a compiler can warn when a new enumerator has no sentence. The
    // return after the switch serves the cases that break out of it.
    switch (check.refusal) {
    case Refusal::None:
        break;
    case Refusal::NotATerminal: {
        // The word came as UTF-8 text: the character shows as typed, unless it is a control
        // character.
        std::size_t at = 0;
        // A missing character is treated like one that cannot be shown: the sentence then names
        // the position only.
        const char32_t shown =
            check.character.empty() ? NoCharacter : nextUtf8(check.character, at);
        if (!printable(shown))
            return fill(translate("Wording", "символ на месте %1 — не терминал"),
                        {number(check.position)});
        return fill(translate("Wording", "символ «%1» на месте %2 — не терминал"),
                    {check.character, number(check.position)});
    }
    case Refusal::NoRules:
        return translate("Wording", "в грамматике нет правил");
    case Refusal::NotInLanguage:
        // The place where the run stopped says more than the general sentence, so it is tried
        // first. runStop() returns an empty string for an outcome that is no stop, and the general
        // sentence follows then.
        if (check.stop) {
            std::string stop = runStop(*check.stop);
            if (!stop.empty())
                return stop;
        }
        return fill(translate("Wording", "%1 не выводит это слово"),
                    {latin1(std::string(1, check.symbol))});
    case Refusal::TooLong:
        // Both sentences take the length first and the limit second; the method of the check only
        // decides whether the grammar is called mixed.
        return fill(
            check.method == CheckMethod::SubstringTable
                ? translate("Wording", "длина слова %1 больше предела %2 для смешанной грамматики")
                : translate("Wording", "длина слова %1 больше предела %2 для этой грамматики"),
            {number(check.length), number(check.limit)});
    }
    return {};
}

// Puts the answer before its ground: the derivation for a derived word, the text of refusal() for
// the others. A word over the limit is called unchecked and not refused, since its answer is
// unknown.
std::string Sentences::verdict(const WordCheck &check) const {
    switch (check.verdict) {
    case Verdict::Derived:
        return fill(translate("Wording", "да: %1"), {check.derivation});
    case Verdict::NotDerived:
        return fill(translate("Wording", "нет: %1"), {refusal(check)});
    case Verdict::TooLong:
        return fill(translate("Wording", "не проверено: %1"), {refusal(check)});
    }
    return {};
}

// Words a note without its line number; numberedNote() and noteLines() put that in front.
std::string Sentences::note(const GrammarNote &note) const {
    // The grammar's bytes, in its code page.
    const std::string symbol = shown(note.symbol);
    switch (note.kind) {
    case NoteKind::Form:
        switch (note.form) {
        case GrammarKind::NoRules:
            return translate("Wording", "в грамматике нет правил");
        case GrammarKind::RightAndLeftLinear:
            return translate("Wording", "грамматика праволинейная и леволинейная");
        case GrammarKind::RightLinear:
            return translate("Wording", "грамматика праволинейная");
        case GrammarKind::LeftLinear:
            return translate("Wording", "грамматика леволинейная");
        case GrammarKind::Mixed:
            // For a mixed grammar, `symbol` and `symbolLine` hold the right-linear alternative and
            // `other` and `otherLine` the left-linear one. Swapping the pairs would give each
            // alternative the other's description.
            return fill(
                translate("Wording", "грамматика смешанная: «%1» (строка %2) праволинейна, "
                                     "«%3» (строка %4) леволинейна"),
                {symbol, number(note.symbolLine), shown(note.other), number(note.otherLine)});
        }
        break;
    case NoteKind::NotARule:
        return translate("Wording", "не правило: правило имеет вид A->…");
    case NoteKind::SpacesOnly:
        return translate("Wording", "строка из одних пробелов");
    case NoteKind::BlankRightSide:
        return translate("Wording", "пустая правая часть (пустое слово пишется #)");
    case NoteKind::BlankAlternative:
        return translate("Wording", "пустая альтернатива (пустое слово пишется #)");
    case NoteKind::Misfit:
        return fill(
            translate("Wording", "альтернатива «%1» не подходит ни под один вид: #, a, B, aB, Ba"),
            {symbol});
    case NoteKind::NotDrawn:
        return fill(
            translate("Wording", "альтернатива «%1» не видна на схеме: стрелка несёт одну букву"),
            {symbol});
    case NoteKind::UndefinedNonterminal:
        // The same finding is worded more strongly when the drawing also breaks off at this
        // nonterminal.
        return fill(
            note.stopsDrawing
                ? translate("Wording", "нетерминал %1 не имеет правил, на нём обрывается схема")
                : translate("Wording", "нетерминал %1 не имеет правил"),
            {symbol});
    case NoteKind::DrawingStops:
        return drawingStop(symbol);
    case NoteKind::Unreachable:
        return fill(translate("Wording", "нетерминал %1 недостижим из %2"),
                    {symbol, shown(note.other)});
    case NoteKind::Unproductive:
        // The longer sentence is for the case where the whole language is empty, which the note
        // says in a flag of its own.
        return fill(
            note.emptyLanguage
                ? translate("Wording", "нетерминал %1 не выводит ни одного слова: язык пуст")
                : translate("Wording", "нетерминал %1 не выводит ни одного слова"),
            {symbol});
    }
    return {};
}

std::string Sentences::numberedNote(const GrammarNote &note) const {
    // A line of 0 or less belongs to no single line of the text, so the note gets no prefix.
    if (note.line <= 0)
        return Sentences::note(note);
    return fill(translate("Wording", "строка %1: %2"), {number(note.line), Sentences::note(note)});
}

// Returns one text for each note taken, in the same order; noteLines() relies on this when it
// joins texts[k] with the line of notes[k]. When `lineText` can supply the typed line, some notes
// get a more exact text from it.
std::vector<std::string> Sentences::noteTexts(const std::vector<GrammarNote> &notes,
                                              std::size_t most, const LineText &lineText) const {
    std::vector<std::string> texts;
    const std::size_t shown = std::min(notes.size(), most);
    texts.reserve(shown);
    int faultLine = 0; // the line whose fault is named already
    for (std::size_t k = 0; k < shown; ++k) {
        const GrammarNote &note = notes[k];
        const bool aboutForm =
            note.kind == NoteKind::NotARule || note.kind == NoteKind::BlankRightSide ||
            note.kind == NoteKind::BlankAlternative || note.kind == NoteKind::Misfit;
        if (lineText && aboutForm && note.line != faultLine) {
            // Set before the lookup, so that a line in which no fault is found is not searched
            // again for its next note.
            faultLine = note.line;
            if (const auto fault = rgfa::lineFault(lineText(note.line))) {
                texts.push_back(lineFault(*fault));
                continue;
            }
        }
        // The name is taken from the typed line, because the note itself holds only code page
        // bytes, in which a lost character has become "?".
        if (lineText && note.kind == NoteKind::DrawingStops) {
            texts.push_back(drawingStop(typedStateName(note.symbol, lineText(note.line))));
            continue;
        }
        texts.push_back(Sentences::note(note));
    }
    return texts;
}

std::vector<std::string> Sentences::noteLines(const std::vector<GrammarNote> &notes,
                                              std::size_t most, const LineText &lineText) const {
    std::vector<std::string> parts = noteTexts(notes, most, lineText);
    for (std::size_t k = 0; k < parts.size(); ++k) {
        // The lines are read from `notes`, not from the texts, so the two lists have to agree
        // index by index.
        if (notes[k].line > 0)
            parts[k] = fill(translate("Wording", "строка %1: %2"),
                            {number(notes[k].line), std::move(parts[k])});
    }
    // The texts are fewer than the notes only when `most` cut them: 12 notes with a limit of 10
    // end in a line that counts 2 more.
    if (parts.size() < notes.size())
        parts.push_back(moreNotes(notes.size() - parts.size()));
    return parts;
}

std::string Sentences::moreNotes(std::size_t count) const {
    return fill(translate("Wording", "ещё заметок: %1"), {number(count)});
}

std::string Sentences::notes(const std::vector<GrammarNote> &notes, std::size_t most,
                             const LineText &lineText) const {
    std::string joined;
    for (const std::string &part : noteLines(notes, most, lineText)) {
        if (!joined.empty())
            joined += "; ";
        joined += part;
    }
    return joined;
}

std::string Sentences::lineFault(const LineFault &fault) const {
    // An alternative of thousands of letters is named by its start.
    constexpr std::size_t MostShown = 60;
    // The text is held in whole characters, so the cut after 60 cannot split a UTF-8 sequence; the
    // conversion comes after it.
    const std::u32string_view text(fault.text);
    std::string shown = utf8(text.substr(0, MostShown));
    if (text.size() > MostShown)
        shown += "…";
    const std::string column = number(fault.column);
    switch (fault.kind) {
    case LineFaultKind::Space:
        // The kind Space covers several characters. The space and the tab are told apart here, and
        // whatever else comes under this kind is worded as a no-break space.
        if (text == U" ")
            return fill(translate("Wording", "пробел в позиции %1"), {column});
        if (text == U"\t")
            return fill(translate("Wording", "табуляция в позиции %1"), {column});
        return fill(translate("Wording", "неразрывный пробел в позиции %1"), {column});
    case LineFaultKind::Arrow:
        return fill(translate("Wording", "«%1» в позиции %2 вместо «->»"), {shown, column});
    case LineFaultKind::Epsilon:
        return fill(translate("Wording", "«%1» в позиции %2: пустое слово пишется «#»"),
                    {shown, column});
    case LineFaultKind::Lookalike:
        return fill(translate("Wording", "кириллическая «%1» в позиции %2"), {shown, column});
    case LineFaultKind::LeftSide:
        // The position is the first value here and the text the second, the other way round from
        // the neighbouring patterns.
        return fill(
            translate("Wording",
                      "левая часть правила — заглавная латинская буква, а в позиции %1 «%2»"),
            {column, shown});
    case LineFaultKind::NoArrow:
        return fill(translate("Wording", "в позиции %1 нет «->» после левой части"), {column});
    case LineFaultKind::EmptyAlternative:
        return fill(
            translate("Wording", "пустая альтернатива в позиции %1 (пустое слово пишется #)"),
            {column});
    case LineFaultKind::Misfit:
        return fill(translate("Wording", "альтернатива «%1» в позиции %2 не подходит ни под один "
                                         "вид: #, a, B, aB, Ba"),
                    {shown, column});
    }
    return {};
}

std::string Sentences::runStop(const RunStop &stop) const {
    // A long prefix keeps its end, next to where the run stops.
    constexpr std::size_t ShownLetters = 40;
    std::string prefix = latin1(stop.prefix);
    // The cut is made on the bytes before they become UTF-8, where a letter may take two. A prefix
    // of 100 letters gives "…" and its last 40.
    if (stop.prefix.size() > ShownLetters)
        prefix =
            "…" + latin1(std::string_view(stop.prefix).substr(stop.prefix.size() - ShownLetters));
    // A translated phrase that becomes a value of the sentences below. An empty prefix gets words
    // of its own, since quoting it would show an empty pair of marks.
    const std::string where = stop.prefix.empty()
                                  ? translate("Wording", "в начале")
                                  : fill(translate("Wording", "после «%1»"), {prefix});
    std::string names;
    for (const std::string &name : stop.states)
        names += (names.empty() ? "" : ", ") + latin1(name);
    // Chooses between the singular and the plural pattern. An empty set of states is handled
    // before this is used, because it has nothing to name.
    const bool one = stop.states.size() == 1;
    switch (stop.outcome) {
    case RunOutcome::NoMove:
        if (stop.states.empty())
            return fill(translate("Wording", "%1 — ни одного состояния"), {where});
        return fill(one ? translate("Wording", "%1 — состояние %2, хода по «%3» нет")
                        : translate("Wording", "%1 — состояния %2, хода по «%3» нет"),
                    {where, names, latin1(std::string(1, stop.letter))});
    case RunOutcome::NotFinal:
        if (stop.states.empty())
            return fill(translate("Wording", "%1 слово кончилось — ни одного состояния"), {where});
        return fill(
            one ? translate("Wording", "%1 слово кончилось — состояние %2 не заключительное")
                : translate("Wording", "%1 слово кончилось — состояния %2 не заключительные"),
            {where, names});
    // Neither of these is a stop. The empty result tells refusal() to fall back on its general
    // sentence.
    case RunOutcome::Running:
    case RunOutcome::Accepted:
        break;
    }
    return {};
}

// Gives an empty string while letters remain to be read. Callers that need a text at every moment
// use runState(), which describes the progress instead.
std::string Sentences::runVerdict(const WordRun &run) const {
    switch (run.outcome()) {
    case RunOutcome::Running:
        break;
    case RunOutcome::Accepted:
        return translate("Wording", "принято");
    case RunOutcome::NoMove:
    case RunOutcome::NotFinal:
        // The run itself holds no stop in the form that runStop() reads, so stopOf() works one out
        // from it.
        return fill(translate("Wording", "не принято: %1"), {runStop(stopOf(run))});
    }
    return {};
}

std::string Sentences::runState(const WordRun &run) const {
    // Once the run has ended, the verdict takes the place of the count of letters and the states.
    if (run.outcome() != RunOutcome::Running)
        return runVerdict(run);
    const std::vector<std::string> stateNames = run.stateNames();
    std::string names;
    for (const std::string &name : stateNames)
        names += (names.empty() ? "" : ",") + latin1(name);
    // One state is named alone: a DFA names its states by their sets, which braces would wrap
    // again.
    return fill(stateNames.size() == 1
                    ? translate("Wording", "прочитано букв: %1 из %2; состояние %3")
                    : translate("Wording", "прочитано букв: %1 из %2; состояния {%3}"),
                {number(run.position()), number(run.word().size()), names});
}

std::string Sentences::runLine(const WordRun &run) const {
    const std::string_view word = run.word();
    // substr() throws when its start lies beyond the end, so the position is held within the word.
    // After two letters of "abba" the line begins «ab|ba».
    const std::size_t read = std::min(run.position(), word.size());
    return fill(translate("Wording", "«%1|%2»: %3"),
                {latin1(word.substr(0, read)), latin1(word.substr(read)), runState(run)});
}

std::string Sentences::notLetters() const {
    return translate("Wording", "В слове есть символ, который не буква a–z.");
}

std::string Sentences::listAnswer(const WordCheck &check) const {
    switch (check.verdict) {
    case Verdict::Derived:
        return translate("Wording", "да");
    case Verdict::NotDerived:
        return translate("Wording", "нет");
    case Verdict::TooLong:
        return translate("Wording", "не проверено");
    }
    return {};
}

// A derived word is explained by its derivation and any other by its refusal, without the "yes" or
// "no" that listAnswer() gives for a column of its own.
std::string Sentences::listReason(const WordCheck &check) const {
    return check.verdict == Verdict::Derived ? check.derivation : refusal(check);
}

std::string Sentences::expectation(bool derived) const {
    return derived ? translate("Wording", "да") : translate("Wording", "нет");
}

std::string Sentences::passMark(bool pass) const {
    return pass ? translate("Wording", "верно") : translate("Wording", "неверно");
}

std::string Sentences::listSummary(std::size_t words, std::size_t passed,
                                   std::size_t failed) const {
    // When no word was judged either way, counts of right and wrong would both be 0, so only the
    // number of words is given.
    if (passed + failed == 0)
        return fill(translate("Wording", "Слов: %1"), {number(words)});
    return fill(translate("Wording", "Слов: %1; верно: %2, неверно: %3"),
                {number(words), number(passed), number(failed)});
}

// The two patterns number their markers differently: the faulty text is %2 without a file name and
// %3 with one, because the file name comes before it.
std::string Sentences::listLineError(const WordListError &error, std::string_view file) const {
    // A list read from a file names it, so that the line can be found and mended there.
    if (file.empty())
        return fill(translate("Wording", "Строка %1 списка — не слово с необязательными "
                                         "табуляцией и yes или no: «%2»; такие строки пропущены."),
                    {number(error.line), error.text});
    return fill(translate("Wording", "Строка %1 файла «%2» — не слово с необязательными "
                                     "табуляцией и yes или no: «%3»; такие строки пропущены."),
                {number(error.line), std::string(file), error.text});
}

// Gives an empty string when there is no error. The column comes first in every positioned
// sentence; `found` follows in the kinds that quote what stands there, while the two about
// brackets spell the bracket out in the pattern.
std::string Sentences::expressionError(const ExpressionError &error) const {
    const std::string column = number(error.column);
    switch (error.kind) {
    case ExpressionErrorKind::None:
        break;
    case ExpressionErrorKind::Empty:
        return translate("Wording", "Выражение пусто (пустое слово пишется ε).");
    case ExpressionErrorKind::UnexpectedCharacter:
        return fill(translate("Wording",
                              "Позиция %1: «%2» — не буква a–z, не |, *, +, ?, скобка, ε или ∅."),
                    {column, error.found});
    case ExpressionErrorKind::NothingToRepeat:
        return fill(
            translate("Wording", "Позиция %1: перед «%2» нет выражения, которое оно повторяет."),
            {column, error.found});
    case ExpressionErrorKind::EmptyAlternative:
        return fill(translate("Wording",
                              "Позиция %1: пустая альтернатива у «%2» (пустое слово пишется ε)."),
                    {column, error.found});
    case ExpressionErrorKind::Unclosed:
        return fill(translate("Wording", "Позиция %1: скобка «(» не закрыта."), {column});
    case ExpressionErrorKind::Unopened:
        return fill(translate("Wording", "Позиция %1: скобка «)» ничего не закрывает."), {column});
    }
    return {};
}

// Gives an empty string when there is no problem. A caller has to set `limit` for the kinds that
// quote a bound, and `count` as well for a chain or an input that is too long and for too many
// nonterminals, as those sentences state both numbers.
std::string Sentences::conversionProblem(const ConversionProblem &problem) const {
    switch (problem.kind) {
    case ConversionProblemKind::None:
        break;
    case ConversionProblemKind::NoRules:
        return translate("Wording", "В грамматике нет ни одного правила, поэтому автомата нет.");
    case ConversionProblemKind::Mixed:
        return translate("Wording",
                         "В грамматике есть и правые (wB), и левые (Bw) альтернативы; такая "
                         "грамматика может быть не регулярной, поэтому автомат не строится.");
    case ConversionProblemKind::TooManyStates:
        return fill(translate("Wording", "У детерминированного автомата больше %1 состояний; "
                                         "построение подмножеств остановлено."),
                    {number(problem.limit)});
    case ConversionProblemKind::ExpressionTooLong:
        return fill(translate("Wording", "Регулярное выражение длиннее %1 символов и не показано."),
                    {number(problem.limit)});
    case ConversionProblemKind::ChainTooLong:
        // The count comes first and the limit second, as in the other sentences here that use
        // both.
        return fill(translate("Wording", "У автомата грамматики %1 состояний (с цепочками длинных "
                                         "терминальных слов), больше %2; автомат не строится."),
                    {number(problem.count), number(problem.limit)});
    case ConversionProblemKind::SetsTooLarge:
        return fill(translate("Wording",
                              "Множества состояний детерминированного автомата вместе содержат "
                              "больше %1 состояний; построение подмножеств остановлено."),
                    {number(problem.limit)});
    case ConversionProblemKind::InputTooLong:
        return fill(
            translate("Wording", "Выражение из %1 символов длиннее предела %2 и не читается."),
            {number(problem.count), number(problem.limit)});
    case ConversionProblemKind::StepsTooLong:
        return fill(translate("Wording", "Ход построения длиннее %1 символов и не показан."),
                    {number(problem.limit)});
    case ConversionProblemKind::TooManyNonterminals:
        return fill(translate("Wording", "У минимального автомата %1 состояний, а грамматика "
                                         "называет не больше %2 нетерминалов (A–Z)."),
                    {number(problem.count), number(problem.limit)});
    }
    return {};
}

std::string Sentences::quotedWords(const std::vector<std::string> &words) const {
    std::string out;
    for (const std::string &word : words) {
        if (!out.empty())
            out += ", ";
        // The empty word would leave nothing between the quotation marks, so it is shown as ε.
        out += fill(translate("Wording", "«%1»"), {word.empty() ? std::string("ε") : latin1(word)});
    }
    return out;
}

// `extra` holds words that the graded language has and the key lacks, `missing` the reverse. An
// unequal grade is expected to bring at least one word in one of the lists, because the sentences
// are built around those words.
std::string Sentences::gradeFeedback(const LanguageGrade &grade) const {
    if (grade.equal)
        return translate("Wording", "Язык совпадает с языком ключа.");
    // Russian agrees the verb with one word or several; the English has one form.
    const auto accepted = [&](const std::vector<std::string> &words) {
        // The inner phrase is filled first and then set into a whole sentence. fill() does not
        // read its values again, so a "%1" inside a quoted word stays as it is.
        return fill(words.size() == 1 ? translate("Wording", "принимается %1")
                                      : translate("Wording", "принимаются %1"),
                    {quotedWords(words)});
    };
    const auto notAccepted = [&](const std::vector<std::string> &words) {
        return fill(words.size() == 1 ? translate("Wording", "не принимается %1")
                                      : translate("Wording", "не принимаются %1"),
                    {quotedWords(words)});
    };
    // With nothing missing the language is only too wide; with nothing extra it is only too
    // narrow. The last sentence, for both at once, is reached when each list has a word.
    if (grade.missing.empty())
        return fill(translate("Wording", "Язык шире нужного: %1."), {accepted(grade.extra)});
    if (grade.extra.empty())
        return fill(translate("Wording", "Язык уже нужного: %1."), {notAccepted(grade.missing)});
    return fill(translate("Wording", "Язык не тот: %1, но %2."),
                {accepted(grade.extra), notAccepted(grade.missing)});
}

QuizTexts Sentences::quizTexts() const {
    // The texts are matched to the fields of QuizTexts by position, so their order here has to
    // follow the declaration there.
    return {translate("Wording", "Какие слова принадлежат языку грамматики?"),
            translate("Wording", "ни одно из этих слов"),
            translate("Wording", "диаграмма состояний автомата грамматики")};
}

// Words one collision. The rows in it are looked up in the tables, so these have to be the tables
// the collision was found in; after an edit the same rows may name other states.
std::string Sentences::collision(const Collision &c, const StateTable &states,
                                 const TransitionTable &transitions) const {
    const auto state = [&](int row) { return decoded(states.name(row)); };
    // A label of thousands of letters is named by its start: the note stays readable, and
    // wording it stays quick.
    constexpr std::size_t MostLabelShown = 60;
    const auto label = [&](int edge) {
        const std::string_view text = transitions.labels(edge);
        // Cut before decoding, where each character is a single byte, so no character is split.
        if (text.size() <= MostLabelShown)
            return decoded(text);
        return decoded(text.substr(0, MostLabelShown)) + "…";
    };
    switch (c.kind) {
    case CollisionKind::EdgeThroughState:
        // The start arrow has the edge number -1 and no row in the transitions, so it needs a
        // sentence that looks up no edge.
        if (c.edge < 0)
            return fill(translate("Wording", "стартовая стрелка проходит через состояние %1"),
                        {state(c.state)});
        return fill(
            translate("Wording", "ребро %1→%2 проходит через состояние %3"),
            {decoded(transitions.from(c.edge)), decoded(transitions.to(c.edge)), state(c.state)});
    case CollisionKind::LabelOnState:
        return fill(translate("Wording", "подпись %1 закрыта состоянием %2"),
                    {label(c.edge), state(c.state)});
    case CollisionKind::LabelOnLabel:
        // `edge` is the later edge, whose label covers, and `otherEdge` the one covered; swapping
        // them would turn the sentence round.
        return fill(translate("Wording", "подпись %1 закрывает подпись %2"),
                    {label(c.edge), label(c.otherEdge)});
    case CollisionKind::StatesOverlap:
        return fill(translate("Wording", "состояния %1 и %2 наложены друг на друга"),
                    {state(c.state), state(c.otherState)});
    case CollisionKind::StateOutside:
        return fill(translate("Wording", "состояние %1 выходит за край рисунка"), {state(c.state)});
    case CollisionKind::ArrowCrossesEdge:
        return fill(translate("Wording", "стартовая стрелка пересекает ребро %1→%2"),
                    {decoded(transitions.from(c.edge)), decoded(transitions.to(c.edge))});
    case CollisionKind::ArrowOnLabel:
        return fill(translate("Wording", "стартовая стрелка проходит через подпись %1"),
                    {label(c.edge)});
    }
    return {};
}

std::string Sentences::collisions(const std::vector<Collision> &collisions,
                                  const StateTable &states,
                                  const TransitionTable &transitions) const {
    // Keeps the order of the list, with "; " between the parts. An empty list gives an empty
    // string.
    std::string joined;
    for (const Collision &c : collisions) {
        if (!joined.empty())
            joined += "; ";
        joined += collision(c, states, transitions);
    }
    return joined;
}

std::string Sentences::answerSheet(const AnswerSheet &sheet) const {
    std::string out =
        "N: " + sheet.fields.n + "\nT: " + sheet.fields.t + "\nS: " + sheet.fields.s + "\n\n";
    // A grammar without an automaton gets the reason in place of the table, the steps and the
    // expression. The fields above and the words below are written in both cases.
    if (sheet.problem) {
        out += conversionProblem(sheet.problem) + '\n';
    } else {
        out += translate("Wording", "Минимальный ДКА:") + '\n' + dfaTableText(sheet.minimal) + '\n';
        // How it was made: the subset construction, then the rounds of minimisation.
        const auto steps = [&](const ConversionProblem &problem, const auto &table) {
            // The table comes as a function to call, so it is built only when its record has no
            // problem. Otherwise the problem's sentence stands in its place.
            out += (problem ? conversionProblem(problem) + '\n'
                            : formatTable(table(), TableFormat::Text)) +
                   '\n';
        };
        steps(sheet.subset.problem, [&] { return subsetTable(sheet.dfa, sheet.subset); });
        steps(sheet.rounds.problem, [&] { return minimisationTable(sheet.rounds); });
        // The expression can fail by itself, for instance by its length, while the automaton is
        // still shown.
        out += translate("Wording", "Регулярное выражение:") + ' ' +
               (sheet.expression.problem ? conversionProblem(sheet.expression.problem)
                                         : sheet.expression.text) +
               '\n';
    }
    const auto words = [&](const std::vector<std::string> &list) {
        std::string shown;
        for (const std::string &word : list) {
            if (!shown.empty())
                shown += ", ";
            shown += word.empty() ? std::string("ε") : word;
        }
        // "нет" is no words here, not the answer "no": told apart for the translation.
        return shown.empty() ? translate("Wording", "нет", "no words") : shown;
    };
    // The two lists of words stand outside the branch above, so they appear with or without an
    // automaton.
    out += '\n' + translate("Wording", "Слова языка:") + ' ' + words(sheet.words.in) + '\n';
    out += translate("Wording", "Слова не из языка:") + ' ' + words(sheet.words.out) + '\n';
    return out;
}

// What `subject` holds depends on the kind: the character, the name, the limit in bytes or the
// file that exists. Whoever fills the refusal has to follow the sentence of its kind.
std::string Sentences::batchRefusal(const BatchRefusal &refusal) const {
    using Kind = BatchRefusal::Kind;
    switch (refusal.kind) {
    case Kind::None:
        break;
    case Kind::InvisibleCharacter:
        return fill(translate("Wording", "Имя серии содержит невидимый или управляющий символ %1, "
                                         "поэтому файлы не записаны."),
                    {refusal.subject});
    case Kind::BadName:
        // A malformed name has several causes with sentences of their own, so the work is passed
        // on together with the name.
        return batchNameProblem(refusal.nameProblem, refusal.subject);
    case Kind::OnlyWhiteSpace:
        return translate("Wording",
                         "Имя серии состоит из одних пробелов, поэтому файлы не записаны.");
    case Kind::LeadingDot:
        return translate("Wording", "Имя серии начинается с точки, а такие файлы скрыты, поэтому "
                                    "файлы не записаны.");
    case Kind::TooLong:
        return fill(translate("Wording",
                              "Имя серии слишком длинное: имя файла серии превысит "
                              "предел папки «files» (%1 байт), поэтому файлы не записаны."),
                    {refusal.subject});
    case Kind::Exists:
        return fill(translate("Wording", "Файл \"%1\" уже существует, поэтому серия не записана."),
                    {refusal.subject});
    }
    return {};
}

std::string Sentences::batchNameProblem(BatchNameProblem problem, std::string_view name) const {
    const std::string shown(name);
    switch (problem) {
    case BatchNameProblem::None:
        break;
    case BatchNameProblem::Empty:
        return translate("Wording", "Имя серии пустое, поэтому файлы не записаны.");
    case BatchNameProblem::Backslash:
        return fill(translate("Wording", "Имя серии «%1» содержит обратную косую черту (подпапку "
                                         "папки «files» называют через «/»), поэтому файлы не "
                                         "записаны."),
                    {shown});
    case BatchNameProblem::ControlCharacter:
        // The name is not quoted here, since that would carry the control character into the
        // message.
        return translate("Wording",
                         "Имя серии содержит управляющий символ, поэтому файлы не записаны.");
    case BatchNameProblem::Absolute:
        return fill(translate("Wording", "Имя серии «%1» начинается с «/», а серия пишется только "
                                         "внутрь папки «files», поэтому файлы не записаны."),
                    {shown});
    case BatchNameProblem::TrailingSlash:
        return fill(translate("Wording", "Имя серии «%1» кончается на «/», а после последней «/» "
                                         "нужно имя файла, поэтому файлы не записаны."),
                    {shown});
    case BatchNameProblem::EmptyFolderName:
        return fill(translate("Wording", "В имени серии «%1» между двумя «/» нет имени папки, "
                                         "поэтому файлы не записаны."),
                    {shown});
    case BatchNameProblem::ParentFolder:
        return fill(translate("Wording", "Имя серии «%1» содержит «..», а это вывело бы файлы из "
                                         "папки «files», поэтому файлы не записаны."),
                    {shown});
    case BatchNameProblem::CurrentFolder:
        return fill(translate("Wording", "Имя серии «%1» содержит «.» вместо имени папки, поэтому "
                                         "файлы не записаны."),
                    {shown});
    }
    return {};
}

std::string Sentences::batchWritten(int written, int count) const {
    return fill(translate("Wording", "Записано файлов: %1 из %2."),
                {number(written), number(count)});
}

// Gives only the clause with the reason, without path, line or full stop; jflapProblem() and
// jflapRefusal() put a sentence round it. No problem gives an empty string.
std::string Sentences::jflapReason(const JflapProblem &problem) const {
    using Kind = JflapProblem::Kind;
    const std::string &subject = problem.subject;
    std::string reason;
    switch (problem.kind) {
    case Kind::None:
        return {};
    case Kind::NotXml: {
        // The reader's own sentence ends with its full stop, which the bracket does not take.
        std::string said = subject;
        // "mismatched tag." becomes "mismatched tag", so that no full stop stands before the
        // closing bracket. The test for an empty string guards back(), which must not be called on
        // one.
        while (!said.empty() && said.back() == '.')
            said.pop_back();
        reason = fill(translate("Wording", "файл не читается как XML (%1)"), {said});
        break;
    }
    case Kind::DocumentType:
        reason = translate(
            "Wording", "объявление типа документа (DOCTYPE) в файле JFLAP не бывает и не читается");
        break;
    case Kind::TooLarge:
        // The limit is in bytes and the division drops any remainder: 4194304 is shown as 4.
        reason = fill(translate("Wording", "файл длиннее %1 МиБ, больше, чем бывает у файла JFLAP"),
                      {number(problem.limit / (1024 * 1024))});
        break;
    case Kind::NotJflap:
        // An empty subject means that no root element can be named, so the sentence says what is
        // absent instead of quoting nothing.
        reason = subject.empty()
                     ? translate("Wording", "это не файл JFLAP: нет элемента structure")
                     : fill(translate("Wording",
                                      "это не файл JFLAP: корневой элемент «%1», а не structure"),
                            {subject});
        break;
    case Kind::UnknownType:
        reason = fill(translate("Wording",
                                "тип «%1» не читается: только автомат (fa) и грамматика (grammar)"),
                      {subject});
        break;
    case Kind::BadNumber:
        reason = fill(translate("Wording", "«%1» — не координата"), {subject});
        break;
    case Kind::MissingId:
        reason = translate("Wording", "у состояния нет id");
        break;
    case Kind::RepeatedId:
        reason = fill(translate("Wording", "второе состояние с id «%1»"), {subject});
        break;
    case Kind::UnknownState:
        reason =
            fill(translate("Wording", "переход называет состояние «%1», которого нет"), {subject});
        break;
    case Kind::NoInitialState:
        reason = translate("Wording", "у автомата нет начального состояния");
        break;
    case Kind::SeveralInitialStates:
        reason = fill(translate("Wording", "второе начальное состояние «%1»"), {subject});
        break;
    case Kind::TooManyStates:
        // The count is what the grammar would need and the limit how many letters there are, in
        // that order.
        reason = fill(translate("Wording", "грамматике нужно %1 состояний, а букв A–Z только %2"),
                      {number(problem.count), number(problem.limit)});
        break;
    case Kind::BadSymbol:
        reason = fill(translate("Wording", "в «%1» есть пробел или управляющий символ, а символом "
                                           "перехода он быть не может"),
                      {subject});
        break;
    case Kind::CapitalSymbol: {
        std::string capital;
        // In this kind `count` carries the code of a character and not an amount: 65 is shown as
        // "A".
        appendUtf8(capital, static_cast<char32_t>(problem.count));
        reason = fill(translate("Wording", "в «%1» заглавная буква «%2», а символы автомата — "
                                           "строчные буквы a–z: заглавными грамматика называет "
                                           "нетерминалы"),
                      {subject, capital});
        break;
    }
    case Kind::TooManySymbols:
        reason = fill(translate("Wording", "в файле %1 символов, которые не буквы a–z, а свободных "
                                           "строчных букв для них только %2"),
                      {number(problem.count), number(problem.limit)});
        break;
    case Kind::BadProduction:
        reason = fill(translate("Wording", "правило «%1» не праволинейное и не леволинейное"),
                      {subject});
        break;
    case Kind::NoProductions:
        reason = translate("Wording", "в грамматике нет ни одного правила");
        break;
    case Kind::NoWord:
        reason = translate("Wording", "автомат не принимает ни одного слова");
        break;
    case Kind::CrowdedElement:
        // The only reason here with three values: the element, the number of its attributes and
        // the most allowed.
        reason =
            fill(translate("Wording", "у элемента «%1» %2 атрибутов, а в файле JFLAP их бывает "
                                      "не больше %3"),
                 {subject, number(problem.count), number(problem.limit)});
        break;
    case Kind::DeepElement:
        reason = fill(translate("Wording", "элемент «%1» вложен на глубину больше %2, а в файле "
                                           "JFLAP глубина не больше нескольких уровней"),
                      {subject, number(problem.limit)});
        break;
    }
    return reason;
}

// Differs from jflapRefusal() in its ending, which adds that nothing was written, so it fits a
// caller that was to write output. The test for no problem keeps an empty reason from being
// wrapped in a sentence.
std::string Sentences::jflapProblem(const JflapProblem &problem, std::string_view path) const {
    if (!problem)
        return {};
    return fill(translate("Wording", "«%1», строка %2: %3; ничего не записано."),
                {std::string(path), number(problem.line), jflapReason(problem)});
}

std::string Sentences::jflapRefusal(const JflapProblem &problem, std::string_view path) const {
    if (!problem)
        return {};
    return fill(translate("Wording", "«%1», строка %2: %3."),
                {std::string(path), number(problem.line), jflapReason(problem)});
}

std::string Sentences::lineRefusal(std::string_view path, std::size_t line,
                                   const LineFault &fault) const {
    // The clause from lineFault() has no full stop of its own; the pattern adds it.
    return fill(translate("Wording", "«%1», строка %2 — не правило: %3."),
                {std::string(path), number(line), lineFault(fault)});
}

std::string Sentences::fileRefusal(std::string_view path, std::string_view reason) const {
    return fill(translate("Wording", "«%1»: %2"), {std::string(path), std::string(reason)});
}

std::string Sentences::unreadFile(UnreadFile why, std::string_view path) const {
    switch (why) {
    case UnreadFile::NotRegular:
        return fill(translate("Wording", "«%1» не читается: это не обычный файл."),
                    {std::string(path)});
    case UnreadFile::LinkOut:
        return fill(translate("Wording", "«%1» не читается: это ссылка за пределы папки."),
                    {std::string(path)});
    case UnreadFile::ExpressionLines:
        return fill(translate("Wording", "«%1»: в файле .re одно регулярное выражение в одной "
                                         "строке, а в этом строк больше."),
                    {std::string(path)});
    }
    return {};
}

std::string Sentences::jflapRenaming(const std::vector<SymbolRenaming> &renamed,
                                     std::string_view path) const {
    std::string pairs;
    for (const SymbolRenaming &r : renamed) {
        if (!pairs.empty())
            pairs += ", ";
        // Each renaming reads as the old symbol, an arrow and its letter: "0" renamed to "a" gives
        // "0 → a", and pairs are separated by commas.
        pairs += r.symbol + " → " + std::string(1, r.letter);
    }
    return fill(translate("Wording", "«%1»: символы, которые не буквы a–z, переименованы: %2."),
                {std::string(path), pairs});
}

std::string Sentences::layoutIssue(const LayoutIssue &issue, std::string_view shownPath) const {
    using Kind = LayoutIssue::Kind;
    const std::string path(shownPath);
    switch (issue.kind) {
    case Kind::None:
        break;
    case Kind::NotALayout:
        return fill(translate("Wording",
                              "Расположение «%1» не использовано: это не файл расположения RG-FA."),
                    {path});
    case Kind::BadLine:
        return fill(translate("Wording", "Расположение «%1» не использовано: строка %2 испорчена."),
                    {path, number(issue.line)});
    case Kind::Partial:
        // Found comes before expected here, while the sentence for a changed number of states
        // below takes them the other way round.
        return fill(translate("Wording", "Расположение «%1» не использовано: файл оборван, "
                                         "состояний в нём %2 из %3."),
                    {path, number(issue.found), number(issue.expected)});
    case Kind::Stale:
        // A row of 0 or more points at a state whose name has changed; rows count from 0, so row 2
        // is shown as number 3. A negative row means that no single state is to blame and the
        // numbers of states are compared.
        if (issue.row >= 0)
            return fill(translate("Wording", "Расположение «%1» не использовано: грамматика "
                                             "изменилась, состояние номер %2 теперь %3, а не %4."),
                        {path, number(issue.row + 1), latin1(issue.name), latin1(issue.kept)});
        return fill(translate("Wording", "Расположение «%1» не использовано: грамматика "
                                         "изменилась, состояний в ней %2, а в расположении %3."),
                    {path, number(issue.expected), number(issue.found)});
    }
    return {};
}

std::string Sentences::layoutTaken(std::string_view shownPath) const {
    return fill(translate("Wording", "Расположение взято из «%1»."), {std::string(shownPath)});
}

// A convenience for callers that need the class as a string of its own; those that build a longer
// text use appendClassName() and save a temporary.
std::string Sentences::className(const std::vector<int> &states,
                                 const std::vector<std::string> &names) {
    std::string out;
    appendClassName(out, states, names);
    return out;
}

// The states are indices into `names` and are not checked. The states 0 and 2 of the names A, B, C
// give "{A, C}", and an empty class gives "{}".
void Sentences::appendClassName(std::string &out, const std::vector<int> &states,
                                const std::vector<std::string> &names) {
    out += '{';
    for (std::size_t k = 0; k < states.size(); ++k) {
        if (k > 0)
            out += ", ";
        out += names[static_cast<std::size_t>(states[k])];
    }
    out += '}';
}

StepTable Sentences::subsetTable(const Dfa &dfa, const SubsetRecord &record) const {
    StepTable table;
    table.title = translate("Wording", "Построение подмножеств");
    table.header = {translate("Wording", "Шаг"), translate("Wording", "Множество"),
                    translate("Wording", "Символ"), translate("Wording", "Переход"),
                    translate("Wording", "Новое")};
    // Translated once before the loop, since a large automaton may bring thousands of rows that
    // use it.
    const std::string fresh = translate("Wording", "да");
    const auto name = [&](int state) {
        // A negative state stands for the empty set, which has no entry in the automaton's names.
        return state < 0 ? std::string(EmptySetName) : dfa.names[static_cast<std::size_t>(state)];
    };
    table.reserve(record.steps.size(), 0);
    for (std::size_t k = 0; k < record.steps.size(); ++k) {
        const SubsetStep &step = record.steps[k];
        // The steps are numbered from 1. The cells built by name() and to_string() are temporaries
        // that live until the end of this statement, so addRow() has to take over their text
        // before it returns.
        table.addRow({std::to_string(k + 1), name(step.from),
                      std::string_view(&dfa.alphabet[static_cast<std::size_t>(step.symbol)], 1),
                      name(step.to), step.fresh ? std::string_view(fresh) : std::string_view()});
    }
    return table;
}

StepTable Sentences::minimisationTable(const MinimisationRecord &record) const {
    StepTable table;
    table.title = translate("Wording", "Минимизация: классы k-эквивалентности");
    table.header = {"k", translate("Wording", "Классы"), translate("Wording", "Разделены")};
    // The translated pattern is kept, as it is filled again for every split.
    const std::string by = translate("Wording", "%1 по %2");
    for (std::size_t r = 0; r < record.rounds.size(); ++r) {
        std::string classes;
        for (const std::vector<int> &cls : record.rounds[r]) {
            if (!classes.empty())
                classes += ' ';
            // Appends straight to the text of the round, so a round with many classes needs no
            // string for each.
            appendClassName(classes, cls, record.names);
        }
        std::string splits;
        for (const MooreSplit &split : record.splits) {
            // The splits of all rounds are in one list, so each row picks those that carry its own
            // number: a split of round 1 appears in the row where k is 1.
            if (split.round != static_cast<int>(r))
                continue;
            if (!splits.empty())
                splits += "; ";
            splits +=
                fill(by, {className(split.states, record.names),
                          std::string(1, record.alphabet[static_cast<std::size_t>(split.symbol)])});
        }
        table.addRow({std::to_string(r), classes, splits});
    }
    // Without a round there is no final partition to describe, and back() must not be called on an
    // empty list.
    if (record.rounds.empty())
        return table;
    std::string states;
    std::string dead;
    const auto &last = record.rounds.back();
    // The entries of minimalState run parallel to the classes of the last round. Stopping at the
    // shorter list keeps both indices valid.
    for (std::size_t k = 0; k < last.size() && k < record.minimalState.size(); ++k) {
        const int q = record.minimalState[k];
        // A negative entry marks the class that gets no state in the minimal automaton. It is kept
        // aside for the line on the dropped class.
        if (q < 0) {
            dead = className(last[k], record.names);
            continue;
        }
        if (!states.empty())
            states += ", ";
        // A character plus a std::string joins the two as text, so state 0 made of A and C reads
        // "q0 = {A, C}".
        states += 'q' + std::to_string(q) + " = " + className(last[k], record.names);
    }
    table.after.push_back(
        fill(translate("Wording", "Состояния минимального автомата: %1"), {states}));
    if (!dead.empty())
        table.after.push_back(fill(translate("Wording", "Мёртвый класс %1 отброшен."), {dead}));
    return table;
}

StepTable Sentences::eliminationTable(const EliminationRecord &record) const {
    StepTable table;
    table.title = translate("Wording", "Исключение состояний");
    table.header = {translate("Wording", "Шаг"), translate("Wording", "Исключено"),
                    translate("Wording", "Из"), translate("Wording", "В"),
                    translate("Wording", "Выражение")};
    // The return type is spelled out to return a reference. A plain lambda would return a copy,
    // and the view kept in `removed` below would then point at a string that is already gone.
    const auto name = [&](int state) -> const std::string & {
        return record.names[static_cast<std::size_t>(state)];
    };
    std::size_t rows = 0;
    std::size_t characters = 0;
    for (const EliminationStep &step : record.steps) {
        // A step without edges still takes one row, as the second loop writes one for it.
        rows += std::max<std::size_t>(1, step.edges.size());
        for (const EliminationEdge &edge : step.edges)
            characters += name(edge.from).size() + name(edge.to).size() + edge.expression.size();
    }
    // The texts were measured in the loop above, so the table can set its space aside in one go.
    // The allowance for each step covers the cells that were not measured.
    table.reserve(rows, characters + 16 * record.steps.size());
    for (std::size_t k = 0; k < record.steps.size(); ++k) {
        const EliminationStep &step = record.steps[k];
        const std::string number = std::to_string(k);
        // A negative number means that the step removed no state, which is shown by a dash. Steps
        // are numbered from 0 here, whereas subsetTable() starts from 1.
        const std::string_view removed =
            step.removed < 0 ? std::string_view("—") : std::string_view(name(step.removed));
        if (step.edges.empty())
            table.addRow({number, removed});
        for (std::size_t e = 0; e < step.edges.size(); ++e) {
            const EliminationEdge &edge = step.edges[e];
            // The step's number and the removed state stand only in its first row: a step with
            // three edges gives one full row and two that begin with blank cells.
            table.addRow({e == 0 ? std::string_view(number) : std::string_view(),
                          e == 0 ? removed : std::string_view(), name(edge.from), name(edge.to),
                          edge.expression});
        }
    }
    // The expression is read from the first edge left after the last step. Both tests are needed,
    // since back() and front() must not be called on an empty list; without such an edge the line
    // is left out.
    if (!record.steps.empty() && !record.steps.back().edges.empty())
        table.after.push_back(translate("Wording", "Регулярное выражение:") + ' ' +
                              record.steps.back().edges.front().expression);
    return table;
}

} // namespace rgfa
