#pragma once

#include "words/grammarnote.h"
#include "words/wordcheck.h"

#include <QCoreApplication>
#include <QString>

#include <cstddef>
#include <limits>
#include <vector>

namespace rgfa {

//! Words what the core found for people, in the interface's language: the installed
//! translation decides, Russian being the original.
class Wording {
    Q_DECLARE_TR_FUNCTIONS(Wording)

public:
    //! Why a word is not derived or not checked, as one phrase: "S не выводит это слово".
    static QString refusal(const WordCheck &check);
    //! The answer for a word as the window shows it: "да: A ⇒ aB ⇒ ab", "нет: …" or
    //! "не проверено: …".
    static QString verdict(const WordCheck &check);
    //! One note, without its line.
    static QString note(const GrammarNote &note);
    //! One note after its line, "строка 2: …"; a note on the whole grammar alone.
    static QString numberedNote(const GrammarNote &note);
    //! The notes as one line: each numbered, joined by "; "; past the first `most`, only how
    //! many more there are.
    static QString notes(const std::vector<GrammarNote> &notes,
                         std::size_t most = std::numeric_limits<std::size_t>::max());
};

} // namespace rgfa
