/*
 * Decodes UTF-8 one character at a time, to pick the letters out of a typed word and to bring a
 * word list's bytes into UTF-8. nextUtf8() moves the index on, which is why the loops have no
 * increment of their own.
 */
#include "wordtext.h"

#include "analysis/utf8.h"
#include "lineargrammar.h"

namespace rgfa {

namespace {

constexpr char32_t Epsilon = U'ε';
constexpr char32_t Replacement = 0xFFFD;

} // namespace

WordText readWord(std::string_view text) {
    WordText word;
    word.letters.reserve(text.size());
    std::size_t characters = 0;
    for (std::size_t at = 0; at < text.size();) {
        const char32_t c = nextUtf8(text, at);
        ++characters;
        if (c == U'#' || c == Epsilon)
            continue;
        // The range test must come before the cast: narrowed to char, U+0161 would become 0x61,
        // the letter a.
        if (c < 0x80 && isTerminal(static_cast<char>(c))) {
            word.letters += static_cast<char>(c);
            continue;
        }
        // Skipped characters count too: in "aε1" the "1" is at position 3, though it is the fourth
        // byte.
        word.position = characters;
        appendUtf8(word.character, c == NoCharacter ? Replacement : c);
        word.letters.clear();
        break;
    }
    return word;
}

std::string wordListText(std::string_view bytes,
                         const std::function<char32_t(unsigned char)> &decodeByte) {
    if (isUtf8(bytes))
        return std::string(bytes);
    std::string text;
    // The mark says UTF-8 even when a byte after it is broken: that byte alone is lost.
    constexpr std::string_view Mark = "\xEF\xBB\xBF";
    if (bytes.starts_with(Mark)) {
        text.reserve(bytes.size());
        for (std::size_t at = 0; at < bytes.size();) {
            const char32_t c = nextUtf8(bytes, at);
            appendUtf8(text, c == NoCharacter ? Replacement : c);
        }
        return text;
    }
    // Two bytes hold any character up to U+07FF; higher ones only make the string grow.
    text.reserve(bytes.size() * 2);
    for (const char b : bytes)
        appendUtf8(text, decodeByte(static_cast<unsigned char>(b)));
    return text;
}

} // namespace rgfa
