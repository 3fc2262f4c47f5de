#pragma once

#include "answersheet.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rgfa {

//! One grammar of an exercise sheet as a question of a quiz.
struct QuizQuestion {
    std::string name;               //!< the question's name, "NAME (k)", UTF-8
    std::vector<std::string> lines; //!< the grammar's rule lines, UTF-8
    std::string png;                //!< the picture of its automaton, a PNG file's bytes
    SampleWords words;              //!< the sheet's words in the language and outside it
};

//! The question of a generated grammar named `name`: its lines decoded from the grammar's code
//! page by `decodeByte`, its picture `png` and the answers' words (answerSheet).
QuizQuestion quizQuestion(std::string name, const GrammarLines &lines, std::string png,
                          const std::function<char32_t(unsigned char)> &decodeByte);

//! The texts of a quiz in the interface's language.
struct QuizTexts {
    std::string prompt; //!< "Какие слова принадлежат языку грамматики?"
    std::string noneOfThem; //!< the right choice when no word offered is in the language
    std::string picture;    //!< the picture's alternative text
};

//! The sheet as a quiz in Moodle's XML format, to import into a question bank: for each grammar
//! a multiple-choice question of several right answers, its text the prompt, the grammar and its
//! picture embedded as a PNG file (base64 in the question text's file area), and one choice a
//! word ("ε" the empty word). The words in the language share 100 per cent, those outside it
//! share −100, so that ticking every choice scores nothing.
std::string moodleQuiz(const std::vector<QuizQuestion> &questions, const QuizTexts &texts);

//! The bytes in base64 (RFC 4648, with padding, no line breaks).
std::string base64(std::string_view bytes);

} // namespace rgfa
