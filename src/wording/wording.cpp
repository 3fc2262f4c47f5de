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

QStringList texts(const std::vector<std::string> &utf8) {
    QStringList out;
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

QString Wording::notes(const std::vector<GrammarNote> &notes, std::size_t most,
                       const LineText &lineText) {
    return text(sentences().notes(notes, most, lineText));
}

QStringList Wording::noteTexts(const std::vector<GrammarNote> &notes, const LineText &lineText) {
    return texts(sentences().noteTexts(notes, std::numeric_limits<std::size_t>::max(), lineText));
}

QStringList Wording::noteLines(const std::vector<GrammarNote> &notes, const LineText &lineText) {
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
    return text(sentences().listLineError(error, path.toStdString()));
}

QString Wording::expressionError(const ExpressionError &error) {
    return text(sentences().expressionError(error));
}

QString Wording::conversionProblem(const ConversionProblem &problem) {
    return text(sentences().conversionProblem(problem));
}

StepTable Wording::subsetTable(const Dfa &dfa, const SubsetRecord &record) {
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

QString Wording::jflapProblem(const JflapProblem &problem, const QString &path) {
    using Kind = JflapProblem::Kind;
    const QString subject = QString::fromUtf8(problem.subject);
    QString reason;
    switch (problem.kind) {
    case Kind::None:
        return {};
    case Kind::NotXml:
        reason = tr("файл не читается как XML (%1)").arg(subject);
        break;
    case Kind::DocumentType:
        reason = tr("объявление типа документа (DOCTYPE) в файле JFLAP не бывает и не читается");
        break;
    case Kind::TooLarge:
        reason = tr("файл длиннее %1 МиБ, больше, чем бывает у файла JFLAP")
                     .arg(problem.limit / (1024 * 1024));
        break;
    case Kind::NotJflap:
        reason = subject.isEmpty() ? tr("это не файл JFLAP: нет элемента structure")
                                   : tr("это не файл JFLAP: корневой элемент «%1», а не "
                                        "structure")
                                         .arg(subject);
        break;
    case Kind::UnknownType:
        reason =
            tr("тип «%1» не читается: только автомат (fa) и грамматика (grammar)").arg(subject);
        break;
    case Kind::BadNumber:
        reason = tr("«%1» — не координата").arg(subject);
        break;
    case Kind::MissingId:
        reason = tr("у состояния нет id");
        break;
    case Kind::RepeatedId:
        reason = tr("второе состояние с id «%1»").arg(subject);
        break;
    case Kind::UnknownState:
        reason = tr("переход называет состояние «%1», которого нет").arg(subject);
        break;
    case Kind::NoInitialState:
        reason = tr("у автомата нет начального состояния");
        break;
    case Kind::SeveralInitialStates:
        reason = tr("второе начальное состояние «%1»").arg(subject);
        break;
    case Kind::TooManyStates:
        reason = tr("грамматике нужно %1 состояний, а букв A–Z только %2")
                     .arg(problem.count)
                     .arg(problem.limit);
        break;
    case Kind::BadSymbol:
        reason = tr("в «%1» есть пробел или управляющий символ, а символом перехода он быть не "
                    "может")
                     .arg(subject);
        break;
    case Kind::CapitalSymbol:
        reason = tr("в «%1» заглавная буква «%2», а символы автомата — строчные буквы a–z: "
                    "заглавными грамматика называет нетерминалы")
                     .arg(subject)
                     .arg(QChar(static_cast<char16_t>(problem.count)));
        break;
    case Kind::TooManySymbols:
        reason = tr("в файле %1 символов, которые не буквы a–z, а свободных строчных букв для них "
                    "только %2")
                     .arg(problem.count)
                     .arg(problem.limit);
        break;
    case Kind::BadProduction:
        reason = tr("правило «%1» не праволинейное и не леволинейное").arg(subject);
        break;
    case Kind::NoProductions:
        reason = tr("в грамматике нет ни одного правила");
        break;
    case Kind::NoWord:
        reason = tr("автомат не принимает ни одного слова");
        break;
    case Kind::CrowdedElement:
        reason = tr("у элемента «%1» %2 атрибутов, а в файле JFLAP их бывает не больше %3")
                     .arg(subject)
                     .arg(problem.count)
                     .arg(problem.limit);
        break;
    case Kind::DeepElement:
        reason = tr("элемент «%1» вложен на глубину больше %2, а в файле JFLAP глубина не больше "
                    "нескольких уровней")
                     .arg(subject)
                     .arg(problem.limit);
        break;
    }
    return tr("«%1», строка %2: %3; ничего не записано.").arg(path).arg(problem.line).arg(reason);
}

QString Wording::jflapRenaming(const std::vector<SymbolRenaming> &renamed, const QString &path) {
    QStringList pairs;
    for (const SymbolRenaming &r : renamed)
        pairs.append(QStringLiteral("%1 → %2").arg(QString::fromUtf8(r.symbol), QChar(r.letter)));
    return tr("«%1»: символы, которые не буквы a–z, переименованы: %2.")
        .arg(path, pairs.join(QStringLiteral(", ")));
}

QString Wording::answerSheet(const AnswerSheet &sheet) {
    const auto utf8 = [](const std::string &bytes) { return QString::fromUtf8(bytes); };
    QString out = QStringLiteral("N: %1\nT: %2\nS: %3\n\n")
                      .arg(utf8(sheet.fields.n), utf8(sheet.fields.t), utf8(sheet.fields.s));
    if (sheet.problem) {
        out += conversionProblem(sheet.problem) + u'\n';
    } else {
        out += tr("Минимальный ДКА:") + u'\n' + utf8(dfaTableText(sheet.minimal)) + u'\n';
        // How it was made: the subset construction, then the rounds of minimisation.
        const auto steps = [&](const ConversionProblem &problem, const auto &table) {
            out += (problem ? conversionProblem(problem) + u'\n'
                            : utf8(formatTable(table(), TableFormat::Text))) +
                   u'\n';
        };
        steps(sheet.subset.problem, [&] { return subsetTable(sheet.dfa, sheet.subset); });
        steps(sheet.rounds.problem, [&] { return minimisationTable(sheet.rounds); });
        out += tr("Регулярное выражение:") + u' ' +
               (sheet.expression.problem ? conversionProblem(sheet.expression.problem)
                                         : utf8(sheet.expression.text)) +
               u'\n';
    }
    const auto words = [&](const std::vector<std::string> &list) {
        QStringList shown;
        for (const std::string &word : list)
            shown << (word.empty() ? QStringLiteral("ε") : utf8(word));
        // "нет" is no words here, not the answer "no": told apart for the translation.
        return shown.isEmpty() ? tr("нет", "no words") : shown.join(QStringLiteral(", "));
    };
    out += u'\n' + tr("Слова языка:") + u' ' + words(sheet.words.in) + u'\n';
    out += tr("Слова не из языка:") + u' ' + words(sheet.words.out) + u'\n';
    return out;
}

} // namespace rgfa
