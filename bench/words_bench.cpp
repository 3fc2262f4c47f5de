#include "words/grammarnote.h"
#include "words/wordcheck.h"
#include "words/wordlist.h"
#include "words/wordrun.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdint>
#include <map>
#include <random>
#include <string>

namespace rgfa {
namespace {

// Wraps round after ten names, so name(12) is 'C'; k must not be negative.
char name(int k) {
    return static_cast<char>('A' + k % 10);
}

// Ten nonterminals with three alternatives each: 30 rules.
GrammarLines rightLinear30() {
    GrammarLines lines;
    for (int i = 0; i < 10; ++i) {
        // The 0 ends the string for the append below. For i = 0 the line is "A->aB|bC|aF"; the
        // last one, "J->aA|bB|#", is the only way to end a derivation.
        const char last[] = {'a', name(i + 5), 0};
        lines.push_back({name(i), '-', '>', 'a', name(i + 1), '|', 'b', name(i + 2), '|'});
        lines.back() += i == 9 ? "#" : last;
    }
    return lines;
}

// The same shape with both right- and left-linear alternatives and unit rules: 30 rules.
GrammarLines mixed30() {
    GrammarLines lines;
    for (int i = 0; i < 10; ++i) {
        const char unit[] = {name(i + 1), 0};
        const char right[] = {'b', name(i + 7), 0};
        lines.push_back({name(i), '-', '>', 'a', name(i + 1), '|', name(i + 3), 'b', '|'});
        // i == 0 is tested first because 0 is also a multiple of 3. The lines begin "A->aB|Db|#"
        // and "B->aC|Eb|bI", and i = 3 gives the unit rule in "D->aE|Gb|E".
        lines.back() += i == 0 ? "#" : (i % 3 == 0 ? unit : right);
    }
    return lines;
}

std::string randomWord(std::size_t n, std::uint32_t seed) {
    // The raw engine output is used without a distribution, so a seed gives the same word with
    // every standard library.
    std::mt19937 engine(seed);
    std::string word(n, 'a');
    for (char &c : word)
        c = "ab"[engine() % 2];
    return word;
}

// A word of about n letters made by a random derivation, so that the check runs to its end
// and traces a derivation back: random moves first, then the shortest way to a "#".
std::string derivedWord(const LinearGrammar &g, std::size_t n, std::uint32_t seed = 20261215) {
    std::mt19937 engine(seed);
    std::string prefix;
    std::string suffix;
    char x = g.start();
    const auto step = [&](const Alternative &r) {
        const Alternative &a = r;
        if (a.form == AlternativeForm::RightLinear)
            prefix += a.terminals();
        if (a.form == AlternativeForm::LeftLinear)
            suffix = std::string(a.terminals()) + suffix;
        x = a.nonterminal;
    };
    while (prefix.size() + suffix.size() < n) {
        std::vector<const Alternative *> moves;
        for (const Alternative &r : g.rules()) {
            if (r.head == x && !r.terminals().empty() && r.nonterminal != 0)
                moves.push_back(&r);
        }
        step(*moves[engine() % moves.size()]);
    }
    // Breadth first over nonterminals to one whose rule is "#".
    std::map<char, const Alternative *> via{{x, nullptr}};
    std::vector<char> queue{x};
    for (std::size_t q = 0; q < queue.size(); ++q) {
        for (const Alternative &r : g.rules()) {
            if (r.head != queue[q])
                continue;
            if (r.form == AlternativeForm::Empty) {
                std::vector<const Alternative *> path;
                for (char y = queue[q]; via.at(y) != nullptr; y = via.at(y)->head)
                    path.push_back(via.at(y));
                for (auto it = path.rbegin(); it != path.rend(); ++it)
                    step(**it);
                return prefix + suffix;
            }
            if (r.nonterminal != 0 && via.emplace(r.nonterminal, &r).second)
                queue.push_back(r.nonterminal);
        }
    }
    return {};
}

void runCheck(benchmark::State &state, const LinearGrammar &g, const std::string &word,
              Verdict expected) {
    // Checked once, untimed, since a wrong verdict would mean measuring a different case.
    if (checkWord(g, word).verdict != expected) {
        state.SkipWithError("unexpected verdict");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(checkWord(g, word));
    state.counters["letters"] = static_cast<double>(word.size());
}

void BM_RightLinear30Rules(benchmark::State &state) {
    const LinearGrammar g(rightLinear30());
    runCheck(state, g, derivedWord(g, static_cast<std::size_t>(state.range(0))), Verdict::Derived);
}
BENCHMARK(BM_RightLinear30Rules)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_RightLinear30RulesNotDerived(benchmark::State &state) {
    const LinearGrammar g(rightLinear30());
    // The rules use only the letters a and b, so the final "c" rules the word out; with it the
    // length is exactly the argument.
    runCheck(state, g, randomWord(static_cast<std::size_t>(state.range(0)) - 1, 7) + "c",
             Verdict::NotDerived);
}
BENCHMARK(BM_RightLinear30RulesNotDerived)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_Mixed30Rules(benchmark::State &state) {
    const LinearGrammar g(mixed30());
    const std::size_t limit = longestWord(g, CheckMethod::Automatic);
    // The way to "#" adds a few letters: stay below the limit.
    const std::size_t n =
        state.range(0) == 0 ? limit - 20 : static_cast<std::size_t>(state.range(0));
    runCheck(state, g, derivedWord(g, n), Verdict::Derived);
}
// 0 stands for the longest word allowed for this grammar.
BENCHMARK(BM_Mixed30Rules)->Arg(1000)->Arg(10000)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_MixedAnBn(benchmark::State &state) {
    // One round turns S into aSb, so the words are some number of a's followed by as many b's.
    const LinearGrammar g({"S->aA|#", "A->Sb"});
    const std::size_t limit = longestWord(g, CheckMethod::Automatic);
    // Halving rounds down, so an odd limit of 10001 gives 5000 of each letter and the word stays
    // within it.
    const std::size_t half =
        (state.range(0) == 0 ? limit : static_cast<std::size_t>(state.range(0))) / 2;
    runCheck(state, g, std::string(half, 'a') + std::string(half, 'b'), Verdict::Derived);
}
BENCHMARK(BM_MixedAnBn)->Arg(10000)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_Notes30Rules(benchmark::State &state) {
    const GrammarLines lines = mixed30();
    for (auto _ : state)
        benchmark::DoNotOptimize(grammarNotes(lines));
}
BENCHMARK(BM_Notes30Rules)->Unit(benchmark::kMicrosecond);

// About 615 KB of right-linear rules: every nonterminal with alternatives of ten terminals
// before a nonterminal, and a few "#".
GrammarLines largeRightLinear() {
    std::mt19937 engine(615);
    GrammarLines lines;
    std::size_t bytes = 0;
    for (int k = 0; bytes < 615 * 1024; ++k) {
        std::string line{static_cast<char>('A' + k % 26), '-', '>'};
        for (int a = 0; a < 100; ++a) {
            for (int c = 0; c < 10; ++c)
                line += static_cast<char>('a' + engine() % 3);
            line += static_cast<char>('A' + engine() % 26);
            line += '|';
        }
        line += '#';
        bytes += line.size() + 2;
        lines.push_back(std::move(line));
    }
    return lines;
}

// `count` words the large grammar can check (no longer than its limit): every other one
// derived by one rule of ten letters and a "#", run to its end, the others random letters,
// most of which stop early.
std::vector<std::string> largeGrammarWords(const LinearGrammar &g, std::int64_t count) {
    std::vector<std::string> words;
    for (std::int64_t k = 0; k < count; ++k) {
        if (k % 2 == 0) {
            words.push_back(derivedWord(g, 10, static_cast<std::uint32_t>(k)));
            continue;
        }
        std::mt19937 engine(static_cast<std::uint32_t>(k));
        std::string word(15, 'a');
        for (char &c : word)
            c = "abc"[engine() % 3];
        words.push_back(word);
    }
    return words;
}

// A list of words checked against the large grammar, made ready once for the whole list: 100
// words should cost at most twice one word.
void BM_WordListLargeGrammar(benchmark::State &state) {
    const LinearGrammar g(largeRightLinear());
    std::vector<WordEntry> entries;
    for (const std::string &w : largeGrammarWords(g, state.range(0)))
        entries.push_back({w, {}});
    int derived = 0;
    for (const CheckedWord &row : checkWords(g, entries)) {
        if (row.check.verdict == Verdict::TooLong) {
            state.SkipWithError("a word is too long to check");
            return;
        }
        derived += row.check.verdict == Verdict::Derived ? 1 : 0;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(checkWords(g, entries));
    state.counters["words"] = static_cast<double>(entries.size());
    state.counters["derived"] = derived;
}
BENCHMARK(BM_WordListLargeGrammar)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);

// The same words checked one at a time, each with its own preparation, for comparison.
void BM_WordByWordLargeGrammar(benchmark::State &state) {
    const LinearGrammar g(largeRightLinear());
    const std::vector<std::string> words = largeGrammarWords(g, state.range(0));
    for (auto _ : state) {
        for (const std::string &w : words)
            benchmark::DoNotOptimize(checkWord(g, w));
    }
}
BENCHMARK(BM_WordByWordLargeGrammar)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

// The process's peak memory so far, in megabytes: run one case alone (--benchmark_filter) for
// the figure to be that case's.
double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Twenty-six nonterminals, each with a move by every letter to every one of them and no "#":
// every word is refused, and its run stands in all 26 states after every letter, through 676
// moves a letter.
GrammarLines everyMove26() {
    GrammarLines lines;
    for (char x = 'A'; x <= 'Z'; ++x) {
        std::string line{x, '-', '>'};
        for (char c = 'a'; c <= 'z'; ++c) {
            for (char y = 'A'; y <= 'Z'; ++y) {
                if (line.size() > 3)
                    line += '|';
                line += c;
                line += y;
            }
        }
        lines.push_back(line);
    }
    return lines;
}

std::vector<WordEntry> randomEntries(std::size_t count, std::size_t length, const char *letters,
                                     std::uint32_t seed) {
    std::mt19937 engine(seed);
    const std::string alphabet(letters);
    std::vector<WordEntry> entries(count);
    for (WordEntry &entry : entries) {
        const std::size_t n = length > 0 ? length : 1 + engine() % 4;
        for (std::size_t k = 0; k < n; ++k)
            entry.word += alphabet[engine() % alphabet.size()];
        entry.expected = true;
    }
    return entries;
}

// check --words: a list of refused 10-letter words on the grammar of every move, each row
// handed on as it is made. 10,000 words once took 1.14 GB and 100,000 did not fit.
void BM_WordListRefusedEveryMove(benchmark::State &state) {
    const LinearGrammar g(everyMove26());
    const std::vector<WordEntry> entries = randomEntries(static_cast<std::size_t>(state.range(0)),
                                                         10, "abcdefghijklmnopqrstuvwxyz", 30);
    for (auto _ : state) {
        std::size_t refused = 0;
        checkWords(g, entries, [&](std::size_t, CheckedWord row) {
            refused += row.check.verdict == Verdict::NotDerived ? 1 : 0;
        });
        benchmark::DoNotOptimize(refused);
    }
    state.counters["peak MB"] = peakMegabytes();
}
BENCHMARK(BM_WordListRefusedEveryMove)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The words panel: the same list, every row kept to be shown.
void BM_WordListRowsKeptEveryMove(benchmark::State &state) {
    const LinearGrammar g(everyMove26());
    const std::vector<WordEntry> entries = randomEntries(static_cast<std::size_t>(state.range(0)),
                                                         10, "abcdefghijklmnopqrstuvwxyz", 30);
    for (auto _ : state)
        benchmark::DoNotOptimize(checkWords(g, entries));
    state.counters["peak MB"] = peakMegabytes();
}
BENCHMARK(BM_WordListRowsKeptEveryMove)->Arg(30000)->Iterations(1)->Unit(benchmark::kMillisecond);

// A million short words on S->aS|bS|#, a third of them refused, every row kept: once 1.43 GB.
void BM_WordListMillionShortWords(benchmark::State &state) {
    const LinearGrammar g(GrammarLines{"S->aS|bS|#"});
    const std::vector<WordEntry> entries = randomEntries(1000000, 0, "abc", 31);
    for (auto _ : state)
        benchmark::DoNotOptimize(checkWords(g, entries));
    state.counters["peak MB"] = peakMegabytes();
}
BENCHMARK(BM_WordListMillionShortWords)->Iterations(1)->Unit(benchmark::kMillisecond);

// rgfa-cli run: a word of 130,000 letters stepped through the grammar of every move to its end,
// and its trail for the picture. Once 1.86 GB.
void BM_RunLongWordEveryMove(benchmark::State &state) {
    const LinearGrammar g(everyMove26());
    const std::shared_ptr<const Nfa> nfa = steppingAutomaton(g);
    const std::string word = randomEntries(1, 130000, "abcdefghijklmnopqrstuvwxyz", 32)[0].word;
    for (auto _ : state) {
        WordRun run(nfa, word);
        run.finish();
        benchmark::DoNotOptimize(run.trail());
    }
    state.counters["peak MB"] = peakMegabytes();
}
BENCHMARK(BM_RunLongWordEveryMove)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace rgfa
