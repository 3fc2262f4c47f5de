#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace rgfa {

//! A word as typed, read: the terminals it holds, or the first character that is none.
struct WordText {
    std::string letters;      //!< the terminals a to z, in order
    std::size_t position = 0; //!< 0 when every character reads; else the 1-based place, counted
                              //!< in characters, of the first that is no terminal
    std::string character;    //!< that character as UTF-8; U+FFFD for a byte of no character
};

//! Reads a word given as UTF-8 text, as every front end reads the words it is given: "#" and
//! "ε", which the answer sheets write, stand for the empty word and are passed over wherever
//! they stand; a to z are its letters; any other character stops the reading there.
WordText readWord(std::string_view text);

//! The text of a word list file as UTF-8: bytes that are well-formed UTF-8 (with or without the
//! byte-order mark) as they are, any others each decoded by `decodeByte` from the code page of
//! grammar files, unless they start with the mark, which says UTF-8: a broken byte after it
//! becomes U+FFFD.
std::string wordListText(std::string_view bytes,
                         const std::function<char32_t(unsigned char)> &decodeByte);

} // namespace rgfa
