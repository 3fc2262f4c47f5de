#include "wording.h"

#include "textcodec.h"

namespace rgfa {

namespace {

// The sentences in the window's language: its installed translator decides, at every call.
const Sentences &sentences() {
    static const Sentences s(Speech{
        [](const char *original) {
            return QCoreApplication::translate("Wording", original).toStdString();
        },
        [](unsigned char byte) { return static_cast<char32_t>(TextCodec::toChar(byte).unicode()); },
    });
    return s;
}

QString text(const std::string &utf8) {
    return QString::fromStdString(utf8);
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

QString Wording::notes(const std::vector<GrammarNote> &notes, std::size_t most,
                       const LineText &lineText) {
    return text(sentences().notes(notes, most, lineText));
}

QString Wording::lineFault(const LineFault &fault) {
    return text(sentences().lineFault(fault));
}

QString Wording::expressionError(const ExpressionError &error) {
    return text(sentences().expressionError(error));
}

QString Wording::conversionProblem(const ConversionProblem &problem) {
    return text(sentences().conversionProblem(problem));
}

QString Wording::collision(const Collision &c, const StateTable &states,
                           const TransitionTable &transitions) {
    return text(sentences().collision(c, states, transitions));
}

QString Wording::collisions(const std::vector<Collision> &collisions, const StateTable &states,
                            const TransitionTable &transitions) {
    return text(sentences().collisions(collisions, states, transitions));
}

QString Wording::batchRefusal(const FileStore::BatchRefusal &refusal) {
    using Kind = FileStore::BatchRefusal::Kind;
    switch (refusal.kind) {
    case Kind::None:
        break;
    case Kind::InvisibleCharacter:
        return tr("Имя серии содержит невидимый или управляющий символ %1, поэтому файлы не "
                  "записаны.")
            .arg(refusal.subject);
    case Kind::BadName:
        return batchNameProblem(refusal.nameProblem, refusal.subject);
    case Kind::OnlyWhiteSpace:
        return tr("Имя серии состоит из одних пробелов, поэтому файлы не записаны.");
    case Kind::LeadingDot:
        return tr("Имя серии начинается с точки, а такие файлы скрыты, поэтому файлы не "
                  "записаны.");
    case Kind::TooLong:
        return tr("Имя серии слишком длинное: имя файла серии превысит предел папки «files» "
                  "(%1 байт), поэтому файлы не записаны.")
            .arg(refusal.subject);
    case Kind::Exists:
        return tr("Файл \"%1\" уже существует, поэтому серия не записана.").arg(refusal.subject);
    }
    return {};
}

QString Wording::batchNameProblem(BatchNameProblem problem, const QString &name) {
    switch (problem) {
    case BatchNameProblem::None:
        break;
    case BatchNameProblem::Empty:
        return tr("Имя серии пустое, поэтому файлы не записаны.");
    case BatchNameProblem::Backslash:
        return tr("Имя серии «%1» содержит обратную косую черту (подпапку папки «files» называют "
                  "через «/»), поэтому файлы не записаны.")
            .arg(name);
    case BatchNameProblem::ControlCharacter:
        return tr("Имя серии содержит управляющий символ, поэтому файлы не записаны.");
    case BatchNameProblem::Absolute:
        return tr("Имя серии «%1» начинается с «/», а серия пишется только внутрь папки «files», "
                  "поэтому файлы не записаны.")
            .arg(name);
    case BatchNameProblem::TrailingSlash:
        return tr("Имя серии «%1» кончается на «/», а после последней «/» нужно имя файла, "
                  "поэтому файлы не записаны.")
            .arg(name);
    case BatchNameProblem::EmptyFolderName:
        return tr("В имени серии «%1» между двумя «/» нет имени папки, поэтому файлы не записаны.")
            .arg(name);
    case BatchNameProblem::ParentFolder:
        return tr("Имя серии «%1» содержит «..», а это вывело бы файлы из папки «files», поэтому "
                  "файлы не записаны.")
            .arg(name);
    case BatchNameProblem::CurrentFolder:
        return tr("Имя серии «%1» содержит «.» вместо имени папки, поэтому файлы не записаны.")
            .arg(name);
    }
    return {};
}

QString Wording::batchWritten(int written, int count) {
    return tr("Записано файлов: %1 из %2.").arg(written).arg(count);
}

QString Wording::layoutIssue(const LayoutIssue &issue, const QString &shownPath) {
    using Kind = LayoutIssue::Kind;
    switch (issue.kind) {
    case Kind::None:
        break;
    case Kind::NotALayout:
        return tr("Расположение «%1» не использовано: это не файл расположения RG-FA.")
            .arg(shownPath);
    case Kind::BadLine:
        return tr("Расположение «%1» не использовано: строка %2 испорчена.")
            .arg(shownPath)
            .arg(issue.line);
    case Kind::Partial:
        return tr("Расположение «%1» не использовано: файл оборван, состояний в нём %2 из %3.")
            .arg(shownPath)
            .arg(issue.found)
            .arg(issue.expected);
    case Kind::Stale:
        if (issue.row >= 0)
            return tr("Расположение «%1» не использовано: грамматика изменилась, состояние "
                      "номер %2 теперь %3, а не %4.")
                .arg(shownPath)
                .arg(issue.row + 1)
                .arg(QString::fromLatin1(issue.name), QString::fromLatin1(issue.kept));
        return tr("Расположение «%1» не использовано: грамматика изменилась, состояний в ней %2, "
                  "а в расположении %3.")
            .arg(shownPath)
            .arg(issue.expected)
            .arg(issue.found);
    }
    return {};
}

QString Wording::layoutTaken(const QString &shownPath) {
    return tr("Расположение взято из «%1».").arg(shownPath);
}

} // namespace rgfa
