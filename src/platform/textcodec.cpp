#include "textcodec.h"

#include <QHash>
#include <QStringDecoder>

#include <array>
#include <stdexcept>

namespace rgfa {

namespace {

struct Tables {
    std::array<QChar, 256> toChar{};
    QHash<char16_t, unsigned char> toByte;

    Tables() {
        QStringDecoder decoder("windows-1251");
        for (int b = 0; b < 256; ++b) {
            const char byte = static_cast<char>(b);
            const QString text =
                decoder.isValid() ? decoder.decode(QByteArrayView(&byte, 1)) : QString();
            // Anything the decoder leaves unassigned keeps the code of its byte, as 0x98 does.
            QChar c = text.size() == 1 && text[0] != QChar::ReplacementCharacter
                          ? text[0]
                          : QChar(static_cast<char16_t>(b));
            if (toByte.contains(c.unicode()))
                c = QChar(static_cast<char16_t>(b));
            toChar[static_cast<std::size_t>(b)] = c;
            toByte.insert(c.unicode(), static_cast<unsigned char>(b));
        }
        if (toByte.size() != 256)
            throw std::logic_error("the Windows-1251 table is not one to one");
    }
};

const Tables &tables() {
    static const Tables t;
    return t;
}

} // namespace

QChar TextCodec::toChar(unsigned char byte) {
    return tables().toChar[byte];
}

bool TextCodec::canEncode(QChar c) {
    return tables().toByte.contains(c.unicode());
}

QString TextCodec::toText(std::string_view bytes) {
    const Tables &t = tables();
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar *out = text.data();
    for (char b : bytes)
        *out++ = t.toChar[static_cast<unsigned char>(b)];
    return text;
}

std::string TextCodec::toBytes(const QString &text) {
    const Tables &t = tables();
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (QChar c : text) {
        const auto it = t.toByte.constFind(c.unicode());
        bytes += it == t.toByte.constEnd() ? '?' : static_cast<char>(it.value());
    }
    return bytes;
}

} // namespace rgfa
