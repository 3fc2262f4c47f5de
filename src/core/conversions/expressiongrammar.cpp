/*
 * Reads a regular expression in one left-to-right pass into a Thompson automaton, then
 * determinizes it, minimizes it and reads the grammar off the result. Each stage runs only when
 * the one before it reported no problem. One builder owns the states and moves; fragments are mere
 * pairs of state indices into it, so joining them adds moves and copies nothing. A stack of
 * levels, one for each open parenthesis plus the whole text, holds the fragments not yet joined.
 */
#include "expressiongrammar.h"

#include "dfagrammar.h"
#include "regularexpression.h"
#include "words/nfa.h"

#include <algorithm>
#include <optional>

namespace rgfa {

namespace {

constexpr char32_t Epsilon = U'\u03B5';
constexpr char32_t EmptySet = U'\u2205';
constexpr char32_t Invalid = U'\uFFFD';

// One character of UTF-8 text: its code point and its bytes; a byte that starts no valid
// sequence is one character of its own.
struct Character {
    char32_t code = 0;
    std::size_t bytes = 1;
};

// Needs `at` inside the text. A failed decode still reports one byte, so callers that advance by
// `bytes` always move on.
Character decode(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[at + k]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return {lead, 1};
    std::size_t length = 0;
    char32_t code = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07;
    } else {
        return {Invalid, 1};
    }
    // Tested before the loop, which would otherwise read past the end on a sequence cut short.
    if (at + length > text.size())
        return {Invalid, 1};
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(k) & 0xC0) != 0x80)
            return {Invalid, 1};
        // Each continuation byte adds six bits: for CE B5 the lead leaves 0x0E, shifted to 0x380,
        // and 0x35 makes it 0x3B5, the epsilon.
        code = (code << 6) | (byte(k) & 0x3F);
    }
    return {code, length};
}

std::size_t characterCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); at += decode(text, at).bytes)
        ++count;
    return count;
}

// A piece of the Thompson automaton with one way in and one way out.
struct Fragment {
    int begin = 0;
    int end = 0;
};

class Thompson {
public:
    // Names, accepting flags and move lists grow together, so the returned index is valid in all
    // three.
    int state() {
        m_nfa.names.push_back(std::to_string(m_nfa.names.size()));
        m_nfa.accepting.push_back(0);
        m_nfa.moves.emplace_back();
        return static_cast<int>(m_nfa.names.size()) - 1;
    }
    void move(int from, char letter, int to) {
        m_nfa.moves[static_cast<std::size_t>(from)].push_back({letter, to});
    }
    Fragment letter(char c) {
        const Fragment f{state(), state()};
        move(f.begin, c, f.end);
        // Remembered for finish(), which builds the alphabet from it; `c` must be a to z or the
        // index leaves the array.
        m_seen[static_cast<std::size_t>(c - 'a')] = true;
        return f;
    }
    Fragment emptyWord() {
        const Fragment f{state(), state()};
        // A move on letter 0 is an empty move, which reads nothing.
        move(f.begin, 0, f.end);
        return f;
    }
    // No move joins the two states, so the end is never reached and no word gets through.
    Fragment emptyLanguage() { return {state(), state()}; }
    Fragment concat(Fragment a, Fragment b) {
        move(a.end, 0, b.begin);
        return {a.begin, b.end};
    }
    Fragment either(const std::vector<Fragment> &parts) {
        if (parts.size() == 1)
            return parts.front();
        const Fragment f{state(), state()};
        for (const Fragment &p : parts) {
            move(f.begin, 0, p.begin);
            move(p.end, 0, f.end);
        }
        return f;
    }
    // '*' any number, '+' one or more, '?' at most one.
    Fragment repeat(Fragment a, char how) {
        // Fresh outer states keep the loop inside the fragment: nothing enters its begin or leaves
        // its end until a later join adds a move.
        const Fragment f{state(), state()};
        move(f.begin, 0, a.begin);
        move(a.end, 0, f.end);
        if (how != '+')
            move(f.begin, 0, f.end);
        if (how != '?')
            move(a.end, 0, a.begin);
        return f;
    }
    // Call once and last, since it moves the automaton out. Walking the seen letters in order
    // gives a sorted alphabet without duplicates: "b|a|b" yields "ab".
    Nfa finish(Fragment whole) {
        m_nfa.start = whole.begin;
        m_nfa.accepting[static_cast<std::size_t>(whole.end)] = 1;
        for (std::size_t c = 0; c < m_seen.size(); ++c) {
            if (m_seen[c])
                m_nfa.alphabet += static_cast<char>('a' + c);
        }
        return std::move(m_nfa);
    }

private:
    Nfa m_nfa;
    std::array<bool, 26> m_seen{};
};

// What is open at one level of parentheses. Kept on an explicit stack, so that deep nesting
// does not deepen the call stack.
struct Level {
    std::vector<Fragment> alternatives;
    std::optional<Fragment> sequence;
    // Held apart from `sequence` because a repeat binds to the last item only: at the star of
    // "ab*", `sequence` is a and `atom` is b.
    std::optional<Fragment> atom;
    std::size_t openColumn = 0; // of its "(", 0 for the whole text
    std::size_t barColumn = 0;  // of its last "|", 0 before any
};

std::string utf8(std::string_view text, std::size_t at, const Character &c) {
    return std::string(text.substr(at, c.bytes));
}

struct Parse {
    std::optional<Nfa> nfa;
    ExpressionError error;
};

Parse parse(std::string_view text) {
    Parse result;
    Thompson build;
    std::vector<Level> levels(1);
    const auto fail = [&](ExpressionErrorKind kind, std::size_t column, std::string found) {
        result.error = {kind, column, std::move(found)};
        return result;
    };
    const auto commitAtom = [&](Level &level) {
        if (!level.atom)
            return;
        level.sequence = level.sequence ? build.concat(*level.sequence, *level.atom) : *level.atom;
        level.atom.reset();
    };
    // Ends the alternative a level is reading; false when it is empty.
    const auto endAlternative = [&](Level &level) {
        commitAtom(level);
        if (!level.sequence)
            return false;
        level.alternatives.push_back(*level.sequence);
        level.sequence.reset();
        return true;
    };

    std::size_t column = 0;
    for (std::size_t at = 0; at < text.size();) {
        const Character c = decode(text, at);
        // Spaces count too, so error columns match the text as typed.
        ++column;
        Level &level = levels.back();
        const std::string found = utf8(text, at, c);
        if (c.code == ' ') {
        } else if (c.code >= 'a' && c.code <= 'z') {
            commitAtom(level);
            level.atom = build.letter(static_cast<char>(c.code));
        } else if (c.code == Epsilon) {
            commitAtom(level);
            level.atom = build.emptyWord();
        } else if (c.code == EmptySet) {
            commitAtom(level);
            level.atom = build.emptyLanguage();
        } else if (c.code == '*' || c.code == '+' || c.code == '?') {
            if (!level.atom)
                return fail(ExpressionErrorKind::NothingToRepeat, column, found);
            // The result stays the atom, so operators can stack, as in "a+?".
            level.atom = build.repeat(*level.atom, static_cast<char>(c.code));
        } else if (c.code == '|') {
            if (!endAlternative(level))
                return fail(ExpressionErrorKind::EmptyAlternative, column, found);
            level.barColumn = column;
        } else if (c.code == '(') {
            // The atom before the parenthesis must join the sequence now, because the closing
            // parenthesis overwrites this level's atom with the group.
            commitAtom(level);
            levels.push_back(Level{});
            // Goes through back() because push_back may reallocate the stack and leave `level`
            // dangling.
            levels.back().openColumn = column;
        } else if (c.code == ')') {
            // The bottom level stands for the whole text and is never popped, so back() always has
            // an element.
            if (levels.size() == 1)
                return fail(ExpressionErrorKind::Unopened, column, found);
            if (!endAlternative(level))
                return fail(ExpressionErrorKind::EmptyAlternative, column, found);
            // Joined before the pop, which destroys the level that `level` refers to. The group
            // then becomes an atom of the outer level, so a following repeat applies to all of it.
            const Fragment inner = build.either(level.alternatives);
            levels.pop_back();
            levels.back().atom = inner;
        } else {
            return fail(ExpressionErrorKind::UnexpectedCharacter, column, found);
        }
        at += c.bytes;
    }
    // Checked before the last alternative is ended, so "(a|" reports the parenthesis, not the bar.
    // With several open, the innermost is named: "((a" gives column 2.
    if (levels.size() > 1)
        return fail(ExpressionErrorKind::Unclosed, levels.back().openColumn, "(");
    Level &whole = levels.back();
    if (!endAlternative(whole)) {
        // Without a bar there was nothing but spaces, and the error sits just past the end: column
        // 1 for an empty text. For "a|" the bar itself is reported, at column 2.
        if (whole.barColumn == 0)
            return fail(ExpressionErrorKind::Empty, column + 1, "");
        return fail(ExpressionErrorKind::EmptyAlternative, whole.barColumn, "|");
    }
    result.nfa = build.finish(build.either(whole.alternatives));
    return result;
}

} // namespace

ExpressionGrammar grammarOfExpression(std::string_view text) {
    ExpressionGrammar out;
    const std::size_t length = characterCount(text);
    // Checked before parsing, so the length limit also bounds how many states the parser can make.
    if (length > ExpressionLengthLimit) {
        out.problem = {ConversionProblemKind::InputTooLong, ExpressionLengthLimit, length};
        return out;
    }
    Parse parsed = parse(text);
    if (parsed.error) {
        out.error = std::move(parsed.error);
        return out;
    }
    // The automaton is present whenever parsing gave no error. Numbered names suffice, since the
    // grammar takes its letters from state indices.
    DfaBuild dfa = determinize(*parsed.nfa, SetNames::Numbers);
    if (dfa.problem) {
        out.problem = dfa.problem;
        return out;
    }
    out.minimal = minimizeDfa(dfa.dfa);
    GrammarBuild grammar = equivalentGrammar(out.minimal);
    // With too many states for the letters, `problem` is set and `lines` stays empty, but
    // `minimal` is still filled in.
    out.problem = grammar.problem;
    out.lines = std::move(grammar.lines);
    return out;
}

} // namespace rgfa
