#pragma once

// Plain data for the page: grammar bytes as strings, the core's findings as objects with their
// kinds named and their sentences worded in the page's language, drawing as recorded calls.

#include "conversions/dfa.h"
#include "drawing/recordingcanvas.h"
#include "sentences/sentences.h"
#include "words/grammarnote.h"
#include "words/wordcheck.h"
#include "words/wordrun.h"

#include <emscripten/val.h>

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace rgfa::web {

using emscripten::val;

//! The page's id of the TikZ fragment: the TikZ row is offered twice, as a document and as the
//! tikzpicture alone.
inline constexpr const char *TikzFragmentId = "tikz";

//! The character grammar byte `b` stands for, as the page's Windows-1251 decoder reads it.
char32_t byteCharacter(unsigned char b);
//! Takes the character of every byte from the page (256 code points), so that the module holds
//! no table of its own.
void setByteCharacters(const val &codes);
//! Grammar bytes as a string for the page.
val text(std::string_view bytes);
//! The bytes of a Uint8Array from the page.
std::string bytesOf(const val &bytes);
//! A word as UTF-8 text, as the core reads words: the page gives it as text, or as bytes in the
//! grammar's code page.
std::string wordOf(const val &word);
//! The lines of grammar bytes from the page.
GrammarLines linesOf(const val &bytes);
//! Strings of grammar bytes as an array of strings.
val stringList(const std::vector<std::string> &items);

//! Words the answers that follow in English (true) or in the Russian originals.
void setEnglish(bool on);
//! The core's sentences in the page's language.
Sentences sentences();

//! The texts the window and the page both show, by name, in the page's language.
val labels();

//! The characters the editor's key filter lets through, among the first 128.
std::string typableCharacters();

val problemData(const ConversionProblem &problem);
val noteData(const GrammarNote &note);
val wordData(const WordCheck &check);
//! The transition table of an automaton: names, the start (row 0), accepting states and moves.
val dfaData(const Dfa &dfa);
//! A run stepped as the page shows it: { line, position, length, states, outcome }.
val runState(const WordRun &run);
//! { error } with the exception's text.
val failure(const std::exception &e);

//! Records the drawing for the page, with text sizes measured by the page in its font.
class PageCanvas final : public RecordingCanvas {
public:
    PageCanvas(const val &measure, int textHeight) : m_measure(measure), m_height(textHeight) {}

    int textWidth(std::string_view bytes) override;
    int textHeight(std::string_view) override { return m_height; }

    //! The calls as arrays: ["line", x, y], ["pen", r, g, b], ["text", x, y, "a,b"], ...; the
    //! canvas is cleared.
    val takeCalls();

private:
    val m_measure;
    int m_height;
    std::unordered_map<std::string, int> m_widths;
};

} // namespace rgfa::web
