#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace rgfa {

//! Maps grammar bytes to editor characters one to one through Windows-1251; byte 0x98, which
//! that code page leaves unassigned, maps to U+0098 and back.
class TextCodec {
public:
    //! Returns the characters of `bytes`, one character a byte.
    static QString toText(std::string_view bytes);
    //! Returns the bytes of `text`, one byte a character; a character that Windows-1251 cannot
    //! hold becomes "?".
    static std::string toBytes(const QString &text);
    //! Returns whether Windows-1251 (with U+0098 for byte 0x98) holds the character.
    static bool canEncode(QChar c);
    //! Returns the character of one byte.
    static QChar toChar(unsigned char byte);
};

} // namespace rgfa
