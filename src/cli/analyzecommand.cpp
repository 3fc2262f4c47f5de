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

#include <cstdio>
#include <exception>

namespace rgfa::cli {

namespace {

QString text(const std::string &bytes) {
    return TextCodec::toText(bytes);
}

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

const char *kindName(CollisionKind kind) {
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
    }
    return "";
}

// What the picture hides, when the diagram is small enough to be scored.
struct Readability {
    std::optional<std::vector<Collision>> collisions;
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
void writeJson(const Automaton &a, const std::vector<GrammarNote> &notes,
               const Readability &readability, Output &out) {
    const QByteArray head = compact(QJsonObject{
        {"N", text(a.fields.n)},
        {"S", text(a.fields.s)},
        {"T", text(a.fields.t)},
        {"notes", toJson(notes)},
        {"picture", QJsonObject{{"width", readability.width}, {"height", readability.height}}},
        {"readability", toJson(readability, a)}});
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

void writeReadableText(const Automaton &a, const std::vector<GrammarNote> &notes,
                       const Readability &readability, Output &out) {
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
    const auto lines = readGrammar(input);
    if (!lines)
        return 1;
    QString error;
    const std::optional<QFont> font = loadPictureFont(error);
    if (!font) {
        printError(error);
        return 1;
    }
    // Label boxes are as wide as the picture's font makes them.
    RasterCanvas metrics(*font, 1, 1);
    Automaton automaton;
    Readability readability;
    try {
        layOut(*lines, automaton, *choice, metrics);
        readability.width = choice->width;
        readability.height = choice->height;
        if (automaton.stateTable.rowCount() <= ScoredStateLimit)
            readability.collisions = findCollisions(automaton.stateTable, automaton.transitionTable,
                                                    choice->width, choice->height, metrics);
    } catch (const std::exception &e) {
        printError(QStringLiteral("Cannot place the states of \"%1\". %2")
                       .arg(input == QLatin1String("-") ? QStringLiteral("standard input") : input,
                            TextCodec::toText(e.what())));
        return 1;
    }

    const std::vector<GrammarNote> notes = grammarNotes(*lines);

    Output out;
    if (parser.isSet(QStringLiteral("json")))
        writeJson(automaton, notes, readability, out);
    else
        writeReadableText(automaton, notes, readability, out);
    return 0;
}

} // namespace rgfa::cli
