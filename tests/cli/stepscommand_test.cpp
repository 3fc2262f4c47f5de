/*
 * Checks the recorded steps of the subset construction, the minimisation and the state elimination
 * in two ways. For a set of grammars it reads the steps as JSON, rebuilds the result from them and
 * compares that with what the same command prints without --steps. It also builds records by hand
 * and passes them straight to the JSON and table functions, with names full of characters that
 * those formats must escape. Between the two come the wording of the tables and the refusals with
 * their exit codes.
 */
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include "clirun.h"
#include "conversions/steps.h"

#include <map>

// rgfa-cli dfa --steps, dfa --minimal --steps and regex --steps, run as a separate process; the
// JSON read back with Qt's parser.

namespace {

using Run = rgfa::test::CliRun;

// On bad text this warns with the first 200 characters and returns an empty object, so the
// caller's next comparison fails and the log shows why.
QJsonObject parsed(const QString &text) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        qWarning("not one JSON object: %s in %s", qPrintable(error.errorString()),
                 qPrintable(text.left(200)));
    return doc.object();
}

// A value that is not a string becomes an empty one, so a wrong type shows up as a difference in
// the comparison.
QStringList strings(const QJsonArray &array) {
    QStringList list;
    for (const QJsonValue &v : array)
        list << v.toString();
    return list;
}

// The keys of a JSON object in the order the text gives them.
QStringList keysInOrder(const QString &text) {
    // QJsonObject sorts its keys, so the order has to be read from the text itself. Only keys of
    // the outer object are kept, those at depth 1: in {"start":"{S}","steps":[{"from":…}]} the
    // list is start, steps, since "from" lies at depth 3.
    QStringList keys;
    int depth = 0;
    bool inString = false;
    QString key;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (inString) {
            // Skips the character after a backslash, so an escaped quote doesn't end the string.
            if (c == u'\\')
                ++i;
            else if (c == u'"') {
                inString = false;
                // A string is a key only if a colon follows directly; a value is followed by a
                // comma or a bracket. The text must therefore have no space before its colons.
                if (depth == 1 && i + 1 < text.size() && text[i + 1] == u':')
                    keys << key;
            } else
                key += c;
            // Braces and brackets inside a string, such as those of the state name "{S}", must not
            // change the depth.
            continue;
        }
        if (c == u'"') {
            inString = true;
            key.clear();
        } else if (c == u'{' || c == u'[')
            ++depth;
        else if (c == u'}' || c == u']')
            --depth;
    }
    return keys;
}

// Generates b*a*: A stands for any number of b, and S adds any number of a after it. The expected
// table rows below are worked out from this grammar.
const QByteArray LeftLinear = "S->Sa|A\nA->Ab|#\n";

} // namespace

class StepsCommandTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QString grammarFile(const QString &name, const QByteArray &text) {
        return rgfa::test::writeTestFile(m_dir.filePath(name), text);
    }

    static Run run(const QStringList &arguments, const QString &language = QStringLiteral("en")) {
        return rgfa::test::runCli(arguments, language);
    }

    // The grammars the JSON is checked on: the examples and a few of every kind of step.
    QStringList grammars() {
        // Beyond the examples, four grammars cover special cases: a left-linear one; one with a
        // rule of two letters and the chain B->C; one whose language is empty; and one for words
        // over a and b with a in the last place but one, whose three states become four sets.
        QStringList files;
        const QDir examples(QStringLiteral(RGFA_SOURCE_DIR "/examples/files"));
        for (const QString &name : examples.entryList({QStringLiteral("*.rg-fa")}, QDir::Files))
            files << examples.filePath(name);
        files << grammarFile(QStringLiteral("left.txt"), LeftLinear);
        files << grammarFile(QStringLiteral("chains.txt"), "S->abS|aB|a\nB->b|C\nC->cC|#\n");
        files << grammarFile(QStringLiteral("empty.txt"), "S->aA\nA->aA\n");
        files << grammarFile(QStringLiteral("blowup.txt"), "S->aS|bS|aA\nA->aB|bB\nB->#\n");
        return files;
    }

private slots:
    // The steps rebuild exactly what dfa --json prints: its states in order, start, accepting
    // states and moves; with --complete the trap state "∅" and its moves too.
    void subsetStepsRebuildTheDfa() {
        for (const QString &file : grammars()) {
            for (const QStringList &extra : {QStringList{}, QStringList{"--complete"}}) {
                const Run dfa = run(QStringList{"dfa", file, "--json"} + extra);
                const Run steps = run(QStringList{"dfa", file, "--steps", "--json"} + extra);
                // Some of the files may be refused. Then both commands must fail with the same
                // code, and there is nothing to rebuild.
                QCOMPARE(steps.exitCode, dfa.exitCode);
                if (dfa.exitCode != 0)
                    continue;
                QCOMPARE(keysInOrder(steps.out), (QStringList{"start", "steps", "accepting"}));
                const QJsonObject want = parsed(dfa.out);
                const QJsonObject got = parsed(steps.out);
                // The start state is in no step as a new one, so it is put in first; every later
                // state is appended when a step calls it new. This gives the order in which the
                // states were found, and the list comparison below checks that order as well.
                QStringList states{got["start"].toString()};
                QJsonArray transitions;
                for (const QJsonValue &v : got["steps"].toArray()) {
                    const QJsonObject step = v.toObject();
                    const bool trap = step["to"].toString() == QStringLiteral("∅");
                    const bool complete = extra.contains(QStringLiteral("--complete"));
                    // Without --complete the empty set is no state, never new.
                    QCOMPARE(step["new"].toBool(),
                             (complete || !trap) && !states.contains(step["to"].toString()));
                    if (step["new"].toBool())
                        states << step["to"].toString();
                    // Without --complete a step into "∅" is recorded in the steps but is no move
                    // of the automaton, so it is left out here. With the option, "∅" is a state
                    // like the others and its moves are compared too.
                    if (!trap || extra.contains(QStringLiteral("--complete")))
                        transitions.append(QJsonObject{{"from", step["from"]},
                                                       {"symbol", step["symbol"]},
                                                       {"to", step["to"]}});
                }
                QCOMPARE(states, strings(want["states"].toArray()));
                QCOMPARE(got["start"], want["start"]);
                QCOMPARE(got["accepting"], want["accepting"]);
                QCOMPARE(transitions, want["transitions"].toArray());
            }
        }
    }

    // The last round, less the dead class, gives the states of dfa --minimal, each standing for
    // the sets of its class; the elimination's last edge is what regex prints.
    void lastRoundAndLastEdgeRebuildTheResults() {
        for (const QString &file : grammars()) {
            const Run minimal = run({"dfa", file, "--minimal"});
            const Run rounds = run({"dfa", file, "--minimal", "--steps", "--json"});
            QCOMPARE(rounds.exitCode, minimal.exitCode);
            if (minimal.exitCode != 0)
                continue;
            QCOMPARE(keysInOrder(rounds.out), (QStringList{"rounds", "splits"}));
            const QJsonArray all = parsed(rounds.out)["rounds"].toArray();
            // The last round repeats the one before it: that is how the construction knows that no
            // class splits any more. So even a partition that is final from the start takes two
            // rounds.
            QVERIFY(all.size() >= 2);
            QCOMPARE(all.last(), all[all.size() - 2]);
            // The minimal table's last column lists each state's sets.
            QStringList members;
            // The first line is the header, which mid(1) drops. A section index of -1 takes the
            // last column whatever the number of letters in the alphabet.
            for (const QString &line : minimal.out.split(u'\n', Qt::SkipEmptyParts).mid(1))
                members << line.section(u'\t', -1);
            QStringList classes;
            for (const QJsonValue &cls : all.last().toArray()) {
                QStringList names = strings(cls.toArray());
                // A class made of "∅" alone becomes an empty string here, so it matches no state
                // of the minimal table and remains as the one extra class allowed below.
                names.removeAll(QStringLiteral("∅"));
                classes << names.join(u',');
            }
            for (const QString &m : members)
                QVERIFY2(classes.contains(m), qPrintable(m));
            // Every state of the minimal automaton was found among the classes, so the difference
            // counts the classes that were dropped. It may be one, the dead class, or none.
            QVERIFY(classes.size() - members.size() <= 1);

            const Run regex = run({"regex", file});
            const Run elimination = run({"regex", file, "--steps", "--json"});
            QCOMPARE(elimination.exitCode, regex.exitCode);
            if (regex.exitCode != 0)
                continue;
            QCOMPARE(keysInOrder(elimination.out),
                     (QStringList{"initial", "final", "steps", "expression"}));
            const QJsonObject e = parsed(elimination.out);
            QCOMPARE(e["expression"].toString() + u'\n', regex.out);
            const QJsonArray steps = e["steps"].toArray();
            // The first step shows the automaton before any state is taken out, so its "removed"
            // is null. Each later step has the edges left after one removal.
            QVERIFY(steps.first().toObject()["removed"].isNull());
            const QJsonArray last = steps.last().toObject()["edges"].toArray();
            // At the end all states between are gone: one edge leads from the initial to the final
            // state, and its label is the expression that regex prints.
            QCOMPARE(last.size(), 1);
            QCOMPARE(last[0].toObject()["from"], e["initial"]);
            QCOMPARE(last[0].toObject()["to"], e["final"]);
            QCOMPARE(last[0].toObject()["expression"], e["expression"]);
        }
    }

    void tablesInEachFormatAndLanguage_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("holds");
        // The grammar is left-linear, so the start is "#" together with A and S, which empty moves
        // reach: {A,S,#}. From there a gives {S} in step 1 and b gives {A,S} in step 2. From {S},
        // a stays in step 3, and b leads nowhere, which is step 4 with "∅".
        QTest::newRow("text, Russian")
            << QStringList{"dfa", "--steps"} << "ru"
            << QStringList{"Построение подмножеств", "1    {A,S,#}    a       {S}      да"};
        QTest::newRow("text, English")
            << QStringList{"dfa", "--steps"} << "en"
            << QStringList{"Subset construction", "Step  Set", "4     {S}      b       ∅"};
        // All three sets accept, so they share a class at first. In round 1 the letter b splits
        // them: it takes {A,S,#} and {A,S} to {A,S} but {S} to "∅". The # is escaped in Markdown.
        QTest::newRow("rounds in Markdown")
            << QStringList{"dfa", "--minimal", "--steps", "--format", "md"} << "en"
            << QStringList{"| k | Classes | Split |", "| --- | --- | --- |",
                           "| 1 | {{A,S,\\#}, {A,S}} {{S}} {∅} | {{A,S,\\#}, {S}, {A,S}} by b |",
                           "The dead class {∅} is dropped."};
        QTest::newRow("elimination in LaTeX")
            << QStringList{"regex", "--steps", "--format", "tex"} << "ru"
            << QStringList{"\\begin{tabular}{lllll}", "Шаг & Исключено & Из & В & Выражение \\\\",
                           "2 & q0 & i & f & b$^{*}$a$^{*}$ \\\\", "\\end{tabular}"};
    }
    void tablesInEachFormatAndLanguage() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, language);
        QFETCH(QStringList, holds);
        // The grammar's path goes in right after the command's name, since the rows hold only the
        // command and its options.
        arguments.insert(1, grammarFile(QStringLiteral("left.txt"), LeftLinear));
        const Run r = run(arguments, language);
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.err, QString());
        for (const QString &line : holds)
            QVERIFY2(r.out.contains(line), qPrintable(r.out));
    }

    void refusals_data() {
        QTest::addColumn<QByteArray>("grammar");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("error");
        QTest::newRow("mixed grammar") << QByteArray("S->aA|Ab\n") << QStringList{"dfa", "--steps"}
                                       << 1 << "right-linear (wB) and left-linear (Bw)";
        QTest::newRow("mixed grammar, rounds")
            << QByteArray("S->aA|Ab\n") << QStringList{"dfa", "--minimal", "--steps"} << 1
            << "right-linear (wB) and left-linear (Bw)";
        // The words have a in the tenth place from the end: S->aA reads it and nine more letters
        // lead from A to J. A deterministic automaton must remember the last ten letters, so it
        // needs 2^10 = 1024 states, just over the limit of 1000.
        QTest::newRow("past the DFA's limit")
            << QByteArray("S->aS|bS|aA\nA->aB|bB\nB->aC|bC\nC->aD|bD\nD->aE|bE\nE->aF|bF\n"
                          "F->aG|bG\nG->aH|bH\nH->aI|bI\nI->aJ|bJ\nJ->#\n")
            << QStringList{"dfa", "--steps", "--json"} << 1 << "more than 1000 states";
        // The chain of 990 letters stays below the limit on states, but each round can split off
        // only one more state from the end of the chain. Some 990 rounds with about 990 names each
        // make nearly a million names, and their text exceeds 4000000 characters.
        QTest::newRow("rounds past the steps' length")
            << QByteArray("S->" + QByteArray(990, 'a') + "\n")
            << QStringList{"dfa", "--minimal", "--steps"} << 1
            << "steps of the construction are longer than 4000000 characters";
        // From here on the fault lies in the options and the exit code is 2; in the rows above it
        // lies in the grammar or its size and the code is 1.
        QTest::newRow("format without steps")
            << LeftLinear << QStringList{"dfa", "--format", "md"} << 2 << "give --steps too";
        QTest::newRow("unknown format")
            << LeftLinear << QStringList{"regex", "--steps", "--format", "html"} << 2
            << "text, tex or md";
        QTest::newRow("format and json")
            << LeftLinear << QStringList{"dfa", "--steps", "--json", "--format", "tex"} << 2
            << "do not go together";
        // Dfa accepts --json without --steps, as the first test uses it; regex has only steps to
        // give as JSON and refuses.
        QTest::newRow("regex json without steps")
            << LeftLinear << QStringList{"regex", "--json"} << 2 << "give --steps too";
    }
    void refusals() {
        QFETCH(QByteArray, grammar);
        QFETCH(QStringList, options);
        QFETCH(int, exitCode);
        QFETCH(QString, error);
        options.insert(1, grammarFile(QStringLiteral("refused.txt"), grammar));
        const Run r = run(options);
        QCOMPARE(r.exitCode, exitCode);
        // A refusal leaves standard output empty, even for JSON, so a program reading it gets no
        // half-written object. The message is one line.
        QCOMPARE(r.out, QString());
        QVERIFY2(r.err.contains(error), qPrintable(r.err));
        QCOMPARE(r.err.count(u'\n'), 1);
    }

    // Names that would break JSON, a table or a TeX file come out whole, each format escaping
    // them its own way.
    void hostileNamesStayWhole() {
        // A quote with brackets, a backslash, a newline, a tab, control characters, letters beyond
        // ASCII, an HTML end tag and the line separator U+2028. The records below refer to these
        // names by index.
        const std::vector<std::string> hostile{"\"}],",        "a\\b", "line\nbreak", "tab\there",
                                               "\x01\x1f\x7f", "∅ε→",  "</script>",   "\u2028"};
        rgfa::MinimisationRecord rounds;
        rounds.alphabet = "a";
        rounds.names = hostile;
        std::vector<int> all(hostile.size());
        for (std::size_t k = 0; k < all.size(); ++k)
            all[k] = static_cast<int>(k);
        // Two rounds of one class with all eight names, so each name passes through the JSON
        // writer and must come back unchanged from Qt's parser.
        rounds.rounds = {{all}, {all}};
        rounds.splits = {{1, all, 0}};
        const QJsonObject json = parsed(QString::fromStdString(rgfa::minimisationJson(rounds)));
        QStringList want;
        for (const std::string &name : hostile)
            want << QString::fromStdString(name);
        QCOMPARE(strings(json["rounds"].toArray()[0].toArray()[0].toArray()), want);
        QCOMPARE(strings(json["splits"].toArray()[0].toObject()["class"].toArray()), want);

        rgfa::EliminationRecord elimination;
        elimination.names = hostile;
        elimination.initial = 0;
        elimination.final = 1;
        // A step's first value is the index of the state removed, with -1 for the opening step,
        // which removes none. The second step removes name 2, the one with a newline. The overall
        // expression is the label of the last step's edge, here a lone newline.
        elimination.steps = {{-1, {{0, 1, "\"(a|b)*\\"}}}, {2, {{0, 1, "\n"}}}};
        const QJsonObject e = parsed(QString::fromStdString(rgfa::eliminationJson(elimination)));
        QCOMPARE(e["initial"].toString(), want[0]);
        QCOMPARE(e["steps"].toArray()[1].toObject()["removed"].toString(), want[2]);
        QCOMPARE(e["expression"].toString(), QStringLiteral("\n"));

        rgfa::Dfa dfa;
        dfa.alphabet = "a";
        dfa.names = {hostile[0], hostile[3]};
        dfa.accepting = {0, 1};
        // One entry for each state and letter: state 0 goes to state 1 on a, and state 1 has no
        // move, written as -1. A target of -1 in the steps comes out as "∅".
        dfa.moves = {1, -1};
        rgfa::SubsetRecord subset;
        subset.steps = {{0, 0, 1, true}, {1, 0, -1, false}};
        const QJsonObject s = parsed(QString::fromStdString(rgfa::subsetJson(dfa, subset)));
        QCOMPARE(s["start"].toString(), want[0]);
        QCOMPARE(s["steps"].toArray()[1].toObject()["to"].toString(), QStringLiteral("∅"));
        QCOMPARE(strings(s["accepting"].toArray()), QStringList{want[3]});

        // A table keeps one row a line, whatever the names hold.
        rgfa::StepTable table;
        table.header = {"a", "b"};
        table.addRow({hostile[2], hostile[3]});
        table.addRow({hostile[0], hostile[1]});
        const std::string text = rgfa::formatTable(table, rgfa::TableFormat::Text);
        // Three newlines are the header and two rows. The name with a line break would add a
        // fourth if it were written as it is.
        QCOMPARE(std::count(text.begin(), text.end(), '\n'), 3);
        const std::string md = rgfa::formatTable(table, rgfa::TableFormat::Markdown);
        // Markdown has one line more, the row of dashes under the header.
        QCOMPARE(std::count(md.begin(), md.end(), '\n'), 4);
        // The Markdown table puts a backslash before ] and doubles the one in a\b. LaTeX needs
        // other escapes: \} for the brace and \textbackslash{} for the backslash, where the empty
        // braces keep the command's name apart from the b after it.
        QVERIFY(md.find("\"}\\],") != std::string::npos);
        QVERIFY(md.find("a\\\\b") != std::string::npos);
        const std::string tex = rgfa::formatTable(table, rgfa::TableFormat::Latex);
        QVERIFY(tex.find("\"\\}],") != std::string::npos);
        QVERIFY(tex.find("a\\textbackslash{}b") != std::string::npos);
    }
};

QTEST_GUILESS_MAIN(StepsCommandTest)
#include "stepscommand_test.moc"
