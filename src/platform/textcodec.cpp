#include "textcodec.h"

#include <QHash>

#include <array>
#include <bit>
#include <iconv.h>
#include <stdexcept>

namespace rgfa {

namespace {

// The character of one Windows-1251 byte, from the C library's converter: ICU's, which Qt's
// decoder uses, costs a command-line run more than its drawing. A byte the code page leaves
// unassigned (0x98) keeps its own code.
char16_t decodeByte(iconv_t converter, unsigned char byte) {
    char in = static_cast<char>(byte);
    char16_t out = byte;
    char *inPointer = &in;
    auto *outPointer = reinterpret_cast<char *>(&out);
    std::size_t inLeft = 1;
    std::size_t outLeft = sizeof out;
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    if (iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft) ==
        static_cast<std::size_t>(-1))
        return byte;
    return out;
}

struct Tables {
    std::array<QChar, 256> toChar{};
    QHash<char16_t, unsigned char> toByte;

    Tables() {
        const iconv_t converter = iconv_open(
            std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE", "WINDOWS-1251");
        if (converter == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error("The Windows-1251 code page is not available.");
        for (int b = 0; b < 256; ++b) {
            QChar c(decodeByte(converter, static_cast<unsigned char>(b)));
            // Two bytes never share a character, so that every byte comes back whole.
            if (toByte.contains(c.unicode()))
                c = QChar(static_cast<char16_t>(b));
            toChar[static_cast<std::size_t>(b)] = c;
            toByte.insert(c.unicode(), static_cast<unsigned char>(b));
        }
        iconv_close(converter);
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
        // ASCII is itself in Windows-1251, and nearly every grammar is ASCII alone.
        if (c.unicode() < 0x80) {
            bytes += static_cast<char>(c.unicode());
            continue;
        }
        const auto it = t.toByte.constFind(c.unicode());
        bytes += it == t.toByte.constEnd() ? '?' : static_cast<char>(it.value());
    }
    return bytes;
}

} // namespace rgfa
