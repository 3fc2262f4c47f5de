#include "cliutil.h"
#include "commands.h"
#include "drawing/diagram.h"
#include "textcodec.h"

#include "wording.h"
#include "words/grammarnote.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <exception>

namespace rgfa::cli {

namespace {

QString text(const std::string &bytes) {
    return TextCodec::toText(bytes);
}

// The layout needs no pixels: states are placed by the picture's width alone.
class NullCanvas final : public Canvas {
public:
    void setPenColor(Color) override {}
    void setBrushColor(Color) override {}
    void setFontColor(Color) override {}
    void rectangle(int, int, int, int) override {}
    void ellipse(int, int, int, int) override {}
    void roundRect(int, int, int, int) override {}
    void polygon(std::span<const Point>) override {}
    void moveTo(int, int) override {}
    void lineTo(int, int) override {}
    void textOut(int, int, std::string_view) override {}
    int textWidth(std::string_view) override { return 0; }
    int textHeight(std::string_view) override { return 0; }
};

// Writes the tables to standard output a piece at a time: a grammar of a million rules would
// otherwise be held twice more in memory, as one text and as a JSON document.
class Output {
public:
    Output() = default;
    Output(const Output &) = delete;
    Output &operator=(const Output &) = delete;
    ~Output() { flush(); }

    void add(const QString &text) { add(text.toUtf8()); }
    void add(const QByteArray &utf8) {
        m_buffer += utf8;
        if (m_buffer.size() >= 1 << 16)
            flush();
    }
    void flush() {
        std::fwrite(m_buffer.constData(), 1, static_cast<std::size_t>(m_buffer.size()), stdout);
        m_buffer.clear();
    }

private:
    QByteArray m_buffer;
};

QByteArray compact(const QJsonObject &object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// A name for each kind of note that scripts can rely on, whatever the language of the text.
QString kindName(NoteKind kind) {
    switch (kind) {
    case NoteKind::Form:
        return QStringLiteral("form");
    case NoteKind::NotARule:
        return QStringLiteral("not-a-rule");
    case NoteKind::SpacesOnly:
        return QStringLiteral("spaces-only");
    case NoteKind::BlankRightSide:
        return QStringLiteral("blank-right-side");
    case NoteKind::BlankAlternative:
        return QStringLiteral("blank-alternative");
    case NoteKind::Misfit:
        return QStringLiteral("misfit");
    case NoteKind::NotDrawn:
        return QStringLiteral("not-drawn");
    case NoteKind::UndefinedNonterminal:
        return QStringLiteral("undefined-nonterminal");
    case NoteKind::DrawingStops:
        return QStringLiteral("drawing-stops");
    case NoteKind::Unreachable:
        return QStringLiteral("unreachable");
    case NoteKind::Unproductive:
        return QStringLiteral("unproductive");
    }
    return {};
}

QJsonArray toJson(const std::vector<GrammarNote> &notes) {
    QJsonArray rows;
    for (const GrammarNote &note : notes) {
        rows.append(QJsonObject{
            {"line", note.line}, {"kind", kindName(note.kind)}, {"text", Wording::note(note)}});
    }
    return rows;
}

// The keys in the order QJsonDocument writes them, so the output is what one document of the
// whole object would give.
void writeJson(const Automaton &a, const std::vector<GrammarNote> &notes, Output &out) {
    const QByteArray head = compact(QJsonObject{{"N", text(a.fields.n)},
                                                {"S", text(a.fields.s)},
                                                {"T", text(a.fields.t)},
                                                {"notes", toJson(notes)}});
    out.add(head.chopped(1) + ",\"states\":[");
    const StateTable &states = a.stateTable;
    for (int r = 0; r < states.rowCount(); ++r) {
        out.add((r > 0 ? "," : "") + compact(QJsonObject{{"index", text(states.cell(ColIndex, r))},
                                                         {"kind", text(states.kind(r))},
                                                         {"name", text(states.name(r))},
                                                         {"x", text(states.x(r))},
                                                         {"y", text(states.y(r))}}));
    }
    out.add(QByteArray("],\"transitions\":["));
    const TransitionTable &edges = a.transitionTable;
    for (int r = 0; r < edges.count(); ++r) {
        out.add((r > 0 ? "," : "") + compact(QJsonObject{{"from", text(edges.from(r))},
                                                         {"labels", text(edges.labels(r))},
                                                         {"to", text(edges.to(r))}}));
    }
    out.add(QByteArray("]}\n"));
}

void writeReadableText(const Automaton &a, const std::vector<GrammarNote> &notes, Output &out) {
    out.add(QStringLiteral("N: %1\nT: %2\nS: %3\n\n")
                .arg(text(a.fields.n), text(a.fields.t), text(a.fields.s)));
    const StateTable &states = a.stateTable;
    out.add(QStringLiteral("States (%1):\nIndex\tName\tX\tY\tKind\n").arg(states.rowCount()));
    for (int r = 0; r < states.rowCount(); ++r) {
        out.add(QStringList{text(states.cell(ColIndex, r)), text(states.name(r)), text(states.x(r)),
                            text(states.y(r)), text(states.kind(r))}
                    .join('\t') +
                '\n');
    }
    const TransitionTable &edges = a.transitionTable;
    out.add(QStringLiteral("\nTransitions (%1):\nRow\tFrom\tTo\tLabels\n").arg(edges.count()));
    for (int r = 0; r < edges.count(); ++r) {
        out.add(QStringLiteral("%1\t%2\t%3\t%4\n")
                    .arg(r)
                    .arg(text(edges.from(r)), text(edges.to(r)), text(edges.labels(r))));
    }
    out.add(QStringLiteral("\nNotes:\n"));
    for (const GrammarNote &note : notes)
        out.add(Wording::numberedNote(note) + '\n');
}

} // namespace

int runAnalyze(const QStringList &arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Reads a grammar file (\"-\" for standard input), builds the state and "
                       "transition tables and prints them with the N, T and S fields."));
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("the grammar file"));
    parser.addOption({QStringLiteral("json"), QStringLiteral("Print one JSON object.")});
    parser.addOption({QStringLiteral("width"),
                      QStringLiteral("Place the states on the grid of a picture W pixels wide, "
                                     "5 to 2000 (default 284)."),
                      QStringLiteral("W")});
    if (const auto exit = parseArguments(parser, arguments, 1))
        return *exit;
    const auto width = intOption(parser, QStringLiteral("width"), 284, 5, 2000);
    if (!width)
        return UsageError;

    const QString input = parser.positionalArguments().constFirst();
    const auto lines = readGrammar(input);
    if (!lines)
        return 1;
    Automaton automaton;
    analyse(*lines, automaton);
    NullCanvas canvas;
    try {
        drawDiagram({canvas, *width, 284}, automaton.stateTable, automaton.transitionTable,
                    automaton.log);
    } catch (const std::exception &e) {
        printError(QStringLiteral("Cannot place the states of \"%1\". %2")
                       .arg(input == QLatin1String("-") ? QStringLiteral("standard input") : input,
                            TextCodec::toText(e.what())));
        return 1;
    }

    const std::vector<GrammarNote> notes = grammarNotes(*lines);

    Output out;
    if (parser.isSet(QStringLiteral("json")))
        writeJson(automaton, notes, out);
    else
        writeReadableText(automaton, notes, out);
    return 0;
}

} // namespace rgfa::cli
