/*
 * Runs the command that turns a grammar file into state and transition tables and prints them as
 * text or as one JSON object. runAnalyze() reads the options, the grammar and the font, lays the
 * diagram out, looks for collisions when it is small enough, gathers the notes and only then
 * creates an Output. Both writers send their pieces through that Output, which turns grammar bytes
 * into UTF-8, buffers them and writes the remainder when it is destroyed. Errors found earlier go
 * through printError() and leave standard output without a partial table.
 */
#include "cliutil.h"
#include "commands.h"
#include "drawing/diagram.h"
#include "picturefont.h"
#include "rastercanvas.h"
#include "readability/readability.h"
#include "textcodec.h"
#include "wording.h"

#include "words/grammarnote.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <array>
#include <cstdio>
#include <exception>
#include <utility>

namespace rgfa::cli {

namespace {

// Writes the tables to standard output a piece at a time: a grammar of a million rules would
// otherwise be held twice more in memory, as one text and as a JSON document. Grammar bytes go
// out as UTF-8 through the editor's code page, without a QString a cell.
class Output {
public:
    // Works out the UTF-8 form of each byte from 0x80 to 0xFF once, so that writing a cell needs
    // only a lookup. Byte 0xC0 is in slot 0x40.
    Output() {
        for (int b = 0x80; b < 0x100; ++b) {
            const QByteArray utf8 =
                QString(TextCodec::toChar(static_cast<unsigned char>(b))).toUtf8();
            m_upper[static_cast<std::size_t>(b - 0x80)] = utf8.toStdString();
        }
    }
    // A copy would hold the same pending bytes, and both destructors would write them.
    Output(const Output &) = delete;
    Output &operator=(const Output &) = delete;
    // Writes what is still buffered, so the output is complete only once the object is gone or
    // flush() is called.
    ~Output() { flush(); }

    void add(const QString &text) { add(text.toUtf8()); }
    void add(const QByteArray &utf8) { add(std::string_view(utf8.constData(), utf8.size())); }
    void add(std::string_view utf8) {
        m_buffer += utf8;
        flushWhenFull();
    }
    // Single characters and numbers do not test the size; the next longer piece, or the
    // destructor, sends them out.
    void add(char c) { m_buffer += c; }
    void addNumber(long long n) { m_buffer += std::to_string(n); }
    //! Grammar bytes as UTF-8.
    void addBytes(std::string_view bytes) {
        // Runs of ASCII go out as they are, a run at a time.
        std::size_t run = 0;
        // `run` is where the ASCII not yet copied begins. For 'a', 'b', 0xE0, 'c' the loop copies
        // "ab" and the UTF-8 of 0xE0 and sets `run` to 3; the append after the loop copies "c".
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            const auto b = static_cast<unsigned char>(bytes[i]);
            if (b < 0x80)
                continue;
            m_buffer.append(bytes.substr(run, i - run));
            m_buffer += m_upper[b - 0x80u];
            run = i + 1;
        }
        m_buffer.append(bytes.substr(run));
        flushWhenFull();
    }
    //! Grammar bytes as a JSON string, escaped as QJsonDocument escapes it.
    void addJsonBytes(std::string_view bytes) {
        m_buffer += '"';
        std::size_t run = 0;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            const auto b = static_cast<unsigned char>(bytes[i]);
            // These bytes stand for themselves in JSON. The rest end the run: upper bytes go
            // through the table, while quotes, backslashes and control characters are escaped.
            if (b >= 0x20 && b < 0x80 && b != '"' && b != '\\')
                continue;
            m_buffer.append(bytes.substr(run, i - run));
            if (b >= 0x80)
                m_buffer += m_upper[b - 0x80u];
            else
                addJsonAscii(bytes[i]);
            run = i + 1;
        }
        m_buffer.append(bytes.substr(run));
        m_buffer += '"';
        flushWhenFull();
    }
    //! A text as a JSON string.
    void addJsonText(const QString &text) {
        m_buffer += '"';
        // The text is UTF-8 already, so bytes from 0x80 up are parts of its sequences and pass
        // unchanged; looking them up in m_upper would encode them twice.
        for (char c : text.toUtf8()) {
            if (static_cast<unsigned char>(c) >= 0x80)
                m_buffer += c;
            else
                addJsonAscii(c);
        }
        m_buffer += '"';
        flushWhenFull();
    }
    void flush() {
        std::fwrite(m_buffer.data(), 1, m_buffer.size(), stdout);
        m_buffer.clear();
    }

private:
    void flushWhenFull() {
        // 65,536 bytes. The test comes after a piece is appended, so one long piece may take the
        // buffer past this before it is written.
        if (m_buffer.size() >= 1 << 16)
            flush();
    }
    // Takes only bytes below 0x80, which both callers see to; a negative char would be taken for
    // one that needs no escape.
    void addJsonAscii(char c) {
        static constexpr char hex[] = "0123456789abcdef";
        switch (c) {
        case '"':
            m_buffer += "\\\"";
            return;
        case '\\':
            m_buffer += "\\\\";
            return;
        case '\b':
            m_buffer += "\\b";
            return;
        case '\f':
            m_buffer += "\\f";
            return;
        case '\n':
            m_buffer += "\\n";
            return;
        case '\r':
            m_buffer += "\\r";
            return;
        case '\t':
            m_buffer += "\\t";
            return;
        default:
            break;
        }
        if (static_cast<unsigned char>(c) < 0x20) {
            m_buffer += "\\u00";
            m_buffer += hex[(c >> 4) & 0xF];
            m_buffer += hex[c & 0xF];
        } else {
            m_buffer += c;
        }
    }

    std::string m_buffer;
    // UTF-8 text for the upper half of the code page, at index byte - 0x80.
    std::array<std::string, 0x80> m_upper;
};

QByteArray compact(const QJsonObject &object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

const char *kindName(CollisionKind kind) {
    // These words go into the JSON as the collision's "kind", so changing one changes the output
    // format. They are written apart from the readable "text".
    switch (kind) {
    case CollisionKind::EdgeThroughState:
        return "edge-through-state";
    case CollisionKind::LabelOnState:
        return "label-on-state";
    case CollisionKind::LabelOnLabel:
        return "label-on-label";
    case CollisionKind::StatesOverlap:
        return "states-overlap";
    case CollisionKind::StateOutside:
        return "state-outside";
    case CollisionKind::ArrowCrossesEdge:
        return "start-arrow-crosses-edge";
    case CollisionKind::ArrowOnLabel:
        return "start-arrow-on-label";
    }
    return "";
}

// What the picture hides, when the diagram is small enough to be scored.
struct Readability {
    // Absent means the diagram was not scored; an empty list means it was scored and nothing is
    // hidden. The JSON shows the first as null and the second as a score of 0.
    std::optional<std::vector<Collision>> collisions;
    // The picture's size in pixels, set whether or not the diagram is scored.
    int width = 0;
    int height = 0;
};

QJsonValue toJson(const Readability &readability, const Automaton &a) {
    if (!readability.collisions)
        return QJsonValue::Null;
    QJsonArray rows;
    for (const Collision &c : *readability.collisions) {
        QJsonObject row{{"kind", kindName(c.kind)},
                        {"text", Wording::collision(c, a.stateTable, a.transitionTable)}};
        // A negative index means the collision has no such part, and its key is left out. An edge
        // through a state is the exception: its "edge" is written whatever the value.
        if (c.edge >= 0 || c.kind == CollisionKind::EdgeThroughState)
            row.insert("edge", c.edge);
        if (c.otherEdge >= 0)
            row.insert("otherEdge", c.otherEdge);
        if (c.state >= 0)
            row.insert("state", c.state);
        if (c.otherState >= 0)
            row.insert("otherState", c.otherState);
        rows.append(row);
    }
    // The score is the number of collisions, so 0 is the best.
    return QJsonObject{{"score", static_cast<int>(readability.collisions->size())},
                       {"collisions", rows}};
}

// A name for each kind of note that scripts can rely on, whatever the language of the text.
const char *kindName(NoteKind kind) {
    switch (kind) {
    case NoteKind::Form:
        return "form";
    case NoteKind::NotARule:
        return "not-a-rule";
    case NoteKind::SpacesOnly:
        return "spaces-only";
    case NoteKind::BlankRightSide:
        return "blank-right-side";
    case NoteKind::BlankAlternative:
        return "blank-alternative";
    case NoteKind::Misfit:
        return "misfit";
    case NoteKind::NotDrawn:
        return "not-drawn";
    case NoteKind::UndefinedNonterminal:
        return "undefined-nonterminal";
    case NoteKind::DrawingStops:
        return "drawing-stops";
    case NoteKind::Unreachable:
        return "unreachable";
    case NoteKind::Unproductive:
        return "unproductive";
    }
    return "";
}

// The rows of a table as an array of objects of text cells, one key a column.
template <class Table, std::size_t Columns>
void writeJsonRows(Output &out, const Table &table, int rows,
                   const std::pair<std::string_view, int> (&keys)[Columns]) {
    // No rows give "[]".
    out.add('[');
    for (int r = 0; r < rows; ++r) {
        if (r > 0)
            out.add(',');
        // The first key is preceded by the opening brace and each later one by a comma, so no test
        // for the first key is needed. An array of keys has at least one element, so the brace is
        // never missed.
        char separator = '{';
        for (const auto &[key, column] : keys) {
            out.add(separator);
            separator = ',';
            out.add('"');
            // Keys go out unescaped and must be plain names without quotes or backslashes.
            out.add(key);
            out.add(std::string_view("\":"));
            // Each cell becomes a JSON string, indexes and coordinates included.
            out.addJsonBytes(table.cell(column, r));
        }
        out.add('}');
    }
    out.add(']');
}

// The keys in the order QJsonDocument writes them (sorted), so the output is what one document
// of the whole object would give; it is written as it goes, without a document.
void writeJson(const Automaton &a, const std::vector<GrammarNote> &notes,
               const QStringList &noteTexts, const Readability &readability, Output &out) {
    // In sorted order the capitals N, S and T come before the lower-case keys. A new key has to be
    // put in its sorted place by hand, here and in the column lists below.
    out.add(std::string_view("{\"N\":"));
    out.addJsonBytes(a.fields.n);
    out.add(std::string_view(",\"S\":"));
    out.addJsonBytes(a.fields.s);
    out.add(std::string_view(",\"T\":"));
    out.addJsonBytes(a.fields.t);
    out.add(std::string_view(",\"notes\":["));
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const GrammarNote &note = notes[i];
        out.add(std::string_view(i > 0 ? ",{\"kind\":\"" : "{\"kind\":\""));
        out.add(std::string_view(kindName(note.kind)));
        out.add(std::string_view("\",\"line\":"));
        out.addNumber(note.line);
        out.add(std::string_view(",\"text\":"));
        // The texts are matched to the notes by position, so both lists must have the same length
        // and order.
        out.addJsonText(noteTexts[static_cast<qsizetype>(i)]);
        out.add('}');
    }
    out.add(std::string_view("],\"picture\":{\"height\":"));
    out.addNumber(readability.height);
    out.add(std::string_view(",\"width\":"));
    out.addNumber(readability.width);
    out.add(std::string_view("},\"readability\":"));
    const QJsonValue score = toJson(readability, a);
    // compact() takes only an object, so the null of an unscored diagram is written out as a
    // literal.
    out.add(score.isObject() ? compact(score.toObject()) : QByteArray("null"));
    out.add(std::string_view(",\"states\":"));
    const StateTable &states = a.stateTable;
    // The columns are listed by sorted key, not in the order the readable text uses.
    writeJsonRows(
        out, states, states.rowCount(),
        {{"index", ColIndex}, {"kind", ColKind}, {"name", ColName}, {"x", ColX}, {"y", ColY}});
    out.add(std::string_view(",\"transitions\":"));
    const TransitionTable &edges = a.transitionTable;
    writeJsonRows(out, edges, edges.count(),
                  {{"from", ColFrom}, {"labels", ColLabels}, {"to", ColTo}});
    out.add(std::string_view("}\n"));
}

void writeReadableText(const Automaton &a, const QStringList &noteLines,
                       const Readability &readability, Output &out) {
    out.add(std::string_view("N: "));
    out.addBytes(a.fields.n);
    out.add(std::string_view("\nT: "));
    out.addBytes(a.fields.t);
    out.add(std::string_view("\nS: "));
    out.addBytes(a.fields.s);
    out.add(std::string_view("\n\n"));
    const StateTable &states = a.stateTable;
    out.add(QStringLiteral("States (%1):\nIndex\tName\tX\tY\tKind\n").arg(states.rowCount()));
    for (int r = 0; r < states.rowCount(); ++r) {
        // Each of these cells is followed by a tab; the kind comes last and ends the line, so a
        // row has five fields under the five headings.
        for (const int column : {int(ColIndex), int(ColName), int(ColX), int(ColY)}) {
            out.addBytes(states.cell(column, r));
            out.add('\t');
        }
        out.addBytes(states.kind(r));
        out.add('\n');
    }
    const TransitionTable &edges = a.transitionTable;
    out.add(QStringLiteral("\nTransitions (%1):\nRow\tFrom\tTo\tLabels\n").arg(edges.count()));
    for (int r = 0; r < edges.count(); ++r) {
        // The row number is counted here and is not a column of the table; it is the position that
        // a collision's edge index refers to in the JSON.
        out.addNumber(r);
        out.add('\t');
        out.addBytes(edges.from(r));
        out.add('\t');
        out.addBytes(edges.to(r));
        out.add('\t');
        out.addBytes(edges.labels(r));
        out.add('\n');
    }
    out.add(QStringLiteral("\nNotes:\n"));
    for (const QString &line : noteLines)
        out.add(line + '\n');
    // An unscored diagram gets no section at all, while a scored one without collisions still gets
    // its heading, with 0.
    if (!readability.collisions)
        return;
    out.add(QStringLiteral("\nReadability (%1 by %2 pixels): %3\n")
                .arg(readability.width)
                .arg(readability.height)
                .arg(readability.collisions->size()));
    for (const Collision &c : *readability.collisions)
        out.add(Wording::collision(c, a.stateTable, a.transitionTable) + '\n');
}

} // namespace

// Returns 0 when the tables were printed, 1 when the input, the font, a named layout or the
// placing of states failed, and UsageError when the layout options give no choice.
// parseArguments() may end the run earlier with a code of its own.
int runAnalyze(const QStringList &arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Reads a grammar file (\"-\" for standard input), builds the state and "
                       "transition tables and prints them with the N, T and S fields."));
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("the grammar file"));
    parser.addOption({QStringLiteral("json"), QStringLiteral("Print one JSON object.")});
    addLayoutOptions(parser);
    if (const auto exit = parseArguments(parser, arguments, 1))
        return *exit;
    std::optional<LayoutChoice> choice = layoutChoice(parser);
    if (!choice)
        return UsageError;

    const QString input = parser.positionalArguments().constFirst();
    const std::optional<GrammarFile> file = readGrammarFile(input);
    if (!file)
        return 1;
    // Points into `file`, which therefore has to live until the notes are written.
    const GrammarLines *lines = &file->lines;
    QString error;
    // Needed even though no picture is drawn: label sizes enter both the layout and the search for
    // collisions.
    const std::optional<QFont> font = loadPictureFont(error);
    if (!font) {
        printError(error);
        return 1;
    }
    // Label boxes are as wide as the picture's font makes them.
    RasterCanvas metrics(*font, 1, 1);
    Automaton automaton;
    Readability readability;
    // A layout named by --layout that cannot be used is an error; one found beside the
    // grammar is left out with its sentence.
    const KeptLayout kept = keptLayout(*choice, input);
    // The problem is printed in both cases, but only a layout the user named ends the run.
    if (!kept.problem.isEmpty()) {
        printError(kept.problem);
        if (kept.named)
            return 1;
    }
    try {
        // A null pointer tells layOut() that there is no kept layout to apply.
        const LayoutIssue issue =
            layOut(*lines, automaton, *choice, metrics, kept.layout ? &*kept.layout : nullptr);
        // An issue with a layout that was merely found beside the grammar is printed, and the run
        // goes on with the automaton as layOut() left it.
        if (issue.kind != LayoutIssue::Kind::None) {
            printError(layoutIssueText(issue, kept.path));
            if (kept.named)
                return 1;
        }
        readability.width = choice->width;
        readability.height = choice->height;
        // The limit itself is still scored. Above it `collisions` stays absent, which both writers
        // treat as not scored.
        if (automaton.stateTable.rowCount() <= ScoredStateLimit)
            readability.collisions = findCollisions(automaton.stateTable, automaton.transitionTable,
                                                    choice->width, choice->height, metrics);
    } catch (const std::exception &e) {
        printError(QStringLiteral("Cannot place the states of \"%1\". %2")
                       .arg(input == QLatin1String("-") ? QStringLiteral("standard input") : input,
                            TextCodec::toText(e.what())));
        return 1;
    }

    // Comes after the layout because the notes are drawn from the finished tables as well as from
    // the lines.
    const std::vector<GrammarNote> notes = grammarNotes(
        *lines, LinearGrammar(*lines), automaton.stateTable, automaton.transitionTable);

    // A note on a line that is no rule names its exact fault, as the window's notes do.
    const Wording::LineText lineText = [&](int line) { return file->lineText(line); };
    // Created after the last early return, so that a failed run prints no tables. Its destructor
    // writes the final piece as the function returns.
    Output out;
    if (parser.isSet(QStringLiteral("json")))
        writeJson(automaton, notes, Wording::noteTexts(notes, lineText), readability, out);
    else
        writeReadableText(automaton, Wording::noteLines(notes, lineText), readability, out);
    return 0;
}

} // namespace rgfa::cli
