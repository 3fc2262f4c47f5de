#include "jflapfile.h"

#include "generator/generator.h"
#include "layoutfile.h"
#include "wholefile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <algorithm>
#include <climits>
#include <initializer_list>
#include <utility>

namespace rgfa {

namespace {

using Kind = JflapProblem::Kind;

int lineOf(const QXmlStreamReader &reader) {
    return static_cast<int>(reader.lineNumber());
}

JflapProblem problemAt(Kind kind, int line, std::string subject = {}, std::size_t limit = 0) {
    JflapProblem problem;
    problem.kind = kind;
    problem.line = line;
    problem.subject = std::move(subject);
    problem.limit = limit;
    return problem;
}

// Reads the elements of one JFLAP file. Elements this program does not use (notes, labels,
// blocks of other JFLAP types) are passed over whole.
class JflapReader {
public:
    explicit JflapReader(QIODevice &device) : m_reader(&device) {}

    JflapRead read() {
        while (next()) {
            if (m_reader.isStartElement()) {
                if (m_reader.name() != QLatin1String("structure"))
                    return problem(Kind::NotJflap, m_reader.name().toString());
                m_document.line = lineOf(m_reader);
                readStructure();
                break;
            }
        }
        if (m_problem)
            return {std::nullopt, m_problem, {}};
        // Whatever follows the root element must still be well-formed XML.
        while (next()) {
        }
        if (m_problem)
            return {std::nullopt, m_problem, {}};
        if (m_document.line == 0)
            return problem(Kind::NotJflap, QString());
        if (m_type == QLatin1String("fa")) {
            m_document.type = JflapDocument::Type::Automaton;
        } else if (m_type == QLatin1String("grammar")) {
            m_document.type = JflapDocument::Type::Grammar;
        } else {
            m_problem = problemAt(Kind::UnknownType, m_typeLine ? m_typeLine : m_document.line,
                                  m_type.toStdString());
            return {std::nullopt, m_problem, {}};
        }
        return {std::move(m_document), {}, {}};
    }

private:
    // The next token; false at the end, at a fault (m_problem set) or past the byte limit.
    bool next() {
        if (m_problem)
            return false;
        m_reader.readNext();
        if (m_reader.characterOffset() > JflapByteLimit) {
            m_problem = problemAt(Kind::TooLarge, lineOf(m_reader), {},
                                  static_cast<std::size_t>(JflapByteLimit));
            return false;
        }
        if (m_reader.tokenType() == QXmlStreamReader::DTD) {
            m_problem = problemAt(Kind::DocumentType, lineOf(m_reader));
            return false;
        }
        if (m_reader.hasError()) {
            m_problem =
                problemAt(Kind::NotXml, lineOf(m_reader), m_reader.errorString().toStdString());
            return false;
        }
        return !m_reader.atEnd();
    }

    JflapRead problem(Kind kind, const QString &subject) {
        m_problem = problemAt(kind, lineOf(m_reader), subject.toStdString());
        return {std::nullopt, m_problem, {}};
    }

    // The text of the element just started, up to its end; nested elements are passed over.
    QString text() {
        QString out;
        while (next()) {
            if (m_reader.isCharacters())
                out += m_reader.text();
            else if (m_reader.isEndElement())
                break;
            else if (m_reader.isStartElement())
                skip();
        }
        return out.trimmed();
    }

    // Passes over the element just started.
    void skip() {
        int depth = 1;
        while (depth > 0 && next()) {
            if (m_reader.isStartElement())
                ++depth;
            else if (m_reader.isEndElement())
                --depth;
        }
    }

    // Reads the children of the element just started, calling `child` at each start.
    template <typename Child> void children(Child child) {
        while (next()) {
            if (m_reader.isEndElement())
                return;
            if (m_reader.isStartElement())
                child(m_reader.name().toString());
        }
    }

    void readStructure() {
        children([this](const QString &name) {
            if (name == QLatin1String("type")) {
                m_typeLine = lineOf(m_reader);
                m_type = text();
            } else if (name == QLatin1String("automaton")) {
                readAutomaton();
            } else {
                readItem(name);
            }
        });
    }

    void readAutomaton() {
        children([this](const QString &name) { readItem(name); });
    }

    void readItem(const QString &name) {
        if (name == QLatin1String("state"))
            readState();
        else if (name == QLatin1String("transition"))
            readTransition();
        else if (name == QLatin1String("production"))
            readProduction();
        else
            skip();
    }

    void readState() {
        JflapDocument::State state;
        state.line = lineOf(m_reader);
        state.id = m_reader.attributes().value(QLatin1String("id")).toString().toStdString();
        state.name = m_reader.attributes().value(QLatin1String("name")).toString().toStdString();
        bool hasX = false;
        bool hasY = false;
        children([&](const QString &name) {
            if (name == QLatin1String("x") || name == QLatin1String("y")) {
                const int line = lineOf(m_reader);
                const QString value = text();
                bool ok = false;
                const float number = value.toFloat(&ok);
                if (!ok && !m_problem)
                    m_problem = problemAt(Kind::BadNumber, line, value.toStdString());
                (name == QLatin1String("x") ? state.x : state.y) = number;
                (name == QLatin1String("x") ? hasX : hasY) = true;
            } else if (name == QLatin1String("initial")) {
                state.initial = true;
                skip();
            } else if (name == QLatin1String("final")) {
                state.accepting = true;
                skip();
            } else {
                skip();
            }
        });
        state.placed = hasX && hasY;
        m_document.states.push_back(std::move(state));
    }

    // Reads the children of the element just started whose names `fields` lists into their
    // strings, passing over the others.
    void readFields(std::initializer_list<std::pair<QLatin1String, std::string *>> fields) {
        children([&](const QString &name) {
            for (const auto &[field, value] : fields)
                if (name == field) {
                    *value = text().toStdString();
                    return;
                }
            skip();
        });
    }

    void readTransition() {
        JflapDocument::Transition move;
        move.line = lineOf(m_reader);
        readFields({{QLatin1String("from"), &move.from},
                    {QLatin1String("to"), &move.to},
                    {QLatin1String("read"), &move.read}});
        m_document.transitions.push_back(std::move(move));
    }

    void readProduction() {
        JflapDocument::Production production;
        production.line = lineOf(m_reader);
        readFields({{QLatin1String("left"), &production.left},
                    {QLatin1String("right"), &production.right}});
        m_document.productions.push_back(std::move(production));
    }

    QXmlStreamReader m_reader;
    JflapDocument m_document;
    JflapProblem m_problem;
    QString m_type;
    int m_typeLine = 0;
};

} // namespace

namespace {

// The problem of a file past the limit, on the line the limit falls on. The bytes are read in
// pieces, so that a huge file costs no more memory than one.
JflapRead tooLarge(QIODevice &device, QByteArray head) {
    qint64 line = 1 + head.count('\n');
    qint64 read = head.size();
    head.clear();
    while (read < JflapByteLimit) {
        const QByteArray piece = device.read(std::min<qint64>(JflapByteLimit - read, 1 << 20));
        if (piece.isEmpty())
            break;
        line += piece.count('\n');
        read += piece.size();
    }
    JflapRead result;
    result.problem = problemAt(Kind::TooLarge, static_cast<int>(std::min<qint64>(line, INT_MAX)),
                               {}, static_cast<std::size_t>(JflapByteLimit));
    return result;
}

} // namespace

JflapRead readJflapXml(QIODevice &device) {
    // Read whole up to the limit before any parsing, so that neither one huge token nor a file
    // without end is held past it.
    QByteArray bytes;
    while (bytes.size() <= JflapByteLimit) {
        const QByteArray piece = device.read(JflapByteLimit + 1 - bytes.size());
        if (piece.isEmpty())
            break;
        bytes += piece;
    }
    if (bytes.size() > JflapByteLimit) {
        bytes.truncate(JflapByteLimit);
        return tooLarge(device, std::move(bytes));
    }
    // An element of thousands of attributes takes the reader minutes: it is refused first.
    if (const JflapProblem crowded = crowdedElement(
            std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))))
        return {std::nullopt, crowded, {}};
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return JflapReader(buffer).read();
}

JflapRead readJflapFile(const QString &path) {
    JflapRead result;
    QFile file(path);
    const QFileInfo info(path);
    if (info.isDir()) {
        result.error = QStringLiteral("Cannot read \"%1\": it is a folder.").arg(path);
        return result;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = QStringLiteral("Cannot read \"%1\". %2").arg(path, file.errorString());
        return result;
    }
    // A regular file's size says at once whether it is too large.
    if (info.isFile() && file.size() > JflapByteLimit)
        return tooLarge(file, {});
    return readJflapXml(file);
}

bool writeJflapFile(const QString &path, const JflapDocument &document, QString &error) {
    const std::string text = jflapText(document);
    return writeWholeFile(path, QByteArrayView(text.data(), static_cast<qsizetype>(text.size())),
                          error);
}

bool saveJflapImport(const QString &grammarPath, const JflapImport &imported, QString &error,
                     const QString &confineTo) {
    // The grammar first, created only where nothing is: of two imports into one name, the one
    // that loses stops here and touches nothing the other wrote.
    const std::string bytes = grammarFileBytes(imported.lines);
    if (!writeWholeFile(grammarPath,
                        QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())), error,
                        confineTo, WriteMode::CreateOnly))
        return false;
    if (!imported.layout)
        return true;
    // The layout is the new grammar's own: one that stands there already is not replaced.
    const QString layoutPath = layoutPathOf(grammarPath);
    const std::string text = layoutText(*imported.layout);
    if (writeWholeFile(layoutPath, QByteArrayView(text.data(), static_cast<qsizetype>(text.size())),
                       error, QFileInfo(layoutPath).absolutePath(), WriteMode::CreateOnly))
        return true;
    // Nothing is left half imported: the grammar just created goes again.
    QFile::remove(grammarPath);
    return false;
}

} // namespace rgfa
