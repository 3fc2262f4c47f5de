#include "textcodec.h"

#include <QStringDecoder>

#include <gtest/gtest.h>

#include <string>

namespace rgfa {
namespace {

// The table comes from the C library's converter; a byte read otherwise than Qt reads it would
// change every picture and file holding that byte. Qt's decoder is the reference, with 0x98
// kept as U+0098.
TEST(TextCodec, AgreesWithQtsWindows1251DecoderOnEveryByte) {
    QStringDecoder decoder("windows-1251");
    ASSERT_TRUE(decoder.isValid());
    for (int b = 0; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        const QString decoded = decoder.decode(QByteArrayView(&byte, 1));
        ASSERT_EQ(decoded.size(), 1) << "byte " << b;
        const QChar expected = b == 0x98 ? QChar(0x98) : decoded[0];
        EXPECT_EQ(TextCodec::toChar(static_cast<unsigned char>(b)), expected) << "byte " << b;
    }
}

TEST(TextCodec, EveryByteComesBackFromItsCharacter) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    const QString text = TextCodec::toText(all);
    EXPECT_EQ(text.size(), 256);
    EXPECT_EQ(TextCodec::toBytes(text), all);
    EXPECT_FALSE(TextCodec::canEncode(QChar(0x3042))) << "a Japanese letter";
    EXPECT_EQ(TextCodec::toBytes(QString(QChar(0x3042))), "?");
}

} // namespace
} // namespace rgfa
