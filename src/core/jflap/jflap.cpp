#include "jflap.h"

#include "layout/layout.h"
#include "layout/picturesize.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <optional>
#include <set>

namespace rgfa {

namespace {

using Problem = JflapProblem;
using Kind = JflapProblem::Kind;

bool lower(char c) {
    return c >= 'a' && c <= 'z';
}
bool upper(char c) {
    return c >= 'A' && c <= 'Z';
}

// Whether `text` holds the letters a to z and A to Z alone.
bool lettersOnly(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return lower(c) || upper(c); });
}

// Whether a right side is one of the forms a grammar line takes: w, wB, Bw, B, or empty.
bool linearRight(std::string_view right) {
    const auto uppers = std::count_if(right.begin(), right.end(), upper);
    if (uppers == 0)
        return true;
    if (uppers > 1)
        return false;
    return upper(right.front()) || upper(right.back());
}

JflapImport fail(Kind kind, int line, std::string subject = {}, std::size_t count = 0,
                 std::size_t limit = 0) {
    JflapImport result;
    result.problem = Problem{kind, line, std::move(subject), count, limit};
    return result;
}

// "X->" and the alternatives joined by "|".
std::string ruleLine(char head, const std::vector<std::string> &alternatives) {
    std::string line(1, head);
    line += "->";
    for (std::size_t i = 0; i < alternatives.size(); ++i) {
        if (i > 0)
            line += '|';
        line += alternatives[i];
    }
    return line;
}

// The bytes of the UTF-8 character that starts at `at`.
std::size_t characterLength(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    return std::min(length, text.size() - at);
}

bool spaceOrControl(std::string_view character) {
    const auto byte = static_cast<unsigned char>(character[0]);
    if (character.size() == 1)
        return byte <= ' ' || byte == 127;
    // C1 controls, the no-break space and the other spaces of Unicode's general punctuation.
    return character == "\xC2\x85" || character == "\xC2\xA0" ||
           (byte == 0xC2 && static_cast<unsigned char>(character[1]) < 0xA0) ||
           character.starts_with("\xE2\x80") || character == "\xE3\x80\x80";
}

// Gives every symbol of the labels (or right sides) that is no letter a to z a letter the file
// does not use, in the order they appear, and writes the labels in letters.
JflapProblem renameSymbols(JflapDocument &document, std::vector<SymbolRenaming> &renamed) {
    const bool grammar = document.type == JflapDocument::Type::Grammar;
    std::vector<std::pair<std::string *, int>> texts;
    if (grammar) {
        for (JflapDocument::Production &p : document.productions)
            texts.push_back({&p.right, p.line});
    } else {
        for (JflapDocument::Transition &t : document.transitions)
            texts.push_back({&t.read, t.line});
    }
    std::set<char> used;
    // Every symbol that is no letter, counted before any label is written in letters.
    std::set<std::string, std::less<>> strangers;
    for (const auto &[text, line] : texts) {
        // JFLAP shows the empty word as λ; other programs write ε.
        if (*text == "\xCE\xBB" || *text == "\xCE\xB5")
            text->clear();
        for (std::size_t at = 0; at < text->size();) {
            const std::size_t length = characterLength(*text, at);
            const char c = (*text)[at];
            if (length == 1 && lower(c))
                used.insert(c);
            else if (!(length == 1 && upper(c)))
                strangers.insert(text->substr(at, length));
            at += length;
        }
    }
    std::map<std::string, char, std::less<>> letterOf;
    char next = 'a';
    for (const auto &[text, line] : texts) {
        std::string letters;
        for (std::size_t at = 0; at < text->size();) {
            const std::size_t length = characterLength(*text, at);
            const std::string_view character = std::string_view(*text).substr(at, length);
            at += length;
            const char c = character[0];
            if (length == 1 && (lower(c) || (grammar && upper(c)))) {
                letters += c;
                continue;
            }
            if (length == 1 && upper(c))
                return {Kind::CapitalSymbol, line, *text, static_cast<std::size_t>(c), 0};
            if (spaceOrControl(character))
                return {Kind::BadSymbol, line, *text, 0, 0};
            auto found = letterOf.find(character);
            if (found == letterOf.end()) {
                while (next <= 'z' && used.contains(next))
                    ++next;
                if (next > 'z') {
                    const std::size_t free = 26 - used.size() + letterOf.size();
                    return {Kind::TooManySymbols, document.line, {}, strangers.size(), free};
                }
                found = letterOf.emplace(std::string(character), next).first;
                renamed.push_back({next, std::string(character)});
                used.insert(next);
            }
            letters += found->second;
        }
        *text = std::move(letters);
    }
    return {};
}

JflapImport importGrammar(const JflapDocument &document) {
    if (document.productions.empty())
        return fail(Kind::NoProductions, document.line);
    std::vector<char> heads;
    std::map<char, std::vector<std::string>> alternatives;
    for (const JflapDocument::Production &production : document.productions) {
        const std::string shown = production.left + " -> " + production.right;
        if (!lettersOnly(production.left) || !lettersOnly(production.right))
            return fail(Kind::BadSymbol, production.line, shown);
        if (production.left.size() != 1 || !upper(production.left[0]) ||
            !linearRight(production.right))
            return fail(Kind::BadProduction, production.line, shown);
        const char head = production.left[0];
        if (std::find(heads.begin(), heads.end(), head) == heads.end())
            heads.push_back(head);
        const std::string right = production.right.empty() ? "#" : production.right;
        auto &list = alternatives[head];
        if (std::find(list.begin(), list.end(), right) == list.end())
            list.push_back(right);
    }
    JflapImport result;
    for (const char head : heads)
        result.lines.push_back(ruleLine(head, alternatives[head]));
    return result;
}

// The margin a picture keeps round its states' centres, as the grid's first slot has it.
constexpr int Margin = 35;

struct Point {
    float x = 0;
    float y = 0;
};

// How far apart two states' centres stay: a state is 30 pixels across, and a little more keeps
// an arrow between them in view.
constexpr double Clearance = 40;

bool clear(double x, double y, const std::vector<Point> &taken) {
    return std::all_of(taken.begin(), taken.end(),
                       [&](const Point &p) { return std::hypot(x - p.x, y - p.y) >= Clearance; });
}

// A place on the way as a float; doubles past the floats stay at their ends.
Point toPoint(double x, double y) {
    const double most = std::numeric_limits<float>::max();
    return {static_cast<float>(std::clamp(x, -most, most)),
            static_cast<float>(std::clamp(y, -most, most))};
}

// Places the `letters` - 1 states of a chain from `from` to `to` on the way between them: the
// straight line, or a bow to the left of it (so that the way back bows to the other side), or
// for a loop a circle through the state; the first way whose places are all clear of `taken`
// and of each other. `taken` gets the places.
std::vector<Point> chainPlaces(Point from, Point to, std::size_t letters,
                               std::vector<Point> &taken) {
    const std::size_t count = letters - 1;
    const double fx = from.x, fy = from.y;
    const double dx = double{to.x} - fx, dy = double{to.y} - fy;
    const double length = std::hypot(dx, dy);
    const bool loop = length < Clearance;
    // Consecutive places of a circle of this radius are a clearance apart.
    const double pi = std::acos(-1.0);
    const double radius =
        std::max(Clearance, Clearance / (2 * std::sin(pi / static_cast<double>(letters))));
    std::vector<std::pair<double, double>> way(count);
    const auto fits = [&] {
        std::vector<Point> all = taken;
        for (const auto &[x, y] : way) {
            if (!std::isfinite(x) || !std::isfinite(y) || !clear(x, y, all))
                return false;
            all.push_back(toPoint(x, y));
        }
        return true;
    };
    for (int attempt = 0; attempt < 64; ++attempt) {
        if (loop) {
            // Circles round the state, above it first, then turning and growing.
            const double turn = pi / 2 + attempt * pi / 4;
            const double r = radius * (1 + attempt / 8);
            const double cx = fx + r * std::cos(turn), cy = fy - r * std::sin(turn);
            const double start = std::atan2(fy - cy, fx - cx);
            for (std::size_t j = 0; j < count; ++j) {
                const double angle =
                    start - 2 * pi * static_cast<double>(j + 1) / static_cast<double>(letters);
                way[j] = {cx + r * std::cos(angle), cy + r * std::sin(angle)};
            }
        } else {
            // A quadratic bow whose middle stands `height` to the left of the straight way.
            const double height = attempt * Clearance / 2;
            const double nx = dy / length, ny = -dx / length;
            const double mx = fx + dx / 2 + nx * 2 * height, my = fy + dy / 2 + ny * 2 * height;
            for (std::size_t j = 0; j < count; ++j) {
                const double t = static_cast<double>(j + 1) / static_cast<double>(letters);
                const double a = (1 - t) * (1 - t), b = 2 * (1 - t) * t, c = t * t;
                way[j] = {a * fx + b * mx + c * to.x, a * fy + b * my + c * to.y};
            }
        }
        if (fits())
            break;
        if (attempt == 63) {
            // Crowded all round: each place moves out along a spiral to the first clear spot.
            std::vector<Point> all = taken;
            for (auto &[x, y] : way) {
                const double x0 = x, y0 = y;
                for (int step = 1; !clear(x, y, all) && step < 4096; ++step) {
                    const double angle = step * 0.5;
                    const double r = Clearance * (1 + step / 12.0);
                    x = x0 + r * std::cos(angle);
                    y = y0 + r * std::sin(angle);
                }
                all.push_back(toPoint(x, y));
            }
        }
    }
    std::vector<Point> places;
    for (const auto &[x, y] : way) {
        places.push_back(toPoint(x, y));
        taken.push_back(places.back());
    }
    return places;
}

JflapImport importAutomaton(const JflapDocument &document) {
    const auto &states = document.states;
    std::map<std::string, std::size_t> indexOf;
    std::optional<std::size_t> initial;
    for (std::size_t i = 0; i < states.size(); ++i) {
        const JflapDocument::State &state = states[i];
        if (state.id.empty())
            return fail(Kind::MissingId, state.line);
        if (!indexOf.emplace(state.id, i).second)
            return fail(Kind::RepeatedId, state.line, state.id);
        // A reader may take "nan" or "inf" for a number; no picture has such a place.
        for (const float value : {state.x, state.y})
            if (state.placed && !std::isfinite(value))
                return fail(Kind::BadNumber, state.line,
                            std::isnan(value) ? "nan" : (value < 0 ? "-inf" : "inf"));
        if (state.initial) {
            if (initial)
                return fail(Kind::SeveralInitialStates, state.line,
                            state.name.empty() ? state.id : state.name);
            initial = i;
        }
    }
    if (!initial)
        return fail(Kind::NoInitialState, document.line);
    std::vector<std::vector<const JflapDocument::Transition *>> out(states.size());
    // The states each move's target is entered from, one entry a move.
    std::vector<std::vector<std::size_t>> into(states.size());
    for (const JflapDocument::Transition &move : document.transitions) {
        for (const std::string *end : {&move.from, &move.to})
            if (!indexOf.contains(*end))
                return fail(Kind::UnknownState, move.line, *end);
        if (!std::all_of(move.read.begin(), move.read.end(), lower))
            return fail(Kind::BadSymbol, move.line, move.read);
        const std::size_t from = indexOf[move.from];
        out[from].push_back(&move);
        into[indexOf[move.to]].push_back(from);
    }

    // A state neither initial nor accepting without a move out derives no word: its rule would
    // have no alternative, which no grammar line is. It goes with the moves into it, and so
    // does each state that then has no move left; the language stays the same. Each state and
    // move is looked at once, so that a long chain of dead ends costs no more than its length.
    const auto mayGo = [&](std::size_t i) { return i != *initial && !states[i].accepting; };
    std::vector<std::size_t> movesLeft(states.size());
    std::vector<std::size_t> going;
    for (std::size_t i = 0; i < states.size(); ++i) {
        movesLeft[i] = out[i].size();
        if (movesLeft[i] == 0 && mayGo(i))
            going.push_back(i);
    }
    std::vector<bool> kept(states.size(), true);
    while (!going.empty()) {
        const std::size_t gone = going.back();
        going.pop_back();
        kept[gone] = false;
        for (const std::size_t from : into[gone])
            if (--movesLeft[from] == 0 && mayGo(from))
                going.push_back(from);
    }
    for (std::size_t i = 0; i < states.size(); ++i)
        std::erase_if(out[i], [&](const JflapDocument::Transition *move) {
            return !kept[indexOf[move->to]];
        });
    // An automaton whose initial state reaches no accepting state, through dead ends or round
    // a cycle that never accepts, has no word, and its grammar would derive none.
    std::vector<bool> ends(states.size(), false);
    std::vector<std::size_t> reached;
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].accepting) {
            ends[i] = true;
            reached.push_back(i);
        }
    while (!reached.empty()) {
        const std::size_t to = reached.back();
        reached.pop_back();
        for (const std::size_t from : into[to])
            if (!ends[from]) {
                ends[from] = true;
                reached.push_back(from);
            }
    }
    if (!ends[*initial])
        return fail(Kind::NoWord, document.line);

    // An accepting state with no move out is the picture's final state "#".
    std::optional<std::size_t> sink;
    for (std::size_t i = 0; i < states.size() && !sink; ++i)
        if (i != *initial && states[i].accepting && out[i].empty())
            sink = i;
    std::vector<std::size_t> order{*initial};
    for (std::size_t i = 0; i < states.size(); ++i)
        if (i != *initial && i != sink && kept[i])
            order.push_back(i);

    // Each chain of a move on several letters needs a state between two letters.
    std::size_t chainStates = 0;
    for (const std::size_t i : order)
        for (const JflapDocument::Transition *move : out[i])
            if (move->read.size() > 1)
                chainStates += move->read.size() - 1;
    const std::size_t needed = order.size() + chainStates;
    if (needed > JflapStateLimit)
        return fail(Kind::TooManyStates, document.line, {}, needed, JflapStateLimit);

    // A state named by a letter keeps it; the others take the free letters in order.
    std::vector<char> letterOf(states.size(), 0);
    std::set<char> used;
    for (const std::size_t i : order) {
        const std::string &name = states[i].name;
        if (name.size() == 1 && upper(name[0]) && used.insert(name[0]).second)
            letterOf[i] = name[0];
    }
    char next = 'A';
    const auto freeLetter = [&] {
        while (used.contains(next))
            ++next;
        used.insert(next);
        return next;
    };
    for (const std::size_t i : order)
        if (!letterOf[i])
            letterOf[i] = freeLetter();

    bool placed = std::all_of(states.begin(), states.end(),
                              [](const JflapDocument::State &s) { return s.placed; });
    const auto pointOf = [&](std::size_t i) { return Point{states[i].x, states[i].y}; };

    // Rule lines by state: the named ones in order, the chain states after them.
    std::vector<std::pair<char, std::vector<std::string>>> rules;
    std::vector<Point> points;
    for (const std::size_t i : order) {
        rules.push_back({letterOf[i], {}});
        points.push_back(pointOf(i));
    }
    // Every place a chain state must keep clear of: the file's states, then each chain's own.
    std::vector<Point> taken;
    for (std::size_t i = 0; i < states.size(); ++i)
        if (kept[i])
            taken.push_back(pointOf(i));
    const auto add = [](std::vector<std::string> &list, std::string alternative) {
        if (std::find(list.begin(), list.end(), alternative) == list.end())
            list.push_back(std::move(alternative));
    };
    for (std::size_t k = 0; k < order.size(); ++k) {
        const std::size_t i = order[k];
        for (const JflapDocument::Transition *move : out[i]) {
            const std::size_t target = indexOf[move->to];
            const bool intoSink = target == sink;
            const std::string &read = move->read;
            // A chain from this state: a letter a step, through new states on the way.
            std::size_t at = k;
            const std::vector<Point> way =
                read.size() > 1 ? chainPlaces(pointOf(i), pointOf(target), read.size(), taken)
                                : std::vector<Point>{};
            for (std::size_t letter = 0; letter + 1 < read.size(); ++letter) {
                const char chain = freeLetter();
                add(rules[at].second, std::string{read[letter], chain});
                rules.push_back({chain, {}});
                points.push_back(way[letter]);
                at = rules.size() - 1;
            }
            std::string last = read.empty() ? std::string() : std::string(1, read.back());
            if (intoSink)
                add(rules[at].second, last.empty() ? "#" : last);
            else
                add(rules[at].second, last + letterOf[target]);
        }
        if (states[i].accepting)
            add(rules[k].second, "#");
    }

    JflapImport result;
    for (const auto &[head, list] : rules)
        result.lines.push_back(ruleLine(head, list));
    if (!placed)
        return result;

    // The final state stands where the file has it, or right of the others.
    Point final;
    if (sink) {
        final = pointOf(*sink);
    } else {
        float right = points.front().x;
        for (const Point &p : points)
            right = std::max(right, p.x);
        final = {right + 80, points.front().y};
        for (std::size_t k = 0; k < order.size(); ++k)
            if (states[order[k]].accepting) {
                final.y = points[k].y;
                break;
            }
    }
    points.push_back(final);
    // Pictures start at their corner: a layout that leaves it is moved in, one that lies past
    // the largest picture is moved back, and one too large for it is shrunk to it; a layout
    // that fits stays as it is. Doubles, so that a span of two far floats cannot overflow.
    double lowX = points.front().x, lowY = points.front().y;
    double highX = lowX, highY = lowY;
    for (const Point &p : points) {
        lowX = std::min(lowX, double{p.x});
        lowY = std::min(lowY, double{p.y});
        highX = std::max(highX, double{p.x});
        highY = std::max(highY, double{p.y});
    }
    const double room = MaxPictureSide - 2 * Margin;
    const double scale =
        std::min({1.0, room / std::max(highX - lowX, 1.0), room / std::max(highY - lowY, 1.0)});
    const auto placedLow = [&](double low, double high) {
        return std::max(double{Margin}, std::min(low, Margin + room - (high - low) * scale));
    };
    const double startX = placedLow(lowX, highX);
    const double startY = placedLow(lowY, highY);
    const auto pixel = [](double value) {
        return static_cast<int>(std::clamp(value, 0.0, double{MaxPictureSide}));
    };
    SavedLayout &layout = result.layout.emplace();
    int width = DefaultPictureSide;
    int height = DefaultPictureSide;
    for (std::size_t k = 0; k < points.size(); ++k) {
        const int x = pixel(startX + (points[k].x - lowX) * scale);
        const int y = pixel(startY + (points[k].y - lowY) * scale);
        const std::string name = k < rules.size() ? std::string(1, rules[k].first) : "#";
        layout.places.push_back({name, x, y});
        width = std::max(width, x + Margin);
        height = std::max(height, y + Margin);
    }
    layout.width = std::min(width, MaxPictureSide);
    layout.height = std::min(height, MaxPictureSide);
    return result;
}

std::string escaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string coordinate(float value) {
    char buffer[32];
#if defined(__cpp_lib_to_chars)
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 1);
    return error == std::errc() ? std::string(buffer, end) : "0.0";
#else
    // WebAssembly's libc++ has no floating-point to_chars. There the C library rounds alike,
    // in the C locale, which the module never changes.
    const int length = std::snprintf(buffer, sizeof buffer, "%.1f", static_cast<double>(value));
    return length > 0 && length < static_cast<int>(sizeof buffer) ? std::string(buffer, length)
                                                                  : "0.0";
#endif
}

std::string element(std::string_view name, std::string_view text) {
    if (text.empty())
        return "<" + std::string(name) + "/>";
    return "<" + std::string(name) + ">" + escaped(text) + "</" + std::string(name) + ">";
}

} // namespace

JflapProblem crowdedElement(std::string_view text) {
    int line = 1;
    std::size_t at = 0;
    std::size_t depth = 0;
    // Moves past `end`, counting the lines on the way; false when the text ends first.
    const auto skipPast = [&](std::string_view end) {
        const std::size_t found = text.find(end, at);
        const std::size_t stop = found == std::string_view::npos ? text.size() : found + end.size();
        line +=
            static_cast<int>(std::count(text.begin() + static_cast<std::ptrdiff_t>(at),
                                        text.begin() + static_cast<std::ptrdiff_t>(stop), '\n'));
        at = stop;
        return found != std::string_view::npos;
    };
    while (at < text.size()) {
        if (!skipPast("<"))
            break;
        const std::string_view rest = text.substr(at);
        if (rest.starts_with("!--")) {
            skipPast("-->");
        } else if (rest.starts_with("![CDATA[")) {
            skipPast("]]>");
        } else if (rest.starts_with("?")) {
            skipPast("?>");
        } else if (rest.starts_with("!")) {
            break; // a document type: the reader refuses it
        } else if (rest.starts_with("/")) {
            depth -= depth > 0 ? 1 : 0;
            skipPast(">");
        } else {
            const int tagLine = line;
            std::size_t end = at;
            while (end < text.size() && text[end] != '>' && text[end] != '/' &&
                   !std::isspace(static_cast<unsigned char>(text[end])))
                ++end;
            const std::string name(text.substr(at, std::min<std::size_t>(end - at, 100)));
            std::size_t attributes = 0;
            char quote = 0;
            for (; at < text.size(); ++at) {
                const char c = text[at];
                if (c == '\n')
                    ++line;
                if (quote) {
                    if (c == quote)
                        quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '=') {
                    ++attributes;
                } else if (c == '>') {
                    break;
                }
            }
            if (attributes > JflapAttributeLimit)
                return Problem{Kind::CrowdedElement, tagLine, name, attributes,
                               JflapAttributeLimit};
            // A tag that closes itself opens nothing.
            if (at < text.size() && text[at - 1] != '/' && ++depth > JflapDepthLimit)
                return Problem{Kind::DeepElement, tagLine, name, depth, JflapDepthLimit};
        }
    }
    return {};
}

JflapImport importJflap(const JflapDocument &document) {
    JflapDocument lettered = document;
    std::vector<SymbolRenaming> renamed;
    if (const JflapProblem problem = renameSymbols(lettered, renamed)) {
        JflapImport refused;
        refused.problem = problem;
        return refused;
    }
    JflapImport result = lettered.type == JflapDocument::Type::Grammar ? importGrammar(lettered)
                                                                       : importAutomaton(lettered);
    if (result.problem || renamed.empty())
        return result;
    // The renaming is kept in the layout: a file without places gets the grid's.
    if (!result.layout) {
        Automaton tables;
        analyse(result.lines, tables);
        placeStates(DefaultPictureSide, tables.stateTable);
        result.layout = captureLayout(tables.stateTable, DefaultPictureSide, DefaultPictureSide);
    }
    if (result.layout)
        result.layout->symbols = renamed;
    result.renamed = std::move(renamed);
    return result;
}

std::string jflapText(const JflapDocument &document) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n<structure>\n";
    if (document.type == JflapDocument::Type::Grammar) {
        out += "\t<type>grammar</type>\n";
        for (const JflapDocument::Production &p : document.productions)
            out += "\t<production>\n\t\t" + element("left", p.left) + "\n\t\t" +
                   element("right", p.right) + "\n\t</production>\n";
        return out + "</structure>\n";
    }
    out += "\t<type>fa</type>\n\t<automaton>\n";
    for (const JflapDocument::State &s : document.states) {
        out += "\t\t<state id=\"" + escaped(s.id) + "\" name=\"" + escaped(s.name) + "\">\n";
        if (s.placed)
            out += "\t\t\t<x>" + coordinate(s.x) + "</x>\n\t\t\t<y>" + coordinate(s.y) + "</y>\n";
        if (s.initial)
            out += "\t\t\t<initial/>\n";
        if (s.accepting)
            out += "\t\t\t<final/>\n";
        out += "\t\t</state>\n";
    }
    for (const JflapDocument::Transition &t : document.transitions)
        out += "\t\t<transition>\n\t\t\t" + element("from", t.from) + "\n\t\t\t" +
               element("to", t.to) + "\n\t\t\t" + element("read", t.read) + "\n\t\t</transition>\n";
    return out + "\t</automaton>\n</structure>\n";
}

} // namespace rgfa
