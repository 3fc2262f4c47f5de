#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace rgfa {

//! Appends a character to UTF-8 text.
inline void appendUtf8(std::string &out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

//! A character that no UTF-8 decoding gives: the mark of a byte that starts no character.
inline constexpr char32_t NoCharacter = 0xFFFFFFFF;

//! Reads the character of UTF-8 text at `at` and moves `at` past it; a byte that starts no
//! well-formed character (an overlong form, a surrogate, a code past U+10FFFF or a sequence cut
//! short) gives NoCharacter and moves past that byte alone.
inline char32_t nextUtf8(std::string_view text, std::size_t &at) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char first = byte(at);
    if (first < 0x80) {
        ++at;
        return first;
    }
    std::size_t length = 0;
    char32_t c = 0;
    char32_t least = 0;
    if ((first & 0xE0) == 0xC0) {
        length = 2;
        c = first & 0x1F;
        least = 0x80;
    } else if ((first & 0xF0) == 0xE0) {
        length = 3;
        c = first & 0x0F;
        least = 0x800;
    } else if ((first & 0xF8) == 0xF0) {
        length = 4;
        c = first & 0x07;
        least = 0x10000;
    } else {
        ++at;
        return NoCharacter;
    }
    if (text.size() - at < length) {
        ++at;
        return NoCharacter;
    }
    for (std::size_t k = 1; k < length; ++k) {
        const unsigned char next = byte(at + k);
        if ((next & 0xC0) != 0x80) {
            ++at;
            return NoCharacter;
        }
        c = (c << 6) | (next & 0x3F);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++at;
        return NoCharacter;
    }
    at += length;
    return c;
}

//! Whether bytes are well-formed UTF-8 throughout.
inline bool isUtf8(std::string_view bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
        if (nextUtf8(bytes, at) == NoCharacter)
            return false;
    }
    return true;
}

//! The characters of UTF-8 text, as a browser gives it; a byte that starts no well-formed
//! character stands for U+FFFD.
inline std::u32string decodeUtf8(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const char32_t c = nextUtf8(utf8, at);
        out += c == NoCharacter ? U'\uFFFD' : c;
    }
    return out;
}

} // namespace rgfa
