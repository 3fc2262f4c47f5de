#pragma once

#include <QString>

#include <functional>

class QLineEdit;

namespace rgfa {

//! A word field takes a word whole or not at all. A line field holds at most its maxLength()
//! characters (Qt's 32,767, about as many as it lays out within a frame at each key); a longer
//! word pasted or put in would be cut silently, and the answer shown would be for another word.

//! The sentence that says a field of `limit` characters took no longer word.
QString overlongWordText(int limit);

//! Makes `field` undo an input it cut for its length (a paste, a drop), once the input is
//! done, and tell `refused` the sentence; a key typed into a full field is told too.
void keepWordsWhole(QLineEdit *field, std::function<void(const QString &)> refused);

//! Puts `word` into `field`; returns false, changing nothing, when it is longer than the field
//! takes.
bool putWord(QLineEdit *field, const QString &word);

} // namespace rgfa
