#pragma once

#include "randomsequence.h"

#include <string>
#include <string_view>
#include <vector>

namespace rgfa {

//! The ranges of the generation settings: files in a batch, nonterminals and terminals.
inline constexpr int MinFiles = 1;
inline constexpr int MaxFiles = 100;
inline constexpr int MinSymbols = 1;
inline constexpr int MaxSymbols = 30;
//! The letters "A" to "Z" and "a" to "z".
inline constexpr int MaxLetters = 26;

//! The folder, relative to the working folder, that holds the grammar files.
inline constexpr std::string_view GrammarFolder = "files";

//! One generated grammar file.
struct GeneratedFile {
    std::string fileName;           //!< path below the grammar folder, as batchFileName gives it
    std::vector<std::string> lines; //!< the rule lines, without line ends
};

//! Which forms the alternatives of a generated grammar that name a nonterminal take.
enum class GeneratedForm {
    Mixed,       //!< aB and Ba, as the original generator draws them
    RightLinear, //!< aB only
    LeftLinear,  //!< Ba only
};

//! How a grammar is generated beyond its counts. The default is the original generator.
struct GeneratorOptions {
    GeneratedForm form = GeneratedForm::Mixed;
    //! Every nonterminal reachable from the start and deriving a word, no repeated alternative,
    //! no rule without alternatives, so a language that is not empty.
    bool clean = false;

    //! True when the grammar is the original generator's.
    bool original() const { return form == GeneratedForm::Mixed && !clean; }
    //! The most nonterminals or terminals these options take: beyond "Z" and "z" the symbols
    //! are no letters of the grammar syntax, so a chosen form or a clean grammar stops there.
    int maxSymbols() const { return original() ? MaxSymbols : MaxLetters; }
};

//! Returns rule `rule` (1 for the first) of a grammar with `nonterminals` nonterminals and
//! `terminals` terminals, drawing from `random`. Counts outside 1..30 are clamped into it. A
//! chosen `form` writes each aB or Ba of the original draws in that form.
std::string generateRule(int rule, int nonterminals, int terminals, RandomSequence &random,
                         GeneratedForm form = GeneratedForm::Mixed);

//! Returns the rule lines of one random grammar, rule 1 first.
std::vector<std::string> generateGrammar(int nonterminals, int terminals, RandomSequence &random);

//! Returns the rule lines of one random grammar made with `options`; the original generator's
//! when options.original(). A clean grammar's counts are clamped into 1..MaxLetters.
std::vector<std::string> generateGrammar(int nonterminals, int terminals,
                                         const GeneratorOptions &options, RandomSequence &random);

//! Returns the bytes of a grammar file holding `lines`, each line ended by CR LF.
std::string grammarFileBytes(const std::vector<std::string> &lines);

//! Returns the name below the grammar folder of file `number` (from 1) of the batch `name`:
//! name + " (" + number + ").rg-fa".
std::string batchFileName(std::string_view name, int number);

//! Returns the path of that file relative to the working folder: "files/" + batchFileName.
std::string batchFilePath(std::string_view name, int number);

//! Generates file `number` of the batch `name`: its name and its grammar.
GeneratedFile generateFile(std::string_view name, int number, int nonterminals, int terminals,
                           RandomSequence &random);

//! Generates file `number` of the batch `name` with `options`.
GeneratedFile generateFile(std::string_view name, int number, int nonterminals, int terminals,
                           const GeneratorOptions &options, RandomSequence &random);

//! Returns the name below the grammar folder of the answers beside file `number` of the batch
//! `name`: name + " (" + number + ").answers.txt".
std::string answersFileName(std::string_view name, int number);

//! Returns the name below the grammar folder of the batch `name`'s Moodle quiz:
//! name + ".moodle.xml".
std::string quizFileName(std::string_view name);

//! Why a name cannot name a batch, for a front end to word in its language.
enum class BatchNameProblem {
    None,             //!< the name can name a batch
    Empty,            //!< no name at all
    Backslash,        //!< a backslash, which some systems take for a folder separator
    ControlCharacter, //!< a byte below 0x20 or 0x7f
    Absolute,         //!< a leading "/", which would leave the grammar folder
    TrailingSlash,    //!< a "/" with no file name after it
    EmptyFolderName,  //!< two "/" in a row
    ParentFolder,     //!< a ".." folder, which could leave the grammar folder
    CurrentFolder,    //!< a "." folder
};

//! Returns why `name` cannot name a batch, or None when it can. The name is UTF-8; it may reach
//! into a subfolder of the grammar folder but never out of it.
BatchNameProblem batchNameProblem(std::string_view name);

} // namespace rgfa
