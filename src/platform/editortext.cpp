#include "editortext.h"

#include "textcodec.h"

namespace rgfa {

QString fileBytesToEditorText(std::string_view bytes) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte == '\r') {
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
    bytes.reserve(oneByteEach.size() + oneByteEach.size() / 8);
    for (char b : oneByteEach) {
        if (b == '\n')
            bytes += '\r';
        bytes += b;
    }
    return bytes;
}

} // namespace rgfa
