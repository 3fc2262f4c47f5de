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
    QStringList parts;
    const std::size_t shown = std::min(notes.size(), most);
    parts.reserve(static_cast<qsizetype>(shown) + 1);
    for (std::size_t k = 0; k < shown; ++k)
        parts << numberedNote(notes[k]);
    if (shown < notes.size())
        parts << tr("ещё заметок: %1").arg(notes.size() - shown);
    return parts.join(QLatin1String("; "));
}

} // namespace rgfa
