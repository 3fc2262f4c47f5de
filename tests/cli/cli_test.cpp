// Runs the built rgfa-cli as a user would and reads back what it writes.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// Both streams stay raw bytes, so that pictures' logs and JSON can be compared byte for byte
// before any decoding.
struct Outcome {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs one command to its end and returns its exit code and streams. The checks inside are EXPECT,
// not ASSERT, because GoogleTest's fatal checks return without a value and cannot stand in a
// function that returns one.
Outcome rgfaCli(const QStringList &arguments, const QByteArray &input = {}) {
    QProcess process;
    process.start(QStringLiteral(RGFA_CLI), arguments);
    process.write(input);
    // Without this a run that reads its grammar from "-" would never see the end of it. With no
    // input given, the program finds its standard input at its end from the start.
    process.closeWriteChannel();
    // Fails after 60 seconds, or when the program could not be started; the arguments are printed
    // to tell which run it was.
    EXPECT_TRUE(process.waitForFinished(60'000)) << arguments.join(' ').toStdString();
    // A crash also leaves an exit code behind, so the way the process ended is checked apart from
    // it.
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

QString example(const char *name) {
    return QStringLiteral(RGFA_EXAMPLES) + QLatin1Char('/') + QLatin1String(name);
}

// "a\nb\n" splits into a, b and an empty piece, and only that last piece is dropped, giving 2
// lines. Blank lines in between still count, so a test for one line also catches a stray blank
// one. Empty text gives no lines.
QList<QByteArray> linesOf(const QByteArray &text) {
    QList<QByteArray> lines = text.split('\n');
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

// Reads the SVG to its end, which makes it a check for well-formed XML as well as a count. `root`
// receives the attributes of the outermost element, and `error` stays empty when the text parsed.
int countElements(const QByteArray &svg, QXmlStreamAttributes &root, QString &error) {
    QXmlStreamReader reader(svg);
    int count = 0;
    // The reader also reports its end after a syntax error, so broken XML ends the loop and shows
    // up in `error`, not as an endless read.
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

// Runs a program other than rgfa-cli in `dir`; nothing when it is not installed.
std::optional<Outcome> runTool(const QString &program, const QStringList &arguments,
                               const QString &dir) {
    // Looks along the PATH. An empty result becomes "no outcome", which callers can tell from a
    // tool that ran and failed: the first may skip a test, the second must fail it.
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        return std::nullopt;
    QProcess process;
    // pdflatex writes its PDF and log files into the working folder and finds \input files there,
    // so the run has to happen in the test's temporary folder.
    process.setWorkingDirectory(dir);
    process.start(path, arguments);
    // A tool that asks a question meets the end of its input instead of waiting for an answer.
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(120'000)) << program.toStdString();
    return Outcome{process.exitCode(), process.readAllStandardOutput(),
                   process.readAllStandardError()};
}

// Compiles a LaTeX file in its folder as a careful build would: no shell escape, and the first
// error ends the run instead of asking.
std::optional<Outcome> pdflatex(const QString &dir, const QString &file) {
    // The file is named without its folder, as runTool enters `dir` first; automaton.tex thus
    // leaves automaton.pdf beside it.
    return runTool(QStringLiteral("pdflatex"),
                   {QStringLiteral("-no-shell-escape"), QStringLiteral("-halt-on-error"),
                    QStringLiteral("-interaction=nonstopmode"), file},
                   dir);
}

// Counts the elements of Graphviz's SVG whose class is `kind` ("node", "edge").
int countGraphvizElements(const QByteArray &svg, const QString &kind, QString &error) {
    // Graphviz marks the group of each node and each edge by its class attribute, so counting
    // these groups counts nodes or edges whatever shapes they contain. As in countElements,
    // `error` must be checked too, since a broken file ends the loop early.
    QXmlStreamReader reader(svg);
    int count = 0;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement &&
            reader.attributes().value(QLatin1String("class")) == kind)
            ++count;
    }
    error = reader.errorString();
    return count;
}

// One example grammar with what drawing it must give. `states` is the number of visible nodes
// expected when Graphviz lays out the DOT file.
struct SampleCase {
    const char *file;
    const char *log; // what the drawing reports on standard error, if anything
    int states;
};

// GoogleTest finds this function by the argument's type and prints the file name in its messages,
// where it would otherwise dump the struct's bytes.
void PrintTo(const SampleCase &c, std::ostream *os) {
    *os << c.file;
}

// Shared by the single-picture tests and the batch test. The batch test relies on the order:
// missing-state, the one row with a log, stands last, so its line is expected last on standard
// error.
const SampleCase samples[] = {
    {"default.rg-fa", "", 5},
    {"ab-star.rg-fa", "", 3},
    {"ends-in-b.rg-fa", "", 3},
    {"left-linear.rg-fa", "", 4},
    {"missing-state.rg-fa", "[Error! Don't find 'Z']\n", 4},
};

// Ties the table to the examples folder in both directions: a new grammar without a row fails
// here, and so does a row whose file is gone.
TEST(RenderSamples, CoverEveryExampleGrammar) {
    QStringList listed;
    for (const SampleCase &sample : samples)
        listed.append(QString::fromLatin1(sample.file));
    // The folder is listed by name, so the rows are sorted too and may stand in any order as far
    // as this test goes.
    listed.sort();
    EXPECT_EQ(QDir(QStringLiteral(RGFA_EXAMPLES)).entryList({"*.rg-fa"}, QDir::Files, QDir::Name),
              listed);
}

class RenderSample : public ::testing::TestWithParam<SampleCase> {
protected:
    // GoogleTest builds a new fixture for each test and parameter, so fixed names such as
    // picture.png do not meet those of another run.
    QTemporaryDir dir;
};

TEST_P(RenderSample, WritesAReadablePngAndSvg) {
    const QString png = dir.filePath(QStringLiteral("picture.png"));
    const Outcome drawn = rgfaCli({"render", example(GetParam().file), "-o", png});
    EXPECT_EQ(drawn.exitCode, 0) << drawn.err.toStdString();
    EXPECT_EQ(drawn.err, GetParam().log);
    const QImage image(png);
    // Fatal, because a PNG that could not be read gives an empty image, and the pixel checks below
    // would then read outside it.
    ASSERT_EQ(image.size(), QSize(284, 284));
    EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 0)) << "the frame";
    EXPECT_EQ(image.pixel(283, 283), qRgb(0, 0, 0));
    // The first state is centred at (35, 35). This point is 7 to the left and 9 below; 49 + 81 =
    // 130 is less than 15 * 15 = 225, so it lies within the state's circle of radius 15.
    EXPECT_EQ(image.pixel(28, 44), qRgb(255, 255, 255)) << "inside the first state";

    const QString svg = dir.filePath(QStringLiteral("picture.svg"));
    const Outcome written = rgfaCli({"render", example(GetParam().file), "-o", svg});
    EXPECT_EQ(written.exitCode, 0) << written.err.toStdString();
    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamAttributes root;
    QString error;
    // The count is only a floor that tells a drawing from an empty SVG. The call also fills `root`
    // and `error`, which the next checks read.
    EXPECT_GT(countElements(file.readAll(), root, error), 5);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(root.value(QLatin1String("width")), QLatin1String("284"));
}

TEST_P(RenderSample, WritesDotThatGraphvizReads) {
    const QString dot = dir.filePath(QStringLiteral("automaton.dot"));
    const Outcome written = rgfaCli({"render", example(GetParam().file), "-o", dot});
    EXPECT_EQ(written.exitCode, 0) << written.err.toStdString();
    EXPECT_EQ(written.err, GetParam().log);
    const std::optional<Outcome> laid =
        runTool(QStringLiteral("dot"), {QStringLiteral("-Tsvg"), dot}, dir.path());
    // By now the render command itself has been checked, so a machine without Graphviz skips only
    // the reading of the file.
    if (!laid)
        GTEST_SKIP() << "Graphviz is not installed (Debian package graphviz): no dot to read "
                        "the DOT file with";
    ASSERT_EQ(laid->exitCode, 0) << laid->err.toStdString();
    // Graphviz can exit with 0 and still warn, so its standard error must be empty as well.
    EXPECT_TRUE(laid->err.isEmpty()) << laid->err.toStdString();
    QString error;
    EXPECT_EQ(countGraphvizElements(laid->out, QStringLiteral("node"), error), GetParam().states)
        << "every state; the start arrow's source is invisible";
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
}

TEST_P(RenderSample, WritesTikzThatPdflatexCompiles) {
    const QString tex = dir.filePath(QStringLiteral("automaton.tex"));
    const Outcome written = rgfaCli({"render", example(GetParam().file), "-o", tex});
    EXPECT_EQ(written.exitCode, 0) << written.err.toStdString();
    EXPECT_EQ(written.err, GetParam().log);
    const std::optional<Outcome> compiled = pdflatex(dir.path(), QStringLiteral("automaton.tex"));
    if (!compiled)
        GTEST_SKIP() << "pdflatex is not installed (Debian packages texlive-latex-base and "
                        "texlive-pictures): the TikZ file is not compiled";
    // pdflatex reports its errors on standard output, so that stream is the one printed here.
    EXPECT_EQ(compiled->exitCode, 0) << compiled->out.toStdString();
    // QFileInfo gives size 0 for a file that does not exist, so this one check covers a missing
    // PDF and an empty one.
    EXPECT_GT(QFileInfo(dir.filePath(QStringLiteral("automaton.pdf"))).size(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, RenderSample, ::testing::ValuesIn(samples), [](const auto &info) {
        // GoogleTest takes only letters, digits and underscores in these names. baseName stops at
        // the first dot and the hyphens are removed: ab-star.rg-fa becomes abstar. Two files that
        // differ only by a hyphen would clash.
        return QFileInfo(QString::fromLatin1(info.param.file)).baseName().remove('-').toStdString();
    });

// One run covers the upper-case extension, the grammar from standard input and uneven sizes.
// Height 5 is the smallest size accepted; the usage cases below show 4 refused.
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

// Labels hold whatever bytes follow a nonterminal in the grammar: TeX's and DOT's special
// characters, control characters and letters of the Windows-1251 code page among them.
TEST(Render, EveryByteOfALabelCompilesAndParses) {
    QTemporaryDir dir;
    // The second rule is left open after its arrow, and the loops below append one alternative
    // each to it.
    QByteArray grammar = "A->aB\r\nB->";
    // Each character becomes the letter after an A, followed by the bar that ends the alternative:
    // "A#|A$|" and so on. The bar itself gives "A||", an A alone and an empty alternative.
    for (const char c : QByteArray("#$%&_{}\\~^|<>\"'`[]()=,;:!?*+-@"))
        grammar += QByteArray("A") + c + '|';
    // Samples the byte range in steps of 7: 1, 8, 15 and on to 253. The three bytes left out would
    // end the line or split an alternative instead of standing in a label.
    for (int byte = 1; byte < 256; byte += 7)
        if (byte != '\r' && byte != '\n' && byte != '|')
            grammar += QByteArray("A") + char(byte) + '|';
    // Adds byte 255, which the steps miss, and closes the rule without a bar, so that no empty
    // alternative ends it.
    grammar += "A\xFF\r\n";

    const QString tex = dir.filePath(QStringLiteral("labels.tex"));
    const QString dot = dir.filePath(QStringLiteral("labels.dot"));
    ASSERT_EQ(rgfaCli({"render", "-", "-o", tex}, grammar).exitCode, 0);
    ASSERT_EQ(rgfaCli({"render", "-", "-o", dot}, grammar).exitCode, 0);

    if (const std::optional<Outcome> laid =
            runTool(QStringLiteral("dot"), {QStringLiteral("-Tsvg"), dot}, dir.path())) {
        EXPECT_EQ(laid->exitCode, 0) << laid->err.toStdString();
        QString error;
        // The many alternatives of B all lead to A and share one arrow. The three edges are that
        // one, the one from A to B, and the start arrow with its invisible source.
        EXPECT_EQ(countGraphvizElements(laid->out, QStringLiteral("edge"), error), 3);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        // These two bytes are that letter in UTF-8, so the label was converted from the code page
        // and not copied byte for byte.
        EXPECT_TRUE(laid->out.contains("\xD1\x8F")) << "byte 0xFF is the Cyrillic letter ya";
    }
    // Comes last because GTEST_SKIP leaves the test; the Graphviz half has then already been
    // checked.
    if (const std::optional<Outcome> compiled = pdflatex(dir.path(), QStringLiteral("labels.tex")))
        EXPECT_EQ(compiled->exitCode, 0) << compiled->out.toStdString();
    else
        GTEST_SKIP() << "pdflatex is not installed: the TikZ file is not compiled";
}

TEST(Render, TikzFragmentCompilesInsideADocument) {
    QTemporaryDir dir;
    const Outcome written = rgfaCli({"render", example("default.rg-fa"), "--tikz-fragment", "-o",
                                     dir.filePath(QStringLiteral("picture.tex"))});
    ASSERT_EQ(written.exitCode, 0) << written.err.toStdString();
    QFile picture(dir.filePath(QStringLiteral("picture.tex")));
    ASSERT_TRUE(picture.open(QIODevice::ReadOnly));
    const QByteArray fragment = picture.readAll();
    EXPECT_FALSE(fragment.contains("\\documentclass"));
    // Trimmed first, so that a line end after the closing tag does not matter.
    EXPECT_TRUE(fragment.trimmed().endsWith("\\end{tikzpicture}"));

    QFile paper(dir.filePath(QStringLiteral("paper.tex")));
    ASSERT_TRUE(paper.open(QIODevice::WriteOnly));
    // The fragment has no preamble of its own, so the document around it must load tikz and these
    // two libraries. \input finds picture.tex because pdflatex runs in the same folder.
    paper.write("\\documentclass{article}\n\\usepackage{tikz}\n"
                "\\usetikzlibrary{automata,arrows.meta}\n\\begin{document}\n"
                "An automaton:\n\n\\input{picture}\n\\end{document}\n");
    // Flushes the buffered text to disk; pdflatex would otherwise read an incomplete file while
    // `paper` is still open.
    paper.close();
    const std::optional<Outcome> compiled = pdflatex(dir.path(), QStringLiteral("paper.tex"));
    if (!compiled)
        GTEST_SKIP() << "pdflatex is not installed: the TikZ fragment is not compiled";
    EXPECT_EQ(compiled->exitCode, 0) << compiled->out.toStdString();
}

// The arguments hold the placeholders DIR and GRAMMAR, because the temporary folder does not exist
// yet when the table of cases is built.
struct UsageCase {
    const char *name;
    QStringList arguments;
};

void PrintTo(const UsageCase &c, std::ostream *os) {
    *os << c.name;
}

class RenderUsage : public ::testing::TestWithParam<UsageCase> {};

TEST_P(RenderUsage, IsAUsageError) {
    QTemporaryDir dir;
    QStringList arguments = GetParam().arguments;
    // Replaces the word inside longer arguments too, so "DIR/a.png" becomes a full path. Case
    // counts, which leaves the option --out-dir alone.
    arguments.replaceInStrings(QStringLiteral("DIR"), dir.path());
    arguments.replaceInStrings(QStringLiteral("GRAMMAR"), example("default.rg-fa"));
    const Outcome run = rgfaCli(arguments);
    // 2 is the code for a wrong command line, as against 1 for a file that cannot be read or
    // written.
    EXPECT_EQ(run.exitCode, 2) << run.err.toStdString();
    EXPECT_FALSE(run.err.isEmpty());
    // The folder must stay quite empty, so a refused --out-dir run may not even have made its
    // folder "o".
    EXPECT_TRUE(QDir(dir.path()).isEmpty()) << "nothing is written";
}

// Sizes run from 5 to 2000 and scales from 1 to 4, so 4, 2001, 0 and 5 are the nearest refused
// values; "1e2" is refused although it could be read as 100. Without --format the batch draws PNG,
// which is why a fragment is refused there. Two grammars of one name would share an output file,
// and standard input has no name to give one.
INSTANTIATE_TEST_SUITE_P(
    Arguments, RenderUsage,
    ::testing::Values(
        UsageCase{"NoOutput", {"render", "GRAMMAR"}},
        UsageCase{"NoGrammar", {"render", "-o", "DIR/a.png"}},
        UsageCase{"TwoGrammars", {"render", "GRAMMAR", "GRAMMAR", "-o", "DIR/a.png"}},
        UsageCase{"UnknownExtension", {"render", "GRAMMAR", "-o", "DIR/a.jpg"}},
        UsageCase{"NoExtension", {"render", "GRAMMAR", "-o", "DIR/picture"}},
        UsageCase{"FragmentOfABitmap", {"render", "GRAMMAR", "-o", "DIR/a.png", "--tikz-fragment"}},
        UsageCase{"WidthBelowFive", {"render", "GRAMMAR", "-o", "DIR/a.png", "--width", "4"}},
        UsageCase{"HeightAbove2000", {"render", "GRAMMAR", "-o", "DIR/a.png", "--height", "2001"}},
        UsageCase{"WidthNotANumber", {"render", "GRAMMAR", "-o", "DIR/a.png", "--width", "1e2"}},
        UsageCase{"UnknownOption", {"render", "GRAMMAR", "-o", "DIR/a.png", "--depth", "3"}},
        UsageCase{"AnalyzeWidthAbove2000", {"analyze", "GRAMMAR", "--width", "2001"}},
        UsageCase{"OutDirAndOutput",
                  {"render", "GRAMMAR", "--out-dir", "DIR/o", "-o", "DIR/a.png"}},
        UsageCase{"OutDirUnknownFormat",
                  {"render", "GRAMMAR", "--out-dir", "DIR/o", "--format", "jpg"}},
        UsageCase{"FormatWithoutOutDir",
                  {"render", "GRAMMAR", "-o", "DIR/a.png", "--format", "png"}},
        UsageCase{"OutDirFragmentOfPng",
                  {"render", "GRAMMAR", "--out-dir", "DIR/o", "--tikz-fragment"}},
        UsageCase{"OutDirStandardInput", {"render", "-", "--out-dir", "DIR/o"}},
        UsageCase{"OutDirOneNameTwice", {"render", "GRAMMAR", "GRAMMAR", "--out-dir", "DIR/o"}},
        UsageCase{"ScaleFive", {"render", "GRAMMAR", "-o", "DIR/a.png", "--scale", "5"}},
        UsageCase{"ScaleZero", {"render", "GRAMMAR", "-o", "DIR/a.png", "--scale", "0"}},
        UsageCase{"ScaleOfTikz", {"render", "GRAMMAR", "-o", "DIR/a.tex", "--scale", "2"}},
        UsageCase{"ScaleOfJflap", {"render", "GRAMMAR", "-o", "DIR/a.jff", "--scale", "3"}},
        UsageCase{"OutDirScaleOfDot",
                  {"render", "GRAMMAR", "--out-dir", "DIR/o", "--format", "dot", "--scale", "2"}}),
    [](const auto &info) { return info.param.name; });

// `extension` has no dot and serves both to build the file names and to choose between the SVG
// check and the pixel check.
struct ScaleCase {
    const char *extension;
    int scale;
};

class RenderScale : public ::testing::TestWithParam<ScaleCase> {};

// The same geometry drawn N times as large: a picture of N times the size that is not the 1x
// picture's pixels enlarged (its texts and slanted lines are drawn at the finer grid), and in
// which no ink lands where the 1x picture is white two pixels round (text set at the finer
// size may reach a pixel further).
TEST_P(RenderScale, DrawsThePictureThatManyTimesAsLarge) {
    const auto [extension, scale] = GetParam();
    QTemporaryDir dir;
    const QString one = dir.filePath(QStringLiteral("one.") + QLatin1String(extension));
    const QString scaled = dir.filePath(QStringLiteral("scaled.") + QLatin1String(extension));
    // The reference picture is drawn without --scale by the same program, so the test needs no
    // stored image.
    ASSERT_EQ(rgfaCli({"render", example("default.rg-fa"), "-o", one}).exitCode, 0);
    const Outcome run = rgfaCli(
        {"render", example("default.rg-fa"), "-o", scaled, "--scale", QString::number(scale)});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QFile file(scaled);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    if (QLatin1String(extension) == QLatin1String("svg")) {
        QXmlStreamAttributes root;
        QString error;
        EXPECT_GT(countElements(bytes, root, error), 5) << error.toStdString();
        EXPECT_EQ(root.value("width").toInt(), 284 * scale);
        EXPECT_EQ(root.value("height").toInt(), 284 * scale);
        // Only the outer size grows. The view box keeps the 1x coordinates, so the shapes in the
        // file are stretched by the viewer and stay sharp.
        EXPECT_EQ(root.value("viewBox").toString(), QStringLiteral("0 0 284 284"));
        // An SVG holds shapes and not pixels, so the comparisons below do not apply to it.
        return;
    }
    // Both pictures are brought to one pixel format, so that the comparison is about colours and
    // not about how PNG or BMP stores them.
    const QImage small = QImage(one).convertToFormat(QImage::Format_RGB32);
    const QImage large = QImage::fromData(bytes).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(large.size(), QSize(284 * scale, 284 * scale));
    // The fast transformation repeats each pixel without blending. An equal picture would mean the
    // 1x drawing had merely been blown up.
    EXPECT_NE(large, small.scaled(large.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
    // True when the 5 by 5 square round a point of the 1x picture is pure white. The two pixels on
    // each side are the room left for text that reaches a little further at the larger size.
    const auto white = [&](int x, int y) {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                // Keeps the square inside the picture: at x = 0 the columns read are 0, 0, 0, 1
                // and 2.
                const int px = std::clamp(x + dx, 0, 283);
                const int py = std::clamp(y + dy, 0, 283);
                if (small.pixel(px, py) != qRgb(255, 255, 255))
                    return false;
            }
        return true;
    };
    int checked = 0;
    for (int y = 0; y < 284; ++y)
        for (int x = 0; x < 284; ++x)
            if (white(x, y)) {
                ++checked;
                // One counter walks the whole block that a 1x pixel covers. At scale 3, d = 5
                // gives column 5 % 3 = 2 and row 5 / 3 = 1, the pixel (3x + 2, 3y + 1). Grey above
                // 160 lets a faint smoothed edge pass but not a drawn line.
                for (int d = 0; d < scale * scale; ++d)
                    ASSERT_GT(qGray(large.pixel(x * scale + d % scale, y * scale + d / scale)), 160)
                        << x << "," << y;
            }
    // Guards against a test that passes because it compared nothing: at least 56801 of the 80656
    // points must have been white enough to check.
    EXPECT_GT(checked, 284 * 200);
}

INSTANTIATE_TEST_SUITE_P(Formats, RenderScale,
                         ::testing::Values(ScaleCase{"png", 2}, ScaleCase{"bmp", 3},
                                           ScaleCase{"png", 4}, ScaleCase{"svg", 2},
                                           ScaleCase{"svg", 4}),
                         [](const auto &info) {
                             // The extension alone is not unique, so the scale is added: png2,
                             // bmp3, png4.
                             return std::string(info.param.extension) +
                                    std::to_string(info.param.scale);
                         });

// Compares whole files, so passing --scale 1 may not change even a header or an attribute against
// leaving the option out.
TEST(Render, ScaleOneIsThePictureItself) {
    QTemporaryDir dir;
    for (const char *extension : {"png", "bmp", "svg"}) {
        const QString plain = dir.filePath(QStringLiteral("a.") + QLatin1String(extension));
        const QString one = dir.filePath(QStringLiteral("b.") + QLatin1String(extension));
        ASSERT_EQ(rgfaCli({"render", example("default.rg-fa"), "-o", plain}).exitCode, 0);
        ASSERT_EQ(rgfaCli({"render", example("default.rg-fa"), "-o", one, "--scale", "1"}).exitCode,
                  0);
        QFile a(plain), b(one);
        ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        EXPECT_EQ(a.readAll(), b.readAll()) << extension;
    }
}

TEST(Render, UnwritableOutputIsOneLineNamingTheFile) {
    QTemporaryDir dir;
    // The folder "missing" is not there. With -o the command does not create it, unlike the folder
    // given to --out-dir in the batch test.
    const QString out = dir.filePath(QStringLiteral("missing/picture.png"));
    const Outcome run = rgfaCli({"render", example("default.rg-fa"), "-o", out});
    EXPECT_EQ(run.exitCode, 1);
    const QList<QByteArray> lines = linesOf(run.err);
    // Fatal, since lines[0] is read next.
    ASSERT_EQ(lines.size(), 1) << run.err.toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral("Cannot create file \"%1\". ").arg(out).toUtf8()))
        << run.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(out));
}

// The arguments are in order and only the file is absent, so the code is 1 and not the 2 of a
// usage error. No picture may be left behind.
TEST(Render, UnreadableGrammarIsOneLine) {
    QTemporaryDir dir;
    const Outcome run = rgfaCli({"render", dir.filePath(QStringLiteral("none.rg-fa")), "-o",
                                 dir.filePath(QStringLiteral("a.png"))});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(linesOf(run.err).size(), 1) << run.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("a.png"))));
}

// One process draws many grammars on several threads: each picture must be the one a run of
// its own gives, a failed grammar must not stop the others, and the folder is made when missing.
TEST(RenderBatch, DrawsEachGrammarAsAloneAndGoesOnPastAFailure) {
    QTemporaryDir dir;
    const QString outDir = dir.filePath(QStringLiteral("new/pictures"));
    // Seven entries stand here before the first grammar; the test in the loop below counts on that
    // number.
    QStringList arguments{"render", "--out-dir", outDir, "--width", "300", "--height", "200"};
    const QString missing = dir.filePath(QStringLiteral("none.rg-fa"));
    for (const SampleCase &sample : samples) {
        arguments.append(example(sample.file));
        // After two samples the list has 7 + 2 = 9 entries, so the missing file becomes the third
        // grammar, with three good ones still to come. Adding or removing an option above moves
        // that place.
        if (arguments.size() == 9)
            arguments.append(missing);
    }
    const Outcome run = rgfaCli(arguments);
    // One failed grammar sets the exit code for the whole run, although the five others are drawn.
    EXPECT_EQ(run.exitCode, 1);
    const QList<QByteArray> lines = linesOf(run.err);
    // One line for the missing file and one for the grammar with the undefined state. They are
    // expected in the order of the arguments, whichever thread finishes first.
    ASSERT_EQ(lines.size(), 2) << run.err.toStdString();
    EXPECT_TRUE(lines[0].contains(missing.toUtf8())) << run.err.toStdString();
    // In a batch the drawing's log line carries the grammar's path in front; a single run prints
    // the bare message, as the samples table has it.
    EXPECT_EQ(lines[1], example("missing-state.rg-fa").toUtf8() + ": [Error! Don't find 'Z']");
    EXPECT_FALSE(run.err.contains('\r')) << "no progress line when standard error is no terminal";

    for (const SampleCase &sample : samples) {
        const QString name = QFileInfo(QString::fromLatin1(sample.file)).completeBaseName();
        const QString alone = dir.filePath(name + QStringLiteral("-alone.png"));
        ASSERT_EQ(rgfaCli({"render", example(sample.file), "-o", alone, "--width", "300",
                           "--height", "200"})
                      .exitCode,
                  0);
        // The output's name is the grammar's name with its last extension replaced: ab-star.rg-fa
        // gives ab-star.png.
        QFile batchFile(QDir(outDir).filePath(name + QStringLiteral(".png")));
        QFile aloneFile(alone);
        ASSERT_TRUE(batchFile.open(QIODevice::ReadOnly)) << name.toStdString();
        ASSERT_TRUE(aloneFile.open(QIODevice::ReadOnly));
        EXPECT_EQ(batchFile.readAll(), aloneFile.readAll()) << name.toStdString();
    }
    // As many files as good grammars, so the missing one left nothing, not even an empty picture.
    EXPECT_EQ(QDir(outDir).entryList(QDir::Files).size(), std::size(samples));
}

TEST(RenderBatch, FormatNamesTheExtension) {
    QTemporaryDir dir;
    const Outcome run = rgfaCli({"render", example("default.rg-fa"), example("ab-star.rg-fa"),
                                 "--out-dir", dir.path(), "--format", "tex", "--tikz-fragment"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The folder is listed by name, so ab-star comes first although it was given second.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"ab-star.tex", "default.tex"}));
    QFile fragment(dir.filePath(QStringLiteral("default.tex")));
    ASSERT_TRUE(fragment.open(QIODevice::ReadOnly));
    const QByteArray text = fragment.readAll();
    EXPECT_TRUE(text.contains("\\begin{tikzpicture}"));
    EXPECT_FALSE(text.contains("\\documentclass"));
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
    // Columns stand 80 apart from 35 on. At width 300 three fit, so the fourth state starts a
    // second row at y = 115.
    const std::vector<std::pair<QString, QString>> grid = {
        {"35", "35"}, {"115", "35"}, {"195", "35"}, {"35", "115"}, {"115", "115"}};
    EXPECT_EQ(positions, grid);
    // QJsonObject gives its keys sorted, so the list is alphabetical. It is also complete: a new
    // key in the output fails here until it is added.
    EXPECT_EQ(json.keys(), (QStringList{"N", "S", "T", "notes", "picture", "readability", "states",
                                        "transitions"}));
    EXPECT_EQ(states[0].toObject().keys(), (QStringList{"index", "kind", "name", "x", "y"}));
}

// At width 99 a second column at x = 115 would lie outside the picture, so the three states go
// down one column at y = 35, 115 and 195.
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

// Text that is not JSON gives an empty object, so callers fail on the values they compare and do
// not crash.
QJsonObject analyzeJson(const QStringList &arguments) {
    const Outcome run = rgfaCli(QStringList{"analyze", "--json"} + arguments);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    return QJsonDocument::fromJson(run.out).object();
}

TEST(Analyze, JsonGivesTheReadabilityOfThePicture) {
    const QJsonObject grid = analyzeJson({example("default.rg-fa")});
    const QJsonObject readability = grid[QLatin1String("readability")].toObject();
    QStringList kinds;
    // Joins kind and sentence into one string, so that a single list comparison checks both and
    // their order.
    for (const QJsonValue &c : readability[QLatin1String("collisions")].toArray())
        kinds << c[QLatin1String("kind")].toString() + ' ' + c[QLatin1String("text")].toString();
    // Measured in the picture's font: the bow E->B stays clear of A there.
    EXPECT_EQ(kinds, (QStringList{"edge-through-state ребро A→C проходит через состояние B",
                                  "label-on-state подпись b закрыта состоянием B",
                                  "label-on-state подпись t закрыта состоянием A",
                                  "label-on-label подпись a,b,a закрывает подпись #,a"}));
    // The plain grid has four collisions and scores 4; the arranged picture of the same grammar
    // must score 0 further down.
    EXPECT_EQ(readability[QLatin1String("score")].toInt(), 4);
}

// The streamed JSON is byte for byte what Qt writes for the same values: keys sorted, strings
// escaped as Qt escapes them, grammar bytes through the editor's code page.
class AnalyzeJsonTest : public testing::TestWithParam<const char *> {};

TEST_P(AnalyzeJsonTest, IsWhatOneQtDocumentWouldWrite) {
    QByteArray grammar(GetParam());
    // The first parameter is only a marker for the grammar built here, which is easier to make in
    // a loop than to write out as a literal.
    if (grammar.isEmpty()) {
        // Every byte but the line ends and "-", ">": a line that is no rule names its edge's
        // source by all its bytes before "-".
        QByteArray all;
        for (int b = 1; b < 256; ++b) {
            if (b != '\n' && b != '\r' && b != '-' && b != '>')
                all += static_cast<char>(b);
        }
        // The first rule adds a quote and a backslash, which JSON must escape. The second takes
        // all the collected bytes as its left side and so brings them into the output as a name.
        grammar = "A->a\"B|\\b\r\n" + all + "->a|b\r\n";
    }
    const Outcome run = rgfaCli({"analyze", "--json", "-"}, grammar);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(run.out, &error);
    // Fatal, because output that does not parse gives an empty document and the comparison below
    // would only hide the parser's message.
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    // Parsing and writing again gives Qt's own form of the same values, so a key out of order or
    // another style of escape differs in bytes. The line end is the command's own addition.
    EXPECT_EQ(run.out, document.toJson(QJsonDocument::Compact) + '\n');
}

// The other grammars bring many edges, an empty alternative, a line of spaces, a line without a
// rule, and a label with control and high bytes.
INSTANTIATE_TEST_SUITE_P(Grammars, AnalyzeJsonTest,
                         testing::Values("",
                                         "A->#|a|aB|bC\r\nB->aE|bE|aC|aE\r\nC->bC|bE\r\nE->tB\r\n",
                                         "S->aS|Sb|\r\n  \r\nno rule\r\nT->Z\r\n",
                                         "A->a\"\\\t\x1f\xe9\xd0\r\n"));

// render --arrange draws the positions analyze --arrange gives, and --fit sizes the picture
// to what analyze --fit reports.
TEST(Arrange, RenderAndAnalyzeAgreeAndFitSizesThePicture) {
    // The size and the positions read here are the reference for the two files rendered below with
    // the same options.
    const QJsonObject arranged = analyzeJson({"--arrange", "--fit", example("default.rg-fa")});
    EXPECT_EQ(arranged[QLatin1String("readability")][QLatin1String("score")].toInt(), 0);
    const QJsonObject picture = arranged[QLatin1String("picture")].toObject();
    const int width = picture[QLatin1String("width")].toInt();
    const int height = picture[QLatin1String("height")].toInt();
    EXPECT_GT(width, 5);
    EXPECT_LT(height, 284); // five states need less height than the default picture

    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("a.png"));
    const QString dot = dir.filePath(QStringLiteral("a.dot"));
    for (const QString &out : {png, dot})
        ASSERT_EQ(
            rgfaCli({"render", example("default.rg-fa"), "--arrange", "--fit", "-o", out}).exitCode,
            0);
    EXPECT_EQ(QImage(png).size(), QSize(width, height));
    // The DOT file pins each state where the picture has it, y counted upwards.
    QFile file(dot);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    for (const QJsonValue &state : arranged[QLatin1String("states")].toArray()) {
        const int x = state[QLatin1String("x")].toString().toInt();
        const int y = state[QLatin1String("y")].toString().toInt();
        // Graphviz reads the closing "!" as a fixed position. DOT counts y from the bottom and the
        // picture from the top, hence height - y.
        EXPECT_TRUE(text.contains(QStringLiteral("pos=\"%1,%2!\"").arg(x).arg(height - y).toUtf8()))
            << x << ',' << y;
        // The margins hold on every side.
        EXPECT_GE(x - 15, 20);
        // A state reaches 15 from its centre and must keep 20 free, so no centre lies closer than
        // 35 to a border. The grid's first state at (35, 35) meets this exactly.
        EXPECT_GE(y - 15, 20);
        EXPECT_LE(x + 15, width - 20);
        EXPECT_LE(y + 15, height - 20);
    }

    // Fit alone keeps the grid and trims the picture to it: # at x 195, the bow A->S below
    // the row of states.
    const QJsonObject fitted = analyzeJson({"--fit", example("ab-star.rg-fa")});
    // The width is the last centre plus radius and margin: 195 + 15 + 20 = 230. The row of states
    // alone would need 35 + 15 + 20 = 70 in height; the bow below it takes the rest of the 89.
    EXPECT_EQ(fitted[QLatin1String("picture")].toObject(),
              (QJsonObject{{"width", 230}, {"height", 89}}));
    EXPECT_EQ(fitted[QLatin1String("states")].toArray()[2][QLatin1String("x")].toString(), "195");
}

// A grammar of three states (A, B and the final state) in a folder of its own.
class KeptLayoutFolder {
public:
    // Each test builds its own folder, so a layout written by one case cannot lie beside the
    // grammar of the next.
    KeptLayoutFolder() { writeBytes(grammar(), "A->aB|b\r\nB->bA|a\r\n"); }
    QString grammar() const { return m_dir.filePath(QStringLiteral("g.rg-fa")); }
    QString path(const char *name) const { return m_dir.filePath(QLatin1String(name)); }
    // A function of its own because ASSERT needs one that returns nothing and cannot be used in a
    // constructor. A failure here leaves only this function; the calling test goes on.
    static void writeBytes(const QString &path, const QByteArray &bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

private:
    QTemporaryDir m_dir;
};

// After the header come the picture's size, the number of states, and a line with name, x and y
// for each. A, B and # are just the states of the folder's grammar.
const QByteArray FittingLayout =
    "RG-FA layout 1\nsize 300 200\nstates 3\nA 50 150\nB 250 60\n# 150 100\n";
// Well formed, but without B: two states against the grammar's three, so it does not fit.
const QByteArray StaleLayout = "RG-FA layout 1\nsize 300 200\nstates 2\nA 50 150\n# 150 100\n";

// One arrangement of layout files and options with what both commands must make of it. `placed`
// and `picture` are read only when the exit code is 0, because the test returns before them
// otherwise.
struct KeptLayoutCase {
    const char *name;
    QByteArray beside;   // the layout beside the grammar, none when empty
    QByteArray named;    // the layout in a file of its own, given to --layout, when not empty
    QStringList options; // more options; "NAMED" stands for that file
    int exitCode;
    bool placed;           // the states stand as the layout has them, else on the grid
    QJsonObject picture;   // the picture's size
    const char *errorText; // what standard error holds, nothing when empty
};

class KeptLayoutTest : public testing::TestWithParam<KeptLayoutCase> {};

// Sets up the files, runs analyze and then render with the same options, and checks that both
// report the same thing and place the states alike.
TEST_P(KeptLayoutTest, AnalyzeAndRenderPlaceTheStatesAsKept) {
    const KeptLayoutCase &c = GetParam();
    KeptLayoutFolder folder;
    // The file beside the grammar is found by its name: the grammar's full name with .layout
    // added, g.rg-fa.layout.
    if (!c.beside.isEmpty())
        KeptLayoutFolder::writeBytes(folder.grammar() + QStringLiteral(".layout"), c.beside);
    // The path is made in any case but the file only when the row has bytes for it; the case of a
    // missing named layout depends on that.
    const QString named = folder.path("elsewhere.layout");
    if (!c.named.isEmpty())
        KeptLayoutFolder::writeBytes(named, c.named);
    QStringList options = c.options;
    options.replaceInStrings(QStringLiteral("NAMED"), named);

    const Outcome analyzed =
        rgfaCli(QStringList{"analyze", "--json"} + options + QStringList{folder.grammar()});
    EXPECT_EQ(analyzed.exitCode, c.exitCode) << analyzed.err.toStdString();
    // An empty expected text means silence and not "anything goes", so the two cases need separate
    // checks.
    if (*c.errorText == 0)
        EXPECT_TRUE(analyzed.err.isEmpty()) << analyzed.err.toStdString();
    else
        EXPECT_TRUE(analyzed.err.contains(c.errorText)) << analyzed.err.toStdString();

    const QString png = folder.path("g.png");
    const QString dot = folder.path("g.dot");
    for (const QString &out : {png, dot}) {
        const Outcome rendered =
            rgfaCli(QStringList{"render", folder.grammar(), "-o", out} + options);
        EXPECT_EQ(rendered.exitCode, c.exitCode) << rendered.err.toStdString();
        // Both commands must word the trouble alike, to the byte.
        EXPECT_EQ(analyzed.err, rendered.err);
        // A layout named by --layout that cannot be used writes nothing.
        EXPECT_EQ(QFileInfo::exists(out), c.exitCode == 0);
    }
    // A refused layout gives neither JSON nor picture to compare.
    if (c.exitCode != 0)
        return;

    const QJsonObject json = QJsonDocument::fromJson(analyzed.out).object();
    EXPECT_EQ(json[QLatin1String("picture")].toObject(), c.picture);
    const QJsonArray states = json[QLatin1String("states")].toArray();
    // Without a usable layout the three states stand on the default grid, side by side in one row.
    const std::vector<std::pair<int, int>> expected =
        c.placed ? std::vector<std::pair<int, int>>{{50, 150}, {250, 60}, {150, 100}}
                 : std::vector<std::pair<int, int>>{{35, 35}, {115, 35}, {195, 35}};
    std::vector<std::pair<int, int>> positions;
    for (const QJsonValue &state : states)
        positions.emplace_back(state[QLatin1String("x")].toString().toInt(),
                               state[QLatin1String("y")].toString().toInt());
    EXPECT_EQ(positions, expected);

    const int width = c.picture[QLatin1String("width")].toInt();
    const int height = c.picture[QLatin1String("height")].toInt();
    EXPECT_EQ(QImage(png).size(), QSize(width, height));
    QFile file(dot);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // With the kept size, A at (50, 150) in a picture 200 high must be pinned at "50,50!".
    for (const auto &[x, y] : expected)
        EXPECT_TRUE(text.contains(QStringLiteral("pos=\"%1,%2!\"").arg(x).arg(height - y).toUtf8()))
            << x << ',' << y;
}

// The size written in both layouts above; the default below applies whenever the layout is not
// used.
const QJsonObject KeptSize{{"width", 300}, {"height", 200}};
const QJsonObject DefaultSize{{"width", 284}, {"height", 284}};

// A layout beside the grammar that does not fit is reported but the run succeeds on the grid,
// while one named by --layout stops the run with 1. A named layout replaces the one beside, so
// that stale file causes no message. Given sizes override the layout's size but not its positions:
// A stays at y = 150 and is pinned at 250 - 150 = 100.
INSTANTIATE_TEST_SUITE_P(Cases, KeptLayoutTest,
                         testing::Values(
                             KeptLayoutCase{
                                 "LayoutBesideFits", FittingLayout, {}, {}, 0, true, KeptSize, ""},
                             KeptLayoutCase{"NoLayout", {}, {}, {}, 0, false, DefaultSize, ""},
                             KeptLayoutCase{"StaleLayoutBesideIsLeftOutWithASentence",
                                            StaleLayout,
                                            {},
                                            {},
                                            0,
                                            false,
                                            DefaultSize,
                                            "g.rg-fa.layout"},
                             KeptLayoutCase{"BrokenLayoutBesideIsLeftOutWithASentence",
                                            "RG-FA layout 1\nsize x\n",
                                            {},
                                            {},
                                            0,
                                            false,
                                            DefaultSize,
                                            "g.rg-fa.layout"},
                             KeptLayoutCase{"LayoutNoneKeepsTheGrid",
                                            FittingLayout,
                                            {},
                                            {"--layout", "none"},
                                            0,
                                            false,
                                            DefaultSize,
                                            ""},
                             KeptLayoutCase{"NamedLayoutFits",
                                            StaleLayout,
                                            FittingLayout,
                                            {"--layout", "NAMED"},
                                            0,
                                            true,
                                            KeptSize,
                                            ""},
                             KeptLayoutCase{"NamedStaleLayoutIsAnError",
                                            {},
                                            StaleLayout,
                                            {"--layout", "NAMED"},
                                            1,
                                            false,
                                            {},
                                            "elsewhere.layout"},
                             KeptLayoutCase{"NamedMissingLayoutIsAnError",
                                            {},
                                            {},
                                            {"--layout", "NAMED"},
                                            1,
                                            false,
                                            {},
                                            "elsewhere.layout"},
                             KeptLayoutCase{"WidthAndHeightGivenWin",
                                            FittingLayout,
                                            {},
                                            {"--width", "400", "--height", "250"},
                                            0,
                                            true,
                                            QJsonObject{{"width", 400}, {"height", 250}},
                                            ""}),
                         [](const testing::TestParamInfo<KeptLayoutCase> &info) {
                             return std::string(info.param.name);
                         });

} // namespace

// Written out instead of linking GoogleTest's own main, so that a QCoreApplication exists before
// the first test starts a process and lives until the last one ends.
int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // Non-zero when a test failed, which is how the build's test runner learns of it.
    return RUN_ALL_TESTS();
}
