/*
 * Gives the Qt side its sentences by passing each request to one shared Sentences object, which
 * works in std::string, and turning the UTF-8 it returns into QString. Paths and names go the
 * other way, from QString to UTF-8, before the call. Step tables and quiz texts are handed on
 * unconverted. The shared object gets its language and its byte decoding through three functions
 * that call Qt, so the methods here hold no text and no state of their own.
 */
#include "wording.h"

#include "textcodec.h"

namespace rgfa {

namespace {

// The sentences in the window's language: its installed translator decides, at every call.
const Sentences &sentences() {
    // Built at the first call and kept until the program ends; the language guarantees a single
    // construction even if two threads arrive together. The functions capture nothing, so there is
    // no object that must outlive them.
    static const Sentences s(Speech{
        [](const char *original) {
            // "Wording" is the context under which the translation files list these sentences;
            // under another one the lookup would miss. Without a match translate() returns the
            // original, which then appears untranslated.
            return QCoreApplication::translate("Wording", original).toStdString();
        },
        [](unsigned char byte) { return static_cast<char32_t>(TextCodec::toChar(byte).unicode()); },
        [](const char *original, const char *comment) {
            // The comment is Qt's disambiguation: it lets one original have different translations
            // in different places.
            return QCoreApplication::translate("Wording", original, comment).toStdString();
        },
    });
    return s;
}

// fromStdString reads its input as UTF-8, so raw grammar bytes must not come this way; they are
// decoded one at a time by the byte function above.
QString text(const std::string &utf8) {
    return QString::fromStdString(utf8);
}

// Order and number are kept, so item i of the result belongs to item i of the input, and an empty
// vector gives an empty list.
QStringList texts(const std::vector<std::string> &utf8) {
    QStringList out;
    // Qt counts in signed qsizetype and the vector in unsigned size_t, hence the explicit cast.
    out.reserve(static_cast<qsizetype>(utf8.size()));
    for (const std::string &item : utf8)
        out.append(text(item));
    return out;
}

} // namespace

QString Wording::refusal(const WordCheck &check) {
    return text(sentences().refusal(check));
}

QString Wording::runStop(const RunStop &stop) {
    return text(sentences().runStop(stop));
}

QString Wording::runVerdict(const WordRun &run) {
    return text(sentences().runVerdict(run));
}

QString Wording::runState(const WordRun &run) {
    return text(sentences().runState(run));
}

QString Wording::runLine(const WordRun &run) {
    return text(sentences().runLine(run));
}

QString Wording::verdict(const WordCheck &check) {
    return text(sentences().verdict(check));
}

QString Wording::note(const GrammarNote &note) {
    return text(sentences().note(note));
}

QString Wording::numberedNote(const GrammarNote &note) {
    return text(sentences().numberedNote(note));
}

QString Wording::notes(const std::vector<GrammarNote> &notes, std::size_t most) {
    return text(sentences().notes(notes, most));
}

// Differs from the overload above in passing on the caller's lineText as well; the limit goes
// through unchanged in both.
QString Wording::notes(const std::vector<GrammarNote> &notes, std::size_t most,
                       const LineText &lineText) {
    return text(sentences().notes(notes, most, lineText));
}

QStringList Wording::noteTexts(const std::vector<GrammarNote> &notes, const LineText &lineText) {
    // The largest size_t stands in the place of the limit. No vector can hold that many notes, so
    // nothing is cut off.
    return texts(sentences().noteTexts(notes, std::numeric_limits<std::size_t>::max(), lineText));
}

QStringList Wording::noteLines(const std::vector<GrammarNote> &notes, const LineText &lineText) {
    // No limit here either, for the same reason as in noteTexts.
    return texts(sentences().noteLines(notes, std::numeric_limits<std::size_t>::max(), lineText));
}

QString Wording::lineFault(const LineFault &fault) {
    return text(sentences().lineFault(fault));
}

QString Wording::notLetters() {
    return text(sentences().notLetters());
}

QString Wording::listAnswer(const WordCheck &check) {
    return text(sentences().listAnswer(check));
}

QString Wording::listReason(const WordCheck &check) {
    return text(sentences().listReason(check));
}

QString Wording::expectation(bool derived) {
    return text(sentences().expectation(derived));
}

QString Wording::passMark(bool pass) {
    return text(sentences().passMark(pass));
}

QString Wording::listSummary(std::size_t words, std::size_t passed, std::size_t failed) {
    return text(sentences().listSummary(words, passed, failed));
}

QString Wording::listLineError(const WordListError &error, const QString &path) {
    // toStdString encodes as UTF-8 whatever the system's locale, which is what text() expects when
    // the path comes back inside the sentence.
    return text(sentences().listLineError(error, path.toStdString()));
}

QString Wording::expressionError(const ExpressionError &error) {
    return text(sentences().expressionError(error));
}

QString Wording::conversionProblem(const ConversionProblem &problem) {
    return text(sentences().conversionProblem(problem));
}

StepTable Wording::subsetTable(const Dfa &dfa, const SubsetRecord &record) {
    // Returned just as Sentences builds it; a caller that shows its cells in Qt has to convert
    // them itself. The two tables below work alike.
    return sentences().subsetTable(dfa, record);
}

StepTable Wording::minimisationTable(const MinimisationRecord &record) {
    return sentences().minimisationTable(record);
}

StepTable Wording::eliminationTable(const EliminationRecord &record) {
    return sentences().eliminationTable(record);
}

QString Wording::gradeFeedback(const LanguageGrade &grade) {
    return text(sentences().gradeFeedback(grade));
}

QuizTexts Wording::quizTexts() {
    // Left in the form that moodleQuiz takes, so no QString is involved.
    return sentences().quizTexts();
}

QString Wording::collision(const Collision &c, const StateTable &states,
                           const TransitionTable &transitions) {
    return text(sentences().collision(c, states, transitions));
}

QString Wording::collisions(const std::vector<Collision> &collisions, const StateTable &states,
                            const TransitionTable &transitions) {
    return text(sentences().collisions(collisions, states, transitions));
}

QString Wording::label(Label label) {
    return text(sentences().label(label));
}

QString Wording::batchRefusal(const BatchRefusal &refusal) {
    return text(sentences().batchRefusal(refusal));
}

QString Wording::batchNameProblem(BatchNameProblem problem, const QString &name) {
    return text(sentences().batchNameProblem(problem, name.toStdString()));
}

QString Wording::batchWritten(int written, int count) {
    return text(sentences().batchWritten(written, count));
}

QString Wording::layoutIssue(const LayoutIssue &issue, const QString &shownPath) {
    return text(sentences().layoutIssue(issue, shownPath.toStdString()));
}

QString Wording::layoutTaken(const QString &shownPath) {
    return text(sentences().layoutTaken(shownPath.toStdString()));
}

QString Wording::jflapProblem(const JflapProblem &problem, const QString &path) {
    return text(sentences().jflapProblem(problem, path.toStdString()));
}

QString Wording::jflapRefusal(const JflapProblem &problem, const QString &path) {
    return text(sentences().jflapRefusal(problem, path.toStdString()));
}

QString Wording::lineRefusal(const QString &path, std::size_t line, const LineFault &fault) {
    return text(sentences().lineRefusal(path.toStdString(), line, fault));
}

QString Wording::fileRefusal(const QString &path, const QString &reason) {
    // The reason arrives as finished text and is set into the sentence as it stands. Its way to
    // UTF-8 and back changes nothing in well-formed text.
    return text(sentences().fileRefusal(path.toStdString(), reason.toStdString()));
}

QString Wording::unreadFile(UnreadFile why, const QString &path) {
    return text(sentences().unreadFile(why, path.toStdString()));
}

QString Wording::jflapRenaming(const std::vector<SymbolRenaming> &renamed, const QString &path) {
    // The renamings are passed on as they are; the path alone needs converting.
    return text(sentences().jflapRenaming(renamed, path.toStdString()));
}

QString Wording::answerSheet(const AnswerSheet &sheet) {
    return text(sentences().answerSheet(sheet));
}

} // namespace rgfa
