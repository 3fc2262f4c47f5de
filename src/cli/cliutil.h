#pragma once

#include "analysis/grammar.h"
#include "drawing/canvas.h"
#include "layout/picturesize.h"
#include "layout/savedlayout.h"

#include <QCommandLineParser>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rgfa::cli {

//! Parses a command's arguments with `positional` positional arguments expected, or at least
//! that many when `orMore` is set. Returns the exit status to end with (0 after --help, 2 after
//! a usage error), or nothing to go on.
std::optional<int> parseArguments(QCommandLineParser &parser, const QStringList &arguments,
                                  int positional, bool orMore = false);

//! Adds the options -o OUT, --width W and --height H of a command that draws a picture;
//! `output` says what -o does.
void addPictureOptions(QCommandLineParser &parser, const QString &output);

//! Writes text to standard output as UTF-8.
void printOut(const QString &text);
//! Writes UTF-8 text to standard output as it is: long tables need no round trip.
void printOutUtf8(std::string_view text);
//! The text on one line: line breaks written as \n and \r, other control characters but the
//! tab as \xNN, so that a file name cannot start a line of its own that the program never
//! wrote, nor send a terminal its commands.
QString oneLine(const QString &text);
//! Whether `value` holds a tab or a line break, which would forge a row of an answer printed
//! one tab-separated line an argument.
bool breaksRows(const QString &value);
//! The line printError writes, without its line break: the program's name and the message
//! on one line (oneLine).
QString errorText(const QString &line);
//! Writes one line to standard error as UTF-8, after the program's name (errorText).
void printError(const QString &line);
//! Writes one line of the message log to standard error as UTF-8, as it stands.
void printLogLine(const QString &line);

//! The refusal of a command's output `output` when it is its input file `input` itself or a
//! link to it, which writing would replace: "Cannot create file "PATH". It is the input file."
//! Empty when the two differ, and for the input "-".
QString outputIsInput(const QString &input, const QString &output);

//! The sentence that says a grammar file is read as UTF-8, for its byte-order mark.
QString readAsUtf8(const QString &path);
//! A file for a message: "standard input" for "-", the path in quotes otherwise.
QString shownPath(const QString &path);

//! One JSON value, compact.
QByteArray jsonText(const QJsonValue &value);
//! A JSON object with its keys in the order given (QJsonObject would sort them); each value is
//! JSON text already.
QByteArray orderedJson(const std::vector<std::pair<const char *, QByteArray>> &fields);

//! A grammar file's bytes made into lines.
struct GrammarRead {
    std::optional<GrammarLines> lines; //!< none when refused
    //! Read strictly: the sentence that names the file, the line that is no rule and its fault.
    QString refusal;
    bool utf8 = false; //!< the bytes start with a UTF-8 byte-order mark, and are read as UTF-8
};
//! Makes the bytes of the grammar file `path` into lines, as readGrammar does; `strict` refuses
//! a line that is no rule, or has an alternative of no form.
GrammarRead grammarOfBytes(std::string bytes, bool strict, const QString &path);

//! A file as the sentences of a refusal name it: "standard input" for "-", else its path.
QString refusedName(const QString &path);

//! Reads a grammar file ("-" for standard input) into lines; prints the reason and returns
//! nothing when it cannot be read. A file that starts with a UTF-8 byte-order mark is read as
//! UTF-8, which a line on standard error says. With `refusal` given, the file is read strictly:
//! a line that is no rule, or has an alternative of no form, refuses it; nothing is returned
//! and `refusal` is the sentence that names the file, the line and its fault, unprinted.
std::optional<GrammarLines> readGrammar(const QString &path, QString *refusal = nullptr);

//! A grammar file read as readGrammar() reads it, with its lines as the file holds them, so
//! that a note names a line's fault by the characters typed, as the window does.
struct GrammarFile {
    GrammarLines lines;     //!< as the analysis reads them, in Windows-1251
    GrammarLines fileLines; //!< as the file holds them, after any byte-order mark
    bool utf8 = false;
    //! The characters of a line by its 1-based number; none past the last.
    std::u32string lineText(int line) const;
};

//! Reads a grammar file as readGrammar() does, keeping its lines as the file holds them.
std::optional<GrammarFile> readGrammarFile(const QString &path);

//! The option --strict of a command that reads grammars leniently unless told.
QCommandLineOption strictOption();

//! Reads an integer option within [low, high]; prints a usage error and returns nothing when
//! it is not one.
std::optional<int> intOption(const QCommandLineParser &parser, const QString &name, int fallback,
                             int low, int high);

//! Where the states stand and how large the picture is.
struct LayoutChoice {
    int width = DefaultPictureSide;
    int height = DefaultPictureSide;
    bool arrange = false;     //!< arranged with Graphviz rather than on the grid
    bool fit = false;         //!< the picture sized to hold every state and label
    bool widthGiven = false;  //!< --width was given, so a kept layout's width gives way
    bool heightGiven = false; //!< --height was given, so a kept layout's height gives way
    //! --layout: empty for the layout kept beside the grammar, "none" for the grid alone,
    //! otherwise the layout file to use.
    QString layoutFile;
};

//! The layout a grammar is drawn with, as LayoutChoice::layoutFile asks for it.
struct KeptLayout {
    std::optional<SavedLayout> layout; //!< the layout read, when there is one
    QString path;                      //!< the layout file looked at, or empty
    bool named = false;                //!< named by --layout: not being able to use it is an error
    QString problem; //!< why the layout file found cannot be used, one sentence, or empty
};

//! Reads the layout for the grammar file `input` ("-" has none beside it): the file --layout
//! names, none for "--layout none", otherwise the one kept beside the grammar when there is one.
KeptLayout keptLayout(const LayoutChoice &choice, const QString &input);

//! Returns the sentence that tells why `issue` keeps the layout file `path` from use, in the
//! interface's language.
QString layoutIssueText(const LayoutIssue &issue, const QString &path);

//! Adds --width, --height, --arrange and --fit to a command's options.
void addLayoutOptions(QCommandLineParser &parser);
//! Reads those options; prints a usage error and returns nothing when one is wrong.
std::optional<LayoutChoice> layoutChoice(const QCommandLineParser &parser);

//! Analyses the grammar and places its states as the window does: where `kept` has them when
//! it fits the grammar's states (its size too, unless --width or --height say otherwise),
//! otherwise on the grid of the picture; then, when asked, arranged as the "Arrange" button
//! does and the picture sized as "Fit" does. Sets the chosen size and returns why `kept` was
//! not used, Kind::None when it was or there was none. Lines the placing would log are
//! dropped, for the drawing that follows logs them. Throws std::runtime_error when the layout
//! cannot be made.
LayoutIssue layOut(const GrammarLines &lines, Automaton &automaton, LayoutChoice &choice,
                   Canvas &metrics, const SavedLayout *kept = nullptr);

} // namespace rgfa::cli
