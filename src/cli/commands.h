#pragma once

#include <QStringList>

namespace rgfa::cli {

//! Exit status for a usage error.
inline constexpr int UsageError = 2;

//! `rgfa-cli analyze`: prints the fields and the tables of a grammar file.
int runAnalyze(const QStringList &arguments);

//! `rgfa-cli generate`: writes a batch of random grammar files, as the generation dialog does.
int runGenerate(const QStringList &arguments);
//! `rgfa-cli render`: draws the state diagram of a grammar file into a picture file of any
//! format of the table. Needs a QGuiApplication.
int runRender(const QStringList &arguments);
//! `rgfa-cli check`: tells for each word whether a grammar file derives it.
int runCheck(const QStringList &arguments);
//! `rgfa-cli dfa`: prints the deterministic or minimal automaton of a grammar file and can
//! draw it. Needs a QGuiApplication.
int runDfa(const QStringList &arguments);
//! `rgfa-cli regex`: prints a regular expression of a grammar file's language.
int runRegex(const QStringList &arguments);
//! `rgfa-cli run`: steps a word through a grammar's automaton, one line a letter.
int runRun(const QStringList &arguments);
//! `rgfa-cli grammar`: the grammar of a regular expression's minimal automaton.
int runGrammar(const QStringList &arguments);
//! `rgfa-cli equiv`: compares the languages of grammar files with that of a key.
int runEquiv(const QStringList &arguments);
//! `rgfa-cli grade`: scores submissions against a key, with extra and missing words.
int runGrade(const QStringList &arguments);

//! `rgfa-cli import`: reads a JFLAP file as a grammar, printed or written with its layout.
int runImport(const QStringList &arguments);

} // namespace rgfa::cli
