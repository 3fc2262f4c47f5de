#include "wording.h"

#include "textcodec.h"

#include <algorithm>

namespace rgfa {

QString Wording::refusal(const WordCheck &check) {
    switch (check.refusal) {
    case Refusal::None:
        break;
    case Refusal::NotATerminal: {
        // The word came in the grammar's code page: the byte shows as the character typed,
        // unless it is a control character.
        const QChar shown = TextCodec::toChar(static_cast<unsigned char>(check.symbol));
        if (!shown.isPrint())
            return tr("символ на месте %1 — не терминал").arg(check.position);
        return tr("символ «%1» на месте %2 — не терминал").arg(shown).arg(check.position);
    }
    case Refusal::NoRules:
        return tr("в грамматике нет правил");
    case Refusal::NotInLanguage:
        if (check.stop) {
            const QString stop = runStop(*check.stop);
            if (!stop.isEmpty())
                return stop;
        }
        return tr("%1 не выводит это слово").arg(QChar::fromLatin1(check.symbol));
    case Refusal::TooLong:
        return check.method == CheckMethod::SubstringTable
                   ? tr("длина слова %1 больше предела %2 для смешанной грамматики")
                         .arg(check.length)
                         .arg(check.limit)
                   : tr("длина слова %1 больше предела %2 для этой грамматики")
                         .arg(check.length)
                         .arg(check.limit);
    }
    return {};
}

QString Wording::runStop(const RunStop &stop) {
    // A long prefix keeps its end, next to where the run stops.
    constexpr std::size_t ShownLetters = 40;
    QString prefix = QString::fromLatin1(stop.prefix);
    if (stop.prefix.size() > ShownLetters)
        prefix = QStringLiteral("…") + prefix.right(static_cast<qsizetype>(ShownLetters));
    const QString where = stop.prefix.empty() ? tr("в начале") : tr("после «%1»").arg(prefix);
    QStringList names;
    for (const std::string &name : stop.states)
        names.append(QString::fromLatin1(name));
    const bool one = names.size() == 1;
    switch (stop.outcome) {
    case RunOutcome::NoMove:
        if (names.isEmpty())
            return tr("%1 — ни одного состояния").arg(where);
        return (one ? tr("%1 — состояние %2, хода по «%3» нет")
                    : tr("%1 — состояния %2, хода по «%3» нет"))
            .arg(where, names.join(QStringLiteral(", ")), QString(QLatin1Char(stop.letter)));
    case RunOutcome::NotFinal:
        if (names.isEmpty())
            return tr("%1 слово кончилось — ни одного состояния").arg(where);
        return (one ? tr("%1 слово кончилось — состояние %2 не заключительное")
                    : tr("%1 слово кончилось — состояния %2 не заключительные"))
            .arg(where, names.join(QStringLiteral(", ")));
    case RunOutcome::Running:
    case RunOutcome::Accepted:
        break;
    }
    return {};
}

QString Wording::runVerdict(const WordRun &run) {
    switch (run.outcome()) {
    case RunOutcome::Running:
        break;
    case RunOutcome::Accepted:
        return tr("принято");
    case RunOutcome::NoMove:
    case RunOutcome::NotFinal:
        return tr("не принято: %1").arg(runStop(stopOf(run)));
    }
    return {};
}

QString Wording::runState(const WordRun &run) {
    if (run.outcome() != RunOutcome::Running)
        return runVerdict(run);
    QStringList names;
    for (const std::string &name : run.stateNames())
        names.append(QString::fromLatin1(name));
    // One state is named alone: a DFA names its states by their sets, which braces would wrap
    // again.
    return (names.size() == 1 ? tr("прочитано букв: %1 из %2; состояние %3")
                              : tr("прочитано букв: %1 из %2; состояния {%3}"))
        .arg(run.position())
        .arg(run.word().size())
        .arg(names.join(QLatin1Char(',')));
}

QString Wording::runLine(const WordRun &run) {
    const QString word = QString::fromLatin1(run.word());
    const qsizetype read = static_cast<qsizetype>(run.position());
    return tr("«%1|%2»: %3").arg(word.left(read), word.mid(read), runState(run));
}

QString Wording::verdict(const WordCheck &check) {
    switch (check.verdict) {
    case Verdict::Derived:
        return tr("да: %1").arg(QString::fromUtf8(check.derivation));
    case Verdict::NotDerived:
        return tr("нет: %1").arg(refusal(check));
    case Verdict::TooLong:
        return tr("не проверено: %1").arg(refusal(check));
    }
    return {};
}

QString Wording::note(const GrammarNote &note) {
    const QString symbol = QString::fromLatin1(note.symbol);
    switch (note.kind) {
    case NoteKind::Form:
        switch (note.form) {
        case GrammarKind::NoRules:
            return tr("в грамматике нет правил");
        case GrammarKind::RightAndLeftLinear:
            return tr("грамматика праволинейная и леволинейная");
        case GrammarKind::RightLinear:
            return tr("грамматика праволинейная");
        case GrammarKind::LeftLinear:
            return tr("грамматика леволинейная");
        case GrammarKind::Mixed:
            return tr("грамматика смешанная: «%1» (строка %2) праволинейна, «%3» (строка %4) "
                      "леволинейна")
                .arg(symbol, QString::number(note.symbolLine), QString::fromLatin1(note.other),
                     QString::number(note.otherLine));
        }
        break;
    case NoteKind::NotARule:
        return tr("не правило: правило имеет вид A->…");
    case NoteKind::SpacesOnly:
        return tr("строка из одних пробелов");
    case NoteKind::BlankRightSide:
        return tr("пустая правая часть (пустое слово пишется #)");
    case NoteKind::BlankAlternative:
        return tr("пустая альтернатива (пустое слово пишется #)");
    case NoteKind::Misfit:
        return tr("альтернатива «%1» не подходит ни под один вид: #, a, B, aB, Ba").arg(symbol);
    case NoteKind::NotDrawn:
        return tr("альтернатива «%1» не видна на схеме: стрелка несёт одну букву").arg(symbol);
    case NoteKind::UndefinedNonterminal:
        return note.stopsDrawing
                   ? tr("нетерминал %1 не имеет правил, на нём обрывается схема").arg(symbol)
                   : tr("нетерминал %1 не имеет правил").arg(symbol);
    case NoteKind::DrawingStops:
        return tr("здесь обрывается схема: нет состояния «%1»").arg(symbol);
    case NoteKind::Unreachable:
        return tr("нетерминал %1 недостижим из %2").arg(symbol, QString::fromLatin1(note.other));
    case NoteKind::Unproductive:
        return note.emptyLanguage
                   ? tr("нетерминал %1 не выводит ни одного слова: язык пуст").arg(symbol)
                   : tr("нетерминал %1 не выводит ни одного слова").arg(symbol);
    }
    return {};
}

QString Wording::numberedNote(const GrammarNote &note) {
    if (note.line <= 0)
        return Wording::note(note);
    return tr("строка %1: %2").arg(QString::number(note.line), Wording::note(note));
}

QString Wording::notes(const std::vector<GrammarNote> &notes, std::size_t most) {
    return Wording::notes(notes, most, {});
}

QString Wording::notes(const std::vector<GrammarNote> &notes, std::size_t most,
                       const LineText &lineText) {
    QStringList parts;
    const std::size_t shown = std::min(notes.size(), most);
    parts.reserve(static_cast<qsizetype>(shown) + 1);
    int faultLine = 0; // the line whose fault is named already
    for (std::size_t k = 0; k < shown; ++k) {
        const GrammarNote &note = notes[k];
        const bool aboutForm =
            note.kind == NoteKind::NotARule || note.kind == NoteKind::BlankRightSide ||
            note.kind == NoteKind::BlankAlternative || note.kind == NoteKind::Misfit;
        if (lineText && aboutForm && note.line != faultLine) {
            faultLine = note.line;
            if (const auto fault = rgfa::lineFault(lineText(note.line))) {
                parts << tr("строка %1: %2").arg(QString::number(note.line), lineFault(*fault));
                continue;
            }
        }
        parts << numberedNote(note);
    }
    if (shown < notes.size())
        parts << tr("ещё заметок: %1").arg(notes.size() - shown);
    return parts.join(QLatin1String("; "));
}

QString Wording::lineFault(const LineFault &fault) {
    // An alternative of thousands of letters is named by its start.
    constexpr std::size_t MostShown = 60;
    const std::u32string_view text(fault.text);
    QString shown =
        QString::fromUcs4(text.data(), static_cast<qsizetype>(std::min(text.size(), MostShown)));
    if (text.size() > MostShown)
        shown += u'…';
    const QString column = QString::number(fault.column);
    switch (fault.kind) {
    case LineFaultKind::Space:
        if (text == U" ")
            return tr("пробел в позиции %1").arg(column);
        if (text == U"\t")
            return tr("табуляция в позиции %1").arg(column);
        return tr("неразрывный пробел в позиции %1").arg(column);
    case LineFaultKind::Arrow:
        return tr("«%1» в позиции %2 вместо «->»").arg(shown, column);
    case LineFaultKind::Epsilon:
        return tr("«%1» в позиции %2: пустое слово пишется «#»").arg(shown, column);
    case LineFaultKind::Lookalike:
        return tr("кириллическая «%1» в позиции %2").arg(shown, column);
    case LineFaultKind::LeftSide:
        return tr("левая часть правила — заглавная латинская буква, а в позиции %1 «%2»")
            .arg(column, shown);
    case LineFaultKind::NoArrow:
        return tr("в позиции %1 нет «->» после левой части").arg(column);
    case LineFaultKind::EmptyAlternative:
        return tr("пустая альтернатива в позиции %1 (пустое слово пишется #)").arg(column);
    case LineFaultKind::Misfit:
        return tr("альтернатива «%1» в позиции %2 не подходит ни под один вид: #, a, B, aB, Ba")
            .arg(shown, column);
    }
    return {};
}

QString Wording::expressionError(const ExpressionError &error) {
    const QString found = QString::fromUtf8(error.found);
    switch (error.kind) {
    case ExpressionErrorKind::None:
        break;
    case ExpressionErrorKind::Empty:
        return tr("Выражение пусто (пустое слово пишется ε).");
    case ExpressionErrorKind::UnexpectedCharacter:
        return tr("Позиция %1: «%2» — не буква a–z, не |, *, +, ?, скобка, ε или ∅.")
            .arg(error.column)
            .arg(found);
    case ExpressionErrorKind::NothingToRepeat:
        return tr("Позиция %1: перед «%2» нет выражения, которое оно повторяет.")
            .arg(error.column)
            .arg(found);
    case ExpressionErrorKind::EmptyAlternative:
        return tr("Позиция %1: пустая альтернатива у «%2» (пустое слово пишется ε).")
            .arg(error.column)
            .arg(found);
    case ExpressionErrorKind::Unclosed:
        return tr("Позиция %1: скобка «(» не закрыта.").arg(error.column);
    case ExpressionErrorKind::Unopened:
        return tr("Позиция %1: скобка «)» ничего не закрывает.").arg(error.column);
    }
    return {};
}

QString Wording::conversionProblem(const ConversionProblem &problem) {
    switch (problem.kind) {
    case ConversionProblemKind::None:
        break;
    case ConversionProblemKind::NoRules:
        return tr("В грамматике нет ни одного правила, поэтому автомата нет.");
    case ConversionProblemKind::Mixed:
        return tr("В грамматике есть и правые (wB), и левые (Bw) альтернативы; такая грамматика "
                  "может быть не регулярной, поэтому автомат не строится.");
    case ConversionProblemKind::TooManyStates:
        return tr("У детерминированного автомата больше %1 состояний; построение подмножеств "
                  "остановлено.")
            .arg(problem.limit);
    case ConversionProblemKind::ExpressionTooLong:
        return tr("Регулярное выражение длиннее %1 символов и не показано.").arg(problem.limit);
    case ConversionProblemKind::ChainTooLong:
        return tr("У автомата грамматики %1 состояний (с цепочками длинных терминальных слов), "
                  "больше %2; автомат не строится.")
            .arg(problem.count)
            .arg(problem.limit);
    case ConversionProblemKind::SetsTooLarge:
        return tr("Множества состояний детерминированного автомата вместе содержат больше %1 "
                  "состояний; построение подмножеств остановлено.")
            .arg(problem.limit);
    case ConversionProblemKind::TooManyNonterminals:
        return tr("У минимального автомата %1 состояний, а грамматика называет не больше %2 "
                  "нетерминалов (A–Z).")
            .arg(problem.count)
            .arg(problem.limit);
    case ConversionProblemKind::InputTooLong:
        return tr("Выражение из %1 символов длиннее предела %2 и не читается.")
            .arg(problem.count)
            .arg(problem.limit);
    }
    return {};
}

QString Wording::collision(const Collision &c, const StateTable &states,
                           const TransitionTable &transitions) {
    const auto state = [&](int row) { return TextCodec::toText(states.name(row)); };
    // A label of thousands of letters is named by its start: the note stays readable, and
    // wording it stays quick.
    constexpr std::size_t MostLabelShown = 60;
    const auto label = [&](int edge) {
        const std::string_view text = transitions.labels(edge);
        if (text.size() <= MostLabelShown)
            return TextCodec::toText(text);
        return TextCodec::toText(text.substr(0, MostLabelShown)) + u'…';
    };
    switch (c.kind) {
    case CollisionKind::EdgeThroughState:
        if (c.edge < 0)
            return tr("стартовая стрелка проходит через состояние %1").arg(state(c.state));
        return tr("ребро %1→%2 проходит через состояние %3")
            .arg(TextCodec::toText(transitions.from(c.edge)),
                 TextCodec::toText(transitions.to(c.edge)), state(c.state));
    case CollisionKind::LabelOnState:
        return tr("подпись %1 закрыта состоянием %2").arg(label(c.edge), state(c.state));
    case CollisionKind::LabelOnLabel:
        return tr("подпись %1 закрывает подпись %2").arg(label(c.edge), label(c.otherEdge));
    case CollisionKind::StatesOverlap:
        return tr("состояния %1 и %2 наложены друг на друга")
            .arg(state(c.state), state(c.otherState));
    case CollisionKind::StateOutside:
        return tr("состояние %1 выходит за край рисунка").arg(state(c.state));
    }
    return {};
}

QString Wording::collisions(const std::vector<Collision> &collisions, const StateTable &states,
                            const TransitionTable &transitions) {
    QStringList parts;
    parts.reserve(static_cast<qsizetype>(collisions.size()));
    for (const Collision &c : collisions)
        parts << collision(c, states, transitions);
    return parts.join(QStringLiteral("; "));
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
        reason =
            tr("в «%1» есть символ, которого нет в грамматиках из букв a–z и A–Z").arg(subject);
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
    }
    return tr("«%1», строка %2: %3; ничего не записано.").arg(path).arg(problem.line).arg(reason);
}

QString Wording::answerSheet(const AnswerSheet &sheet) {
    const auto utf8 = [](const std::string &bytes) { return QString::fromUtf8(bytes); };
    QString out = QStringLiteral("N: %1\nT: %2\nS: %3\n\n")
                      .arg(utf8(sheet.fields.n), utf8(sheet.fields.t), utf8(sheet.fields.s));
    if (sheet.problem) {
        out += conversionProblem(sheet.problem) + u'\n';
    } else {
        out += tr("Минимальный ДКА:") + u'\n' + utf8(dfaTableText(sheet.minimal)) + u'\n';
        out += tr("Регулярное выражение:") + u' ' +
               (sheet.expression.problem ? conversionProblem(sheet.expression.problem)
                                         : utf8(sheet.expression.text)) +
               u'\n';
    }
    const auto words = [&](const std::vector<std::string> &list) {
        QStringList shown;
        for (const std::string &word : list)
            shown << (word.empty() ? QStringLiteral("ε") : utf8(word));
        return shown.isEmpty() ? tr("нет") : shown.join(QStringLiteral(", "));
    };
    out += u'\n' + tr("Слова языка:") + u' ' + words(sheet.words.in) + u'\n';
    out += tr("Слова не из языка:") + u' ' + words(sheet.words.out) + u'\n';
    return out;
}

} // namespace rgfa
