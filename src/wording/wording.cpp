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
    return QString::fromUtf8(note.text);
}

QString Wording::numberedNote(const GrammarNote &note) {
    if (note.line <= 0)
        return Wording::note(note);
    return tr("строка %1: %2").arg(note.line).arg(Wording::note(note));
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
