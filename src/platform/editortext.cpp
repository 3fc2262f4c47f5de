/*
 * Carries grammar text between three forms: the bytes on disk, the single-byte form the analysis
 * reads, and the editor's text with "\n" between lines. Reading branches on a UTF-8 mark at the
 * start, while writing produces Windows-1251 alone. On saving, encodeEditorText first searches for
 * a character that cannot be held and converts only when there is none. The conversion, the size
 * count and the search treat line breaks by the same rule, so a change to one must be made in all
 * three.
 */
#include "editortext.h"

#include "textcodec.h"

#include <QFileInfo>

namespace rgfa {

namespace {

constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";

QString fromUtf8(std::string_view bytes) {
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

} // namespace

bool startsWithUtf8Mark(std::string_view bytes) {
    return bytes.starts_with(Utf8Mark);
}

QString fileBytesToEditorText(std::string_view bytes) {
    if (startsWithUtf8Mark(bytes)) {
        QString text = fromUtf8(bytes.substr(Utf8Mark.size()));
        // CR LF pairs go first: with lone CRs replaced before them, "a\r\nb" would become
        // "a\n\nb", one line too many.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(u'\r', u'\n');
        return text;
    }
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte == '\r') {
            // Skipping the LF of a pair makes one break of the two bytes; the bound is tested
            // first, so a CR as the last byte reads nothing past the end.
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
            text += u'\n';
        } else if (byte == '\n') {
            text += u'\n';
        } else {
            text += TextCodec::toChar(byte);
        }
    }
    return text;
}

std::string fileBytesToGrammarBytes(std::string bytes) {
    if (!startsWithUtf8Mark(bytes))
        return bytes;
    return TextCodec::toBytes(fromUtf8(std::string_view(bytes).substr(Utf8Mark.size())));
}

// toStdU32String joins surrogate pairs, so a character outside the Basic Multilingual Plane is one
// element.
std::u32string lineCharacters(std::string_view line, bool utf8) {
    return (utf8 ? fromUtf8(line) : TextCodec::toText(line)).toStdU32String();
}

std::string editorTextToFileBytes(const QString &editorText) {
    QString lines;
    lines.reserve(editorText.size());
    for (qsizetype i = 0; i < editorText.size(); ++i) {
        const QChar c = editorText[i];
        if (c == u'\r') {
            if (i + 1 < editorText.size() && editorText[i + 1] == u'\n')
                ++i;
            lines += u'\n';
        } else if (c == QChar::LineSeparator || c == QChar::ParagraphSeparator) {
            lines += u'\n';
        } else {
            lines += c;
        }
    }
    // Only "\n" becomes byte 10 and nothing becomes byte 13, so every 10 is a line break.
    const std::string oneByteEach = TextCodec::toBytes(lines);
    std::string bytes;
    // The spare eighth is room for the added CRs: enough when lines average eight bytes or more,
    // break included; otherwise the string grows.
    bytes.reserve(oneByteEach.size() + oneByteEach.size() / 8);
    for (char b : oneByteEach) {
        if (b == '\n')
            bytes += '\r';
        bytes += b;
    }
    return bytes;
}

// For "a\r\nb" the count is 1 + 2 + 1 = 4: "a", CR LF and "b".
qint64 editorTextFileSize(QStringView text) {
    qint64 size = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n' || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator) {
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            size += 2;
        } else {
            ++size;
        }
    }
    return size;
}

std::optional<Unencodable> firstUnencodable(const QString &editorText) {
    int line = 1;
    for (qsizetype i = 0; i < editorText.size(); ++i) {
        const QChar c = editorText[i];
        if (c == u'\r') {
            if (i + 1 < editorText.size() && editorText[i + 1] == u'\n')
                ++i;
            ++line;
        } else if (c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator) {
            ++line;
        } else if (!TextCodec::canEncode(c)) {
            // A surrogate without its partner is reported under its own code.
            char32_t code = c.unicode();
            if (c.isHighSurrogate() && i + 1 < editorText.size() &&
                editorText[i + 1].isLowSurrogate())
                code = QChar::surrogateToUcs4(c, editorText[i + 1]);
            return Unencodable{code, line};
        }
    }
    return std::nullopt;
}

std::optional<std::string> encodeEditorText(const QString &editorText, const QString &path,
                                            QString &error) {
    if (const std::optional<Unencodable> bad = firstUnencodable(editorText)) {
        const char32_t code = bad->character;
        // A lone surrogate or an invisible character shows as its code alone.
        const QString shown = QChar::isSurrogate(code) || !QChar::isPrint(code)
                                  ? QString()
                                  : QStringLiteral("\"%1\" ").arg(QString::fromUcs4(&code, 1));
        // The code is padded to four hex digits: 0xE9 shows as U+00E9, while 1F600 keeps its five.
        error =
            QStringLiteral("Cannot save file \"%1\". Line %2 holds the character %3(U+%4), "
                           "which a grammar file in Windows-1251 cannot hold.")
                .arg(QFileInfo(path).absoluteFilePath())
                .arg(bad->line)
                .arg(shown)
                .arg(
                    QString::number(static_cast<uint>(code), 16).toUpper().rightJustified(4, u'0'));
        return std::nullopt;
    }
    return editorTextToFileBytes(editorText);
}

} // namespace rgfa
