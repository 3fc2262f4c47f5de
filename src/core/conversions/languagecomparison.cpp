#include "languagecomparison.h"

#include "analysis/grammar.h"
#include "words/lineargrammar.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace rgfa {

namespace {

__extension__ using Count = unsigned __int128;

// The product of two automata over the union of their alphabets: the pairs of states reachable
// from the pair of starts, -1 standing for the dead state of either, numbered breadth-first with
// the symbols in alphabetical order. The pair of two dead states is left out: no word through it
// is in either language.
class Product {
public:
    Product(const Dfa &first, const Dfa &second) : m_first(first), m_second(second) {
        alphabet = first.alphabet + second.alphabet;
        std::sort(alphabet.begin(), alphabet.end());
        alphabet.erase(std::unique(alphabet.begin(), alphabet.end()), alphabet.end());
        const auto symbolsOf = [&](const Dfa &dfa) {
            std::vector<int> symbols;
            for (const char c : alphabet) {
                const std::size_t at = dfa.alphabet.find(c);
                symbols.push_back(at == std::string::npos ? -1 : static_cast<int>(at));
            }
            return symbols;
        };
        m_firstSymbol = symbolsOf(first);
        m_secondSymbol = symbolsOf(second);
        m_width = static_cast<std::size_t>(second.size()) + 1;
        m_id.assign(static_cast<std::size_t>(first.size() + 1) * m_width, -1);
        const int a0 = first.size() > 0 ? 0 : -1;
        const int b0 = second.size() > 0 ? 0 : -1;
        if (a0 < 0 && b0 < 0)
            return;
        add(a0, b0);
        for (std::size_t k = 0; k < m_pairs.size(); ++k) {
            const auto [a, b] = m_pairs[k];
            for (std::size_t c = 0; c < alphabet.size(); ++c) {
                const int a1 = step(m_first, m_firstSymbol, a, c);
                const int b1 = step(m_second, m_secondSymbol, b, c);
                if ((a1 >= 0 || b1 >= 0) && m_id[slot(a1, b1)] < 0)
                    add(a1, b1);
            }
        }
    }

    std::string alphabet;

    //! Number of pairs; pair 0 is the start's, when there is one.
    int size() const { return static_cast<int>(m_pairs.size()); }
    //! The pair reached from `pair` by the symbol at `c` of the alphabet, or -1.
    int move(int pair, std::size_t c) const {
        const auto [a, b] = m_pairs[static_cast<std::size_t>(pair)];
        const int a1 = step(m_first, m_firstSymbol, a, c);
        const int b1 = step(m_second, m_secondSymbol, b, c);
        return a1 < 0 && b1 < 0 ? -1 : m_id[slot(a1, b1)];
    }
    bool inFirst(int pair) const {
        return accepts(m_first, m_pairs[static_cast<std::size_t>(pair)].first);
    }
    bool inSecond(int pair) const {
        return accepts(m_second, m_pairs[static_cast<std::size_t>(pair)].second);
    }

private:
    static int step(const Dfa &dfa, const std::vector<int> &symbol, int s, std::size_t c) {
        return s < 0 || symbol[c] < 0 ? -1 : dfa.move(s, static_cast<std::size_t>(symbol[c]));
    }
    static bool accepts(const Dfa &dfa, int s) {
        return s >= 0 && dfa.accepting[static_cast<std::size_t>(s)] != 0;
    }
    std::size_t slot(int a, int b) const {
        return static_cast<std::size_t>(a + 1) * m_width + static_cast<std::size_t>(b + 1);
    }
    void add(int a, int b) {
        m_id[slot(a, b)] = static_cast<int>(m_pairs.size());
        m_pairs.emplace_back(a, b);
    }

    const Dfa &m_first;
    const Dfa &m_second;
    std::vector<int> m_firstSymbol;
    std::vector<int> m_secondSymbol;
    std::size_t m_width = 1;
    std::vector<int> m_id;
    std::vector<std::pair<int, int>> m_pairs;
};

// The first `most` words of each kind, in order of length and then alphabetically: accepted by
// the first automaton only, and by the second only. The words are walked in that order, a
// breadth-first search with the symbols in order; a pair is entered by its first `most` words
// alone, for a word through its next one has `most` words of the same kind before it (each of
// those prefixes with the same rest).
struct FirstWords {
    std::vector<std::string> firstOnly;
    std::vector<std::string> secondOnly;
};

FirstWords firstWords(const Product &product, std::size_t most, bool firstOfAny = false) {
    FirstWords found;
    if (product.size() == 0 || most == 0)
        return found;
    struct Visit {
        int pair;
        std::size_t parent;
        char letter;
    };
    const auto wordAt = [](const std::vector<Visit> &queue, std::size_t k) {
        std::string word;
        for (std::size_t at = k; at != 0; at = queue[at].parent)
            word += queue[at].letter;
        std::reverse(word.begin(), word.end());
        return word;
    };
    std::vector<std::size_t> entered(static_cast<std::size_t>(product.size()), 0);
    std::vector<Visit> queue;
    queue.push_back({0, 0, 0});
    entered[0] = 1;
    for (std::size_t k = 0; k < queue.size(); ++k) {
        const int pair = queue[k].pair;
        const bool first = product.inFirst(pair);
        if (first != product.inSecond(pair)) {
            std::vector<std::string> &kind = first ? found.firstOnly : found.secondOnly;
            if (kind.size() < most)
                kind.push_back(wordAt(queue, k));
            if (firstOfAny || (found.firstOnly.size() == most && found.secondOnly.size() == most))
                break;
        }
        for (std::size_t c = 0; c < product.alphabet.size(); ++c) {
            const int next = product.move(pair, c);
            if (next < 0 || entered[static_cast<std::size_t>(next)] >= most)
                continue;
            ++entered[static_cast<std::size_t>(next)];
            queue.push_back({next, k, product.alphabet[c]});
        }
    }
    return found;
}

// The words of each length 0 .. length that reach each pair, added up by kind of pair: in the
// first language, the second, both and either.
struct ExactCounts {
    std::vector<Count> first, second, both, either;
};

ExactCounts exactCounts(const Product &product, std::size_t length) {
    if (length > GradeLengthLimit)
        throw std::invalid_argument("a grade counts words of at most " +
                                    std::to_string(GradeLengthLimit) + " letters");
    // Every count is at most the number of all words of a length, which must fit.
    Count all = 1;
    for (std::size_t n = 0; n < length; ++n) {
        if (!product.alphabet.empty() &&
            all > std::numeric_limits<Count>::max() / product.alphabet.size())
            throw std::invalid_argument("the words of this length are too many to count");
        all *= product.alphabet.size();
    }
    ExactCounts counts;
    const std::size_t pairs = static_cast<std::size_t>(product.size());
    std::vector<Count> now(pairs, 0);
    std::vector<Count> next(pairs, 0);
    if (pairs > 0)
        now[0] = 1;
    for (std::size_t n = 0; n <= length; ++n) {
        Count first = 0, second = 0, both = 0, either = 0;
        for (std::size_t p = 0; p < pairs; ++p) {
            if (now[p] == 0)
                continue;
            const bool a = product.inFirst(static_cast<int>(p));
            const bool b = product.inSecond(static_cast<int>(p));
            first += a ? now[p] : 0;
            second += b ? now[p] : 0;
            both += a && b ? now[p] : 0;
            either += a || b ? now[p] : 0;
        }
        counts.first.push_back(first);
        counts.second.push_back(second);
        counts.both.push_back(both);
        counts.either.push_back(either);
        if (n == length)
            break;
        std::fill(next.begin(), next.end(), 0);
        for (std::size_t p = 0; p < pairs; ++p) {
            if (now[p] == 0)
                continue;
            for (std::size_t c = 0; c < product.alphabet.size(); ++c) {
                const int to = product.move(static_cast<int>(p), c);
                if (to >= 0)
                    next[static_cast<std::size_t>(to)] += now[p];
            }
        }
        now.swap(next);
    }
    return counts;
}

// A natural number of any size, for a sum of fractions whose common denominator is a product
// of counts: the score's rounding down is decided exactly, also where it lands on a whole.
class Natural {
public:
    explicit Natural(Count value = 0) {
        for (; value != 0; value >>= 32)
            m_limbs.push_back(static_cast<std::uint32_t>(value));
    }

    Natural operator*(const Natural &other) const {
        Natural out;
        out.m_limbs.assign(m_limbs.size() + other.m_limbs.size(), 0);
        for (std::size_t i = 0; i < m_limbs.size(); ++i) {
            std::uint64_t carry = 0;
            for (std::size_t j = 0; j < other.m_limbs.size(); ++j) {
                const std::uint64_t t =
                    std::uint64_t{m_limbs[i]} * other.m_limbs[j] + out.m_limbs[i + j] + carry;
                out.m_limbs[i + j] = static_cast<std::uint32_t>(t);
                carry = t >> 32;
            }
            for (std::size_t k = i + other.m_limbs.size(); carry != 0; ++k) {
                const std::uint64_t t = std::uint64_t{out.m_limbs[k]} + carry;
                out.m_limbs[k] = static_cast<std::uint32_t>(t);
                carry = t >> 32;
            }
        }
        out.trim();
        return out;
    }

    Natural operator+(const Natural &other) const {
        Natural out;
        const std::size_t size = std::max(m_limbs.size(), other.m_limbs.size());
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < size; ++i) {
            const std::uint64_t t = std::uint64_t{limb(i)} + other.limb(i) + carry;
            out.m_limbs.push_back(static_cast<std::uint32_t>(t));
            carry = t >> 32;
        }
        if (carry != 0)
            out.m_limbs.push_back(static_cast<std::uint32_t>(carry));
        return out;
    }

    bool operator<=(const Natural &other) const {
        if (m_limbs.size() != other.m_limbs.size())
            return m_limbs.size() < other.m_limbs.size();
        for (std::size_t i = m_limbs.size(); i-- > 0;) {
            if (m_limbs[i] != other.m_limbs[i])
                return m_limbs[i] < other.m_limbs[i];
        }
        return true;
    }

private:
    std::uint32_t limb(std::size_t i) const { return i < m_limbs.size() ? m_limbs[i] : 0; }
    void trim() {
        while (!m_limbs.empty() && m_limbs.back() == 0)
            m_limbs.pop_back();
    }

    std::vector<std::uint32_t> m_limbs; // least significant first
};

// ⌊100 · mean of both(n) / either(n)⌋ over the lengths, a length with no word in either
// counting 1: the largest k with k · (lengths) · Q ≤ 100 · P, where P / Q is the exact sum.
int scoreOf(const ExactCounts &counts) {
    Natural sum(0);
    Natural denominator(1);
    for (std::size_t n = 0; n < counts.either.size(); ++n) {
        const Count q = counts.either[n] == 0 ? 1 : counts.either[n];
        const Count p = counts.either[n] == 0 ? 1 : counts.both[n];
        // sum / denominator + p / q
        sum = sum * Natural(q) + Natural(p) * denominator;
        denominator = denominator * Natural(q);
    }
    const Natural whole = sum * Natural(100);
    const Natural step = denominator * Natural(counts.either.size());
    for (int k = 100; k > 0; --k) {
        if (step * Natural(static_cast<Count>(k)) <= whole)
            return k;
    }
    return 0;
}

unsigned long long saturated(Count value) {
    constexpr unsigned long long most = std::numeric_limits<unsigned long long>::max();
    return value > most ? most : static_cast<unsigned long long>(value);
}

} // namespace

LanguageComparison compareLanguages(const Dfa &first, const Dfa &second) {
    // The first word the walk meets is the shortest, then the least, of either kind.
    const FirstWords words = firstWords(Product(first, second), 1, true);
    LanguageComparison result;
    if (words.firstOnly.empty() && words.secondOnly.empty())
        return result;
    result.equal = false;
    result.acceptedBy = words.firstOnly.empty() ? 1 : 0;
    result.word = words.firstOnly.empty() ? words.secondOnly.front() : words.firstOnly.front();
    return result;
}

LanguageGrade gradeLanguages(const Dfa &key, const Dfa &submission, std::size_t length) {
    const Product product(key, submission);
    LanguageGrade grade;
    grade.length = length;
    grade.score = scoreOf(exactCounts(product, length));
    FirstWords words = firstWords(product, GradeWordCount);
    grade.missing = std::move(words.firstOnly);
    grade.extra = std::move(words.secondOnly);
    grade.equal = grade.missing.empty() && grade.extra.empty();
    // Differences past the bound alone do not make a different language right.
    if (!grade.equal)
        grade.score = std::min(grade.score, 99);
    return grade;
}

LengthCounts countWords(const Dfa &key, const Dfa &submission, std::size_t length) {
    const ExactCounts exact = exactCounts(Product(key, submission), length);
    LengthCounts counts;
    for (std::size_t n = 0; n < exact.either.size(); ++n) {
        counts.key.push_back(saturated(exact.first[n]));
        counts.submission.push_back(saturated(exact.second[n]));
        counts.both.push_back(saturated(exact.both[n]));
        counts.either.push_back(saturated(exact.either[n]));
    }
    return counts;
}

TextLanguage languageOfText(std::string_view text) {
    TextLanguage out;
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        out.empty = true;
        return out;
    }
    if (text.find("->") != std::string_view::npos) {
        const DfaBuild build = buildDfa(LinearGrammar(splitLines(text)));
        if (build.problem)
            out.problem = build.problem;
        else
            out.minimal = minimizeDfa(build.dfa);
        return out;
    }
    // One expression: the line breaks around it are no part of it.
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    ExpressionGrammar expression = grammarOfExpression(text.substr(first, last - first + 1));
    if (expression.error) {
        out.error = std::move(expression.error);
        return out;
    }
    // Only the automaton is wanted: a limit on its grammar's letters does not matter.
    if (expression.problem && expression.problem.kind != ConversionProblemKind::TooManyNonterminals)
        out.problem = expression.problem;
    else
        out.minimal = std::move(expression.minimal);
    return out;
}

std::string canonicalText(const Dfa &minimal) {
    // The letters that move somewhere: a terminal of the grammar that leads only to the dead
    // state leaves no trace in the language, so none in the text.
    std::string letters;
    for (std::size_t c = 0; c < minimal.alphabet.size(); ++c) {
        for (int s = 0; s < minimal.size(); ++s) {
            if (minimal.move(s, c) >= 0) {
                letters += minimal.alphabet[c];
                break;
            }
        }
    }
    std::vector<std::size_t> symbol;
    for (const char c : letters)
        symbol.push_back(minimal.alphabet.find(c));
    std::vector<int> number(static_cast<std::size_t>(minimal.size()), -1);
    std::vector<int> order;
    if (minimal.size() > 0) {
        number[0] = 0;
        order.push_back(0);
    }
    for (std::size_t k = 0; k < order.size(); ++k) {
        for (const std::size_t c : symbol) {
            const int t = minimal.move(order[k], c);
            if (t >= 0 && number[static_cast<std::size_t>(t)] < 0) {
                number[static_cast<std::size_t>(t)] = static_cast<int>(order.size());
                order.push_back(t);
            }
        }
    }
    std::string out =
        "letters " + letters + "\nstates " + std::to_string(order.size()) + "\naccepting";
    for (std::size_t k = 0; k < order.size(); ++k) {
        if (minimal.accepting[static_cast<std::size_t>(order[k])])
            out += ' ' + std::to_string(k);
    }
    out += '\n';
    for (std::size_t k = 0; k < order.size(); ++k) {
        for (std::size_t i = 0; i < symbol.size(); ++i) {
            const int t = minimal.move(order[k], symbol[i]);
            if (t >= 0)
                out += std::to_string(k) + ' ' + letters[i] + ' ' +
                       std::to_string(number[static_cast<std::size_t>(t)]) + '\n';
        }
    }
    return out;
}

} // namespace rgfa
