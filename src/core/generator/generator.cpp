/*
 * Builds random grammars as text lines and names the files that hold them. Each rule draws from
 * the caller's random sequence, so the same starting state and the same order of calls give the
 * same grammar. Counts are clamped where they are used, while batch names are checked by a
 * separate function that the generating functions do not call.
 */
#include "generator.h"

#include <algorithm>

namespace rgfa {

namespace {

int clampCount(int count) {
    return std::clamp(count, MinSymbols, MaxSymbols);
}

} // namespace

std::string generateRule(int rule, int nonterminals, int terminals, RandomSequence &random) {
    const int n = clampCount(nonterminals);
    const int t = clampCount(terminals);
    const auto terminal = [&] { return static_cast<char>('a' + random.below(t)); };
    const auto nonterminal = [&] { return static_cast<char>('A' + random.below(n)); };

    // '@' is the character before 'A', so rule 1 is named 'A' and rule 3 'C'.
    std::string line(1, static_cast<char>('@' + clampCount(rule)));
    line += "->";
    const std::size_t start = line.size();
    // The bound is drawn afresh before every pass, the first one included, so a rule has at
    // least two passes and at most t + 1, and the draw that ends the loop is still consumed.
    for (int pass = 1; random.below(t) + 2 >= pass; ++pass) {
        const int kind = random.below(10);
        // Two draws in ten add nothing but still use up a pass, so a rule can end with an empty
        // right side.
        if (kind == 4 || kind == 5)
            continue;
        // Testing for text rather than for the pass number keeps a skipped first pass from leaving
        // a leading bar.
        if (line.size() > start)
            line += '|';
        if (kind <= 3) {
            // Two statements fix the order of the two draws; within a single expression the
            // compiler could choose either order.
            line += terminal();
            line += nonterminal();
        } else if (kind <= 7) {
            line += terminal();
        } else if (kind == 8) {
            line += '#';
        } else {
            line += nonterminal();
            line += terminal();
        }
    }
    return line;
}

std::vector<std::string> generateGrammar(int nonterminals, int terminals, RandomSequence &random) {
    const int n = clampCount(nonterminals);
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(n));
    // Only n needs clamping here, as it bounds the loop; generateRule clamps the terminals.
    for (int rule = 1; rule <= n; ++rule)
        lines.push_back(generateRule(rule, n, terminals, random));
    return lines;
}

std::string grammarFileBytes(const std::vector<std::string> &lines) {
    std::string bytes;
    for (const std::string &line : lines) {
        bytes += line;
        bytes += "\r\n";
    }
    return bytes;
}

std::string batchFileName(std::string_view name, int number) {
    std::string fileName(name);
    fileName += " (";
    fileName += std::to_string(number);
    fileName += ").rg-fa";
    return fileName;
}

std::string batchFilePath(std::string_view name, int number) {
    std::string path(GrammarFolder);
    path += '/';
    path += batchFileName(name, number);
    return path;
}

GeneratedFile generateFile(std::string_view name, int number, int nonterminals, int terminals,
                           RandomSequence &random) {
    return {batchFileName(name, number), generateGrammar(nonterminals, terminals, random)};
}

// Checks run in a fixed order and the first problem found is returned, so "/" is Absolute, not
// TrailingSlash.
BatchNameProblem batchNameProblem(std::string_view name) {
    using P = BatchNameProblem;
    if (name.empty())
        return P::Empty;
    if (name.find('\\') != std::string_view::npos)
        return P::Backslash;
    if (std::any_of(name.begin(), name.end(), [](char c) {
            // As a signed char, a UTF-8 byte above 0x7f would be negative and count as a control
            // character.
            const auto byte = static_cast<unsigned char>(c);
            return byte < 0x20 || byte == 0x7f;
        }))
        return P::ControlCharacter;
    if (name.front() == '/')
        return P::Absolute;
    if (name.back() == '/')
        return P::TrailingSlash;
    std::size_t begin = 0;
    while (begin <= name.size()) {
        // For the last part find gives npos, which min turns into the size. In "a/b" the parts are
        // 0 to 1 and 2 to 3; begin then becomes 4 and ends the loop.
        const std::size_t end = std::min(name.find('/', begin), name.size());
        const std::string_view part = name.substr(begin, end - begin);
        if (part.empty())
            return P::EmptyFolderName;
        if (part == "..")
            return P::ParentFolder;
        if (part == ".")
            return P::CurrentFolder;
        begin = end + 1;
    }
    return P::None;
}

} // namespace rgfa
