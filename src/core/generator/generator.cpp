#include "generator.h"

#include <algorithm>

namespace rgfa {

namespace {

// name + " (" + number + ")" + ending: the files of one batch.
std::string numberedName(std::string_view name, int number, std::string_view ending) {
    std::string fileName(name);
    fileName += " (";
    fileName += std::to_string(number);
    fileName += ')';
    fileName += ending;
    return fileName;
}

int clampCount(int count) {
    return std::clamp(count, MinSymbols, MaxSymbols);
}

// One alternative of a clean grammar: a terminal alone, "#", or a terminal with a nonterminal.
struct CleanAlternative {
    char terminal = 0; // 0 for "#"
    int target = -1;   // -1 for none
    bool leftLinear = false;

    bool operator==(const CleanAlternative &other) const {
        return terminal == other.terminal && target == other.target &&
               (target < 0 || leftLinear == other.leftLinear);
    }
    std::string text() const {
        if (terminal == 0)
            return "#";
        std::string out(1, terminal);
        if (target >= 0) {
            const char nonterminal = static_cast<char>('A' + target);
            out.insert(leftLinear ? out.begin() : out.end(), nonterminal);
        }
        return out;
    }
};

// Which nonterminals derive a word: the least fixed point over the alternatives.
std::vector<char> productiveRules(const std::vector<std::vector<CleanAlternative>> &rules) {
    std::vector<char> productive(rules.size(), 0);
    for (bool grew = true; grew;) {
        grew = false;
        for (std::size_t i = 0; i < rules.size(); ++i) {
            if (productive[i])
                continue;
            for (const CleanAlternative &alternative : rules[i])
                if (alternative.target < 0 ||
                    productive[static_cast<std::size_t>(alternative.target)]) {
                    productive[i] = 1;
                    grew = true;
                    break;
                }
        }
    }
    return productive;
}

// A grammar for an exercise sheet: a random tree of aB (or Ba) alternatives reaches every
// nonterminal from the start, random alternatives as many as the original passes may give are
// added without repeats, and a nonterminal still deriving no word gets an alternative that ends
// (a terminal, or a move into a nonterminal that derives one), last rule first.
std::vector<std::string> generateCleanGrammar(int nonterminals, int terminals, GeneratedForm form,
                                              RandomSequence &random) {
    const int n = std::clamp(nonterminals, MinSymbols, MaxLetters);
    const int t = std::clamp(terminals, MinSymbols, MaxLetters);
    const auto terminal = [&] { return static_cast<char>('a' + random.below(t)); };
    const auto move = [&](int target) {
        const bool left = form == GeneratedForm::LeftLinear ||
                          (form == GeneratedForm::Mixed && random.below(5) == 0);
        return CleanAlternative{terminal(), target, left};
    };
    std::vector<std::vector<CleanAlternative>> rules(static_cast<std::size_t>(n));
    const auto add = [&](int rule, const CleanAlternative &alternative) {
        auto &alternatives = rules[static_cast<std::size_t>(rule)];
        if (std::find(alternatives.begin(), alternatives.end(), alternative) != alternatives.end())
            return false;
        alternatives.push_back(alternative);
        return true;
    };

    for (int rule = 1; rule < n; ++rule) {
        // The move is drawn before its rule, in two statements: as arguments of one call their
        // order would be the compiler's (GCC draws this way, clang the other), and the page's
        // sheets, built with clang, would differ from rgfa-cli's.
        const CleanAlternative alternative = move(rule);
        add(random.below(rule), alternative);
    }
    for (int rule = 0; rule < n; ++rule) {
        const int extra = random.below(t + 1);
        for (int k = 0; k < extra; ++k) {
            const int kind = random.below(10);
            if (kind <= 5)
                add(rule, move(random.below(n)));
            else if (kind <= 8)
                add(rule, CleanAlternative{terminal()});
            else
                add(rule, CleanAlternative{});
        }
    }
    for (int rule = n - 1; rule >= 0; --rule) {
        const std::vector<char> productive = productiveRules(rules);
        if (productive[static_cast<std::size_t>(rule)])
            continue;
        std::vector<int> ending;
        for (int other = 0; other < n; ++other)
            if (productive[static_cast<std::size_t>(other)])
                ending.push_back(other);
        // An unproductive rule has no terminal alone yet, so that one is never a repeat.
        if (ending.empty() || random.below(2) == 0 ||
            !add(rule, move(ending[static_cast<std::size_t>(
                           random.below(static_cast<int>(ending.size())))])))
            add(rule, CleanAlternative{terminal()});
    }

    std::vector<std::string> lines;
    for (int rule = 0; rule < n; ++rule) {
        auto &alternatives = rules[static_cast<std::size_t>(rule)];
        for (int i = static_cast<int>(alternatives.size()) - 1; i > 0; --i)
            std::swap(alternatives[static_cast<std::size_t>(i)],
                      alternatives[static_cast<std::size_t>(random.below(i + 1))]);
        std::string line(1, static_cast<char>('A' + rule));
        line += "->";
        for (std::size_t i = 0; i < alternatives.size(); ++i) {
            if (i > 0)
                line += '|';
            line += alternatives[i].text();
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace

std::string generateRule(int rule, int nonterminals, int terminals, RandomSequence &random,
                         GeneratedForm form) {
    const int n = clampCount(nonterminals);
    const int t = clampCount(terminals);
    const auto terminal = [&] { return static_cast<char>('a' + random.below(t)); };
    const auto nonterminal = [&] { return static_cast<char>('A' + random.below(n)); };

    std::string line(1, static_cast<char>('@' + clampCount(rule)));
    line += "->";
    const std::size_t start = line.size();
    // The bound is drawn afresh before every pass, the first one included, so a rule has at
    // least two passes and at most t + 1, and the draw that ends the loop is still consumed.
    for (int pass = 1; random.below(t) + 2 >= pass; ++pass) {
        const int kind = random.below(10);
        if (kind == 4 || kind == 5)
            continue;
        if (line.size() > start)
            line += '|';
        if (kind <= 3 || kind == 9) {
            // The symbols are drawn in the original order whatever form writes them.
            const char first = kind <= 3 ? terminal() : nonterminal();
            const char second = kind <= 3 ? nonterminal() : terminal();
            const char a = kind <= 3 ? first : second;
            const char b = kind <= 3 ? second : first;
            const bool leftLinear =
                form == GeneratedForm::Mixed ? kind == 9 : form == GeneratedForm::LeftLinear;
            line += leftLinear ? b : a;
            line += leftLinear ? a : b;
        } else if (kind <= 7) {
            line += terminal();
        } else {
            line += '#';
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

std::vector<std::string> generateGrammar(int nonterminals, int terminals,
                                         const GeneratorOptions &options, RandomSequence &random) {
    if (options.original())
        return generateGrammar(nonterminals, terminals, random);
    if (options.clean)
        return generateCleanGrammar(nonterminals, terminals, options.form, random);
    const int n = clampCount(nonterminals);
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(n));
    for (int rule = 1; rule <= n; ++rule)
        lines.push_back(generateRule(rule, n, terminals, random, options.form));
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
    return numberedName(name, number, ".rg-fa");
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

GeneratedFile generateFile(std::string_view name, int number, int nonterminals, int terminals,
                           const GeneratorOptions &options, RandomSequence &random) {
    return {batchFileName(name, number), generateGrammar(nonterminals, terminals, options, random)};
}

std::string answersFileName(std::string_view name, int number) {
    return numberedName(name, number, ".answers.txt");
}

std::string quizFileName(std::string_view name) {
    return std::string(name) + ".moodle.xml";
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
