// The page session's calls about words beyond the one in the word field: the word stepped
// through the grammar's automaton and through the automaton panel's DFA, the list of words of
// the words table, the grammar of a regular expression, and what "Fix" rewrites. Each is a call
// of the page's protocol table, as the rest of PageSession.

#include "pagesession.h"

#include "analysis/utf8.h"
#include "conversions/dfarun.h"
#include "conversions/grammarconversions.h"
#include "drawing/diagram.h"
#include "names.h"
#include "words/linefault.h"
#include "words/wordlist.h"
#include "words/wordtext.h"

#include <emscripten/val.h>

#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <unordered_map>

namespace rgfa::web {

namespace {

// How many notes the window weighs for "Исправить": those it shows.
constexpr std::size_t FixNotesWeighed = 40;

val bytesData(const std::string &bytes) {
    return val::global("Uint8Array")
        .new_(emscripten::typed_memory_view(bytes.size(),
                                            reinterpret_cast<const unsigned char *>(bytes.data())));
}

} // namespace

// The words table's list and its checks against one grammar, made ready once for the list.
struct PageSession::WordsList {
    std::vector<WordEntry> entries;
    // The grammar the checks below answer, as the editor held it when they began.
    std::unique_ptr<LinearGrammar> grammar;
    std::unique_ptr<WordChecker> checker;
    std::vector<CheckedWord> checks;
    std::size_t passed = 0;
    std::size_t failed = 0;
};

PageSession::WordsList &PageSession::wordsList() {
    if (!m_list)
        m_list = std::make_shared<WordsList>();
    return *m_list;
}

const WordRun *PageSession::run() const {
    return m_run && m_run->begun() ? &*m_run : nullptr;
}

val PageSession::runData() const {
    return run() != nullptr ? runState(*run()) : val::null();
}

val PageSession::stepped(bool moved) {
    val out = val::object();
    out.set("moved", moved);
    out.set("run", runData());
    out.set("picture", repaint());
    return out;
}

val PageSession::step(const val &) {
    if (!m_run && m_grammar)
        m_run = steppedRun(*m_grammar, m_check);
    return stepped(m_run && m_run->step());
}

val PageSession::back(const val &) {
    return stepped(m_run && m_run->back());
}

val PageSession::restart(const val &) {
    if (!m_run && m_grammar)
        m_run = steppedRun(*m_grammar, m_check);
    if (m_run)
        m_run->restart();
    return stepped(m_run.has_value());
}

val PageSession::fixable(const val &args) const {
    // The lines the notes name, as the editor holds them: characters that Windows-1251 has not,
    // such as "→", are what the fix mends.
    std::unordered_map<int, std::u32string> lines;
    const val given = args["lines"];
    const int count = given["length"].as<int>();
    for (int i = 0; i < count; ++i)
        lines[given[i]["line"].as<int>()] = decodeUtf8(given[i]["text"].as<std::string>());
    return val(fixableNotes(m_notes, FixNotesWeighed, [&](int line) {
        const auto found = lines.find(line);
        return found != lines.end() ? found->second : std::u32string();
    }));
}

val PageSession::fixText(const val &args) const {
    std::string out;
    for (const char32_t c : fixedText(decodeUtf8(args["text"].as<std::string>())))
        appendUtf8(out, c);
    return val(out);
}

val PageSession::listAdd(const val &args) {
    WordsList &list = wordsList();
    if (args["replace"].as<bool>())
        list.entries.clear();
    // As the window reads a list file: UTF-8 when its bytes are, else the grammars' code page.
    const WordList read = readWordList(wordListText(bytesOf(args["bytes"]), byteCharacter));
    list.entries.insert(list.entries.end(), read.entries.begin(), read.entries.end());
    list.checks.clear();
    val out = val::object();
    out.set("total", static_cast<double>(list.entries.size()));
    out.set("error", read.errors.empty()
                         ? val("")
                         : val(sentences().listLineError(read.errors.front(),
                                                         args["file"].as<std::string>())));
    return out;
}

val PageSession::listRestart(const val &) {
    WordsList &list = wordsList();
    std::size_t longest = 0;
    for (const WordEntry &entry : list.entries)
        longest = std::max(longest, entry.word.size());
    list.checker.reset();
    list.grammar = std::make_unique<LinearGrammar>(m_lines);
    list.checker = std::make_unique<WordChecker>(*list.grammar, CheckMethod::Automatic, longest,
                                                 CheckDetail::Row);
    list.checks.clear();
    list.passed = list.failed = 0;
    return listProgress(val::object());
}

val PageSession::listCheck(const val &args) {
    WordsList &list = wordsList();
    if (!list.checker)
        listRestart(args);
    const std::size_t end =
        std::min(list.entries.size(), list.checks.size() + args["count"].as<std::size_t>());
    while (list.checks.size() < end) {
        CheckedWord row = checkEntry(*list.checker, list.entries[list.checks.size()]);
        if (row.pass)
            ++(*row.pass ? list.passed : list.failed);
        list.checks.push_back(std::move(row));
    }
    return listProgress(val::object());
}

val PageSession::listProgress(const val &) {
    WordsList &list = wordsList();
    val out = val::object();
    out.set("total", static_cast<double>(list.entries.size()));
    out.set("checked", static_cast<double>(list.checks.size()));
    out.set("passed", static_cast<double>(list.passed));
    out.set("failed", static_cast<double>(list.failed));
    out.set("summary", val(sentences().listSummary(list.entries.size(), list.passed, list.failed)));
    return out;
}

val PageSession::listRows(const val &args) {
    WordsList &list = wordsList();
    const std::size_t from = std::min(list.entries.size(), args["from"].as<std::size_t>());
    const std::size_t end = std::min(list.entries.size(), from + args["count"].as<std::size_t>());
    const Sentences s = sentences();
    val rows = val::array();
    for (std::size_t k = from; k < end; ++k) {
        const WordEntry &entry = list.entries[k];
        val row = val::object();
        row.set("word", val(entry.word));
        row.set("expected", entry.expected ? val(s.expectation(*entry.expected)) : val(""));
        if (k < list.checks.size()) {
            const CheckedWord &checked = list.checks[k];
            row.set("answer", val(s.listAnswer(checked.check)));
            row.set("reason", val(s.listReason(checked.check)));
            if (checked.pass) {
                row.set("pass", *checked.pass);
                row.set("mark", val(s.passMark(*checked.pass)));
            }
        }
        rows.call<void>("push", row);
    }
    return rows;
}

val PageSession::listSave(const val &) {
    return bytesData(writeWordList(wordsList().entries));
}

} // namespace rgfa::web
