#include "cliutil.h"
#include "commands.h"
#include "drawing/diagram.h"
#include "textcodec.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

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

QJsonObject toJson(const Automaton &a) {
    const StateTable &states = a.stateTable;
    QJsonArray stateRows;
    for (int r = 0; r < states.rowCount(); ++r) {
        stateRows.append(QJsonObject{{"index", text(states.cell(ColIndex, r))},
                                     {"name", text(states.name(r))},
                                     {"x", text(states.x(r))},
                                     {"y", text(states.y(r))},
                                     {"kind", text(states.kind(r))}});
    }
    const TransitionTable &edges = a.transitionTable;
    QJsonArray edgeRows;
    for (int r = 0; r < edges.count(); ++r) {
        edgeRows.append(QJsonObject{{"from", text(edges.from(r))},
                                    {"to", text(edges.to(r))},
                                    {"labels", text(edges.labels(r))}});
    }
    return QJsonObject{{"N", text(a.fields.n)},
                       {"T", text(a.fields.t)},
                       {"S", text(a.fields.s)},
                       {"states", stateRows},
                       {"transitions", edgeRows}};
}

QString toReadableText(const Automaton &a) {
    QString out;
    out += QStringLiteral("N: %1\nT: %2\nS: %3\n\n")
               .arg(text(a.fields.n), text(a.fields.t), text(a.fields.s));
    const StateTable &states = a.stateTable;
    out += QStringLiteral("States (%1):\nIndex\tName\tX\tY\tKind\n").arg(states.rowCount());
    for (int r = 0; r < states.rowCount(); ++r) {
        out += QStringList{text(states.cell(ColIndex, r)), text(states.name(r)), text(states.x(r)),
                           text(states.y(r)), text(states.kind(r))}
                   .join('\t') +
               '\n';
    }
    const TransitionTable &edges = a.transitionTable;
    out += QStringLiteral("\nTransitions (%1):\nRow\tFrom\tTo\tLabels\n").arg(edges.count());
    for (int r = 0; r < edges.count(); ++r) {
        out += QStringLiteral("%1\t%2\t%3\t%4\n")
                   .arg(r)
                   .arg(text(edges.from(r)), text(edges.to(r)), text(edges.labels(r)));
    }
    return out;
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

    if (parser.isSet(QStringLiteral("json")))
        printOut(
            QString::fromUtf8(QJsonDocument(toJson(automaton)).toJson(QJsonDocument::Compact)) +
            '\n');
    else
        printOut(toReadableText(automaton));
    return 0;
}

} // namespace rgfa::cli
