// Runs the built rgfa-cli as a user would and reads back what it writes.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Outcome {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

Outcome rgfaCli(const QStringList &arguments, const QByteArray &input = {}) {
    QProcess process;
    process.start(QStringLiteral(RGFA_CLI), arguments);
    process.write(input);
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(60'000)) << arguments.join(' ').toStdString();
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

QString example(const char *name) {
    return QStringLiteral(RGFA_EXAMPLES) + QLatin1Char('/') + QLatin1String(name);
}

QList<QByteArray> linesOf(const QByteArray &text) {
    QList<QByteArray> lines = text.split('\n');
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

int countElements(const QByteArray &svg, QXmlStreamAttributes &root, QString &error) {
    QXmlStreamReader reader(svg);
    int count = 0;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement) {
            if (count == 0)
                root = reader.attributes();
            ++count;
        }
    }
    error = reader.errorString();
    return count;
}

struct SampleCase {
    const char *file;
    const char *log; // what the drawing reports on standard error, if anything
};

const SampleCase samples[] = {
    {"default.rg-fa", ""},
    {"ab-star.rg-fa", ""},
    {"ends-in-b.rg-fa", ""},
    {"left-linear.rg-fa", ""},
    {"missing-state.rg-fa", "[Error! Don't find 'Z']\n"},
};

class RenderSample : public ::testing::TestWithParam<SampleCase> {
protected:
    QTemporaryDir dir;
};

TEST_P(RenderSample, WritesAReadablePngAndSvg) {
    const QString png = dir.filePath(QStringLiteral("picture.png"));
    const Outcome drawn = rgfaCli({"render", example(GetParam().file), "-o", png});
    EXPECT_EQ(drawn.exitCode, 0) << drawn.err.toStdString();
    EXPECT_EQ(drawn.err, GetParam().log);
    const QImage image(png);
    ASSERT_EQ(image.size(), QSize(284, 284));
    EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 0)) << "the frame";
    EXPECT_EQ(image.pixel(283, 283), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(28, 44), qRgb(255, 255, 255)) << "inside the first state";

    const QString svg = dir.filePath(QStringLiteral("picture.svg"));
    const Outcome written = rgfaCli({"render", example(GetParam().file), "-o", svg});
    EXPECT_EQ(written.exitCode, 0) << written.err.toStdString();
    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamAttributes root;
    QString error;
    EXPECT_GT(countElements(file.readAll(), root, error), 5);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(root.value(QLatin1String("width")), QLatin1String("284"));
}

INSTANTIATE_TEST_SUITE_P(
    Examples, RenderSample, ::testing::ValuesIn(samples), [](const auto &info) {
        return QFileInfo(QString::fromLatin1(info.param.file)).baseName().remove('-').toStdString();
    });

TEST(Render, SizeOptionsAndBmpAndStandardInput) {
    QTemporaryDir dir;
    const QString bmp = dir.filePath(QStringLiteral("Picture.BMP"));
    QFile grammar(example("default.rg-fa"));
    ASSERT_TRUE(grammar.open(QIODevice::ReadOnly));
    const Outcome run =
        rgfaCli({"render", "-", "-o", bmp, "--width", "300", "--height", "5"}, grammar.readAll());
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QImage image(bmp, "BMP");
    EXPECT_EQ(image.size(), QSize(300, 5));
}

struct UsageCase {
    const char *name;
    QStringList arguments;
};

class RenderUsage : public ::testing::TestWithParam<UsageCase> {};

TEST_P(RenderUsage, IsAUsageError) {
    QTemporaryDir dir;
    QStringList arguments = GetParam().arguments;
    arguments.replaceInStrings(QStringLiteral("DIR"), dir.path());
    arguments.replaceInStrings(QStringLiteral("GRAMMAR"), example("default.rg-fa"));
    const Outcome run = rgfaCli(arguments);
    EXPECT_EQ(run.exitCode, 2) << run.err.toStdString();
    EXPECT_FALSE(run.err.isEmpty());
    EXPECT_TRUE(QDir(dir.path()).isEmpty()) << "nothing is written";
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, RenderUsage,
    ::testing::Values(
        UsageCase{"NoOutput", {"render", "GRAMMAR"}},
        UsageCase{"NoGrammar", {"render", "-o", "DIR/a.png"}},
        UsageCase{"TwoGrammars", {"render", "GRAMMAR", "GRAMMAR", "-o", "DIR/a.png"}},
        UsageCase{"UnknownExtension", {"render", "GRAMMAR", "-o", "DIR/a.jpg"}},
        UsageCase{"NoExtension", {"render", "GRAMMAR", "-o", "DIR/picture"}},
        UsageCase{"WidthBelowFive", {"render", "GRAMMAR", "-o", "DIR/a.png", "--width", "4"}},
        UsageCase{"HeightAbove2000", {"render", "GRAMMAR", "-o", "DIR/a.png", "--height", "2001"}},
        UsageCase{"WidthNotANumber", {"render", "GRAMMAR", "-o", "DIR/a.png", "--width", "1e2"}},
        UsageCase{"UnknownOption", {"render", "GRAMMAR", "-o", "DIR/a.png", "--depth", "3"}},
        UsageCase{"AnalyzeWidthAbove2000", {"analyze", "GRAMMAR", "--width", "2001"}}),
    [](const auto &info) { return info.param.name; });

TEST(Render, UnwritableOutputIsOneLineNamingTheFile) {
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("missing/picture.png"));
    const Outcome run = rgfaCli({"render", example("default.rg-fa"), "-o", out});
    EXPECT_EQ(run.exitCode, 1);
    const QList<QByteArray> lines = linesOf(run.err);
    ASSERT_EQ(lines.size(), 1) << run.err.toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral("Cannot create file \"%1\". ").arg(out).toUtf8()))
        << run.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(out));
}

TEST(Render, UnreadableGrammarIsOneLine) {
    QTemporaryDir dir;
    const Outcome run = rgfaCli({"render", dir.filePath(QStringLiteral("none.rg-fa")), "-o",
                                 dir.filePath(QStringLiteral("a.png"))});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(linesOf(run.err).size(), 1) << run.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("a.png"))));
}

TEST(Analyze, WidthSetsTheGridOfThePositions) {
    const Outcome run = rgfaCli({"analyze", "--json", "--width", "300", example("default.rg-fa")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonObject json = QJsonDocument::fromJson(run.out).object();
    const QJsonArray states = json[QLatin1String("states")].toArray();
    std::vector<std::pair<QString, QString>> positions;
    for (const QJsonValue &state : states)
        positions.emplace_back(state[QLatin1String("x")].toString(),
                               state[QLatin1String("y")].toString());
    const std::vector<std::pair<QString, QString>> grid = {
        {"35", "35"}, {"115", "35"}, {"195", "35"}, {"35", "115"}, {"115", "115"}};
    EXPECT_EQ(positions, grid);
    EXPECT_EQ(json.keys(), (QStringList{"N", "S", "T", "states", "transitions"}));
    EXPECT_EQ(states[0].toObject().keys(), (QStringList{"index", "kind", "name", "x", "y"}));
}

TEST(Analyze, NarrowPictureStandsTheStatesInOneColumn) {
    const Outcome run = rgfaCli({"analyze", "--json", "--width", "99", example("ab-star.rg-fa")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonArray states =
        QJsonDocument::fromJson(run.out).object()[QLatin1String("states")].toArray();
    ASSERT_EQ(states.size(), 3);
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(states[r][QLatin1String("x")].toString(), "35");
        EXPECT_EQ(states[r][QLatin1String("y")].toString(), QString::number(35 + 80 * r));
    }
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
