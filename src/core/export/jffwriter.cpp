/*
 * Builds the automaton that a JFLAP file stores and writes it as text. writeJflap checks the plan
 * and then takes one of two ways. With a grammar, grammarJflap makes the automaton from the rules
 * and takes only the places of the states from the plan; without one, planJflap reads it off the
 * drawn states and edges, and the letters are then replaced by their symbols. Either way a state's
 * id is its row in the plan, and moves refer to states by that id.
 */
#include "export/jffwriter.h"

#include "analysis/utf8.h"
#include "words/lineargrammar.h"
#include "words/nfa.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <tuple>

namespace rgfa {

namespace {

// XML takes no control character, not even as a reference, and wants UTF-8 as declared.
std::string utf8Text(std::string_view bytes, const ByteDecoder &decodeByte) {
    std::string out;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        const char32_t decoded = decodedByte(byte, decodeByte);
        // Surrogates, FFFE, FFFF and values past 10FFFF are not XML characters, and a decoder
        // might return one. The code written is that of the raw byte, so the text still shows what
        // was read.
        if (isControlCharacter(decoded) || (decoded >= 0xD800 && decoded <= 0xDFFF) ||
            decoded == 0xFFFE || decoded == 0xFFFF || decoded > 0x10FFFF)
            out += hexCode(byte);
        else
            appendUtf8(out, decoded);
    }
    return out;
}

} // namespace

JflapDocument planJflap(const DiagramPlan &plan, const ByteDecoder &decodeByte) {
    JflapDocument document;
    // Decides which rule marks accepting states for the whole plan: with a "#" present, a square
    // state of another name does not accept.
    const bool hasFinal = std::any_of(plan.states.begin(), plan.states.end(),
                                      [](const PlannedState &s) { return s.name == "#"; });
    for (std::size_t row = 0; row < plan.states.size(); ++row) {
        const PlannedState &planned = plan.states[row];
        JflapDocument::State state;
        state.id = std::to_string(row);
        state.name = utf8Text(planned.name, decodeByte);
        state.x = static_cast<float>(planned.x);
        state.y = static_cast<float>(planned.y);
        state.placed = true;
        state.initial = row == 0;
        state.accepting = hasFinal ? planned.name == "#" : planned.shape == StateShape::Box;
        document.states.push_back(std::move(state));
    }
    for (const PlannedEdge &edge : plan.edges) {
        // The picture draws no arrow for such an edge, and the file has no move for it.
        if (!isDrawn(edge.route))
            continue;
        const std::string from = std::to_string(edge.fromState);
        const std::string to = std::to_string(edge.toState);
        // Starts afresh for each edge, so it drops labels repeated within one edge only.
        std::set<std::string> seen;
        const std::string_view labels = edge.labels;
        // Splits at commas: "a,b" gives "a" from 0 to 1, then "b" from 2 to 3, and begin becomes 4
        // and ends the loop. Because the test allows begin to equal the size, an empty label still
        // gives one piece, a move on the empty word.
        for (std::size_t begin = 0; begin <= labels.size();) {
            const std::size_t end = std::min(labels.find(',', begin), labels.size());
            std::string read = utf8Text(labels.substr(begin, end - begin), decodeByte);
            // Cleared before the duplicate test, so that "#" and an empty piece count as the same
            // move.
            if (read == "#")
                read.clear();
            if (seen.insert(read).second)
                document.transitions.push_back({from, to, read});
            begin = end + 1;
        }
    }
    return document;
}

// Copies the one-character states of the automaton first, noting their ids, then adds the moves
// with the chain states folded away, and last sorts the states by row.
JflapDocument grammarJflap(const GrammarLines &lines, const DiagramPlan &plan,
                           const std::vector<SymbolRenaming> &symbols) {
    const LinearGrammar grammar(lines);
    const auto placeOf = [&](int row, JflapDocument::State &state) {
        // Grammar and plan arrive separately, so a row of the grammar may lie outside a plan made
        // from something else.
        if (row < 0 || static_cast<std::size_t>(row) >= plan.states.size())
            throw std::invalid_argument("The picture is not the grammar's: it has no state row " +
                                        std::to_string(row) + ".");
        state.id = std::to_string(row);
        state.x = static_cast<float>(plan.states[static_cast<std::size_t>(row)].x);
        state.y = static_cast<float>(plan.states[static_cast<std::size_t>(row)].y);
        state.placed = true;
    };
    JflapDocument document;
    if (grammar.kind() == GrammarKind::NoRules) {
        // No rule derives a word: the file's one state accepts nothing.
        JflapDocument::State state;
        placeOf(grammar.finalRow(), state);
        state.name = "#";
        state.initial = true;
        document.states.push_back(std::move(state));
        return document;
    }
    const std::optional<GrammarReading> reading = readingOf(grammar);
    if (!reading)
        throw std::runtime_error("The grammar has both wB and Bw rules: no finite automaton reads "
                                 "its words, and a JFLAP file holds one.");
    // Counted before the automaton is built, so that an oversized one is refused without being
    // constructed.
    if (automatonStateCount(grammar) > NfaStateLimit)
        throw std::length_error("The grammar's automaton would have more than " +
                                std::to_string(NfaStateLimit) +
                                " states with the letters of its longer words; a JFLAP file is "
                                "not written for it.");
    const Nfa nfa = grammarAutomaton(grammar, *reading);
    // A chain state stands between two letters of one longer word: its name has a number.
    const auto chain = [&](int state) {
        return nfa.names[static_cast<std::size_t>(state)].size() > 1;
    };
    // Maps the automaton's own state numbers to picture rows. Entries of chain states stay empty,
    // and the moves below never use them, since each move is followed to a state outside a chain
    // first.
    std::vector<std::string> idOf(nfa.names.size());
    for (std::size_t k = 0; k < nfa.names.size(); ++k) {
        if (chain(static_cast<int>(k)))
            continue;
        const std::string &name = nfa.names[k];
        JflapDocument::State state;
        placeOf(name == "#" ? grammar.finalRow() : grammar.rowOf(name[0]), state);
        state.name = name;
        state.initial = static_cast<int>(k) == nfa.start;
        state.accepting = nfa.accepting[k] != 0;
        idOf[k] = state.id;
        document.states.push_back(std::move(state));
    }
    // A letter without a renaming stands for itself.
    const auto symbolOf = [&](char letter) {
        for (const SymbolRenaming &renaming : symbols)
            if (renaming.letter == letter)
                return renaming.symbol;
        return std::string(1, letter);
    };
    std::set<std::tuple<std::size_t, std::size_t, std::string>> seen;
    for (std::size_t k = 0; k < nfa.names.size(); ++k) {
        if (chain(static_cast<int>(k)))
            continue;
        // Taken by value, because the loop below advances the target while the automaton must stay
        // as it is.
        for (auto [letter, to] : nfa.moves[k]) {
            // The letters of a longer word run through its chain, one move a chain state.
            std::string read = letter == 0 ? std::string() : symbolOf(letter);
            // For a word "abc" from A to B, the move from A reads "a" into a chain state, the next
            // two steps append "b" and "c", and the file gets the single move "abc" from A to B.
            while (chain(to)) {
                const auto &next = nfa.moves[static_cast<std::size_t>(to)];
                // A chain state must have exactly one move, and that on a letter; with more, the
                // word read so far would have no single continuation.
                if (next.size() != 1 || next.front().first == 0)
                    throw std::logic_error("A chain state of the automaton has no one letter on.");
                read += symbolOf(next.front().first);
                to = next.front().second;
            }
            const auto target = static_cast<std::size_t>(to);
            // Tested before the limit, so repeated moves do not count towards it.
            if (!seen.emplace(k, target, read).second)
                continue;
            if (document.transitions.size() >= ExportedEdgeLimit)
                throw std::length_error("The grammar's automaton has more than " +
                                        std::to_string(ExportedEdgeLimit) +
                                        " moves; a JFLAP file is written for at most that many.");
            document.transitions.push_back({idOf[k], idOf[target], std::move(read)});
        }
    }
    // The states in the picture's order, so that the file lists them as the grammar does.
    std::stable_sort(document.states.begin(), document.states.end(),
                     [](const JflapDocument::State &a, const JflapDocument::State &b) {
                         // Compared as numbers, since as text "10" would come before "2". Moves
                         // name states by id and not by position, so sorting leaves them valid.
                         return std::stoi(a.id) < std::stoi(b.id);
                     });
    return document;
}

std::string writeJflap(const DiagramPlan &plan, const DiagramLanguage &language,
                       const ByteDecoder &decodeByte) {
    requireNoFault(plan);
    requireExportableSize(plan, "JFLAP");
    // The size of the plan has been checked, but the grammar's automaton can be larger than its
    // picture; grammarJflap applies limits of its own.
    if (language.grammar)
        return jflapText(grammarJflap(*language.grammar, plan, language.symbols));
    // A grammar's picture leaves out what it cannot draw; only its grammar has the language.
    if (std::any_of(plan.states.begin(), plan.states.end(),
                    [](const PlannedState &s) { return s.name == "#"; }))
        throw std::invalid_argument("A grammar's picture is written to JFLAP from its grammar, "
                                    "which was not given.");
    JflapDocument document = planJflap(plan, decodeByte);
    // The DFA of an imported grammar moves on its letters, which stand for the file's symbols.
    if (!language.symbols.empty())
        for (JflapDocument::Transition &move : document.transitions) {
            // Built anew because a symbol may be longer than its letter: with "x1" for the letter
            // a, the move "ab" becomes "x1b". A move on the empty word has no letters and stays
            // empty.
            std::string read;
            for (const char c : move.read) {
                const auto renaming =
                    std::find_if(language.symbols.begin(), language.symbols.end(),
                                 [c](const SymbolRenaming &r) { return r.letter == c; });
                read += renaming == language.symbols.end() ? std::string(1, c) : renaming->symbol;
            }
            move.read = std::move(read);
        }
    return jflapText(document);
}

} // namespace rgfa
