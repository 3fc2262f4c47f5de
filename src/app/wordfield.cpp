#include "wordfield.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTimer>

#include <memory>

namespace rgfa {

QString overlongWordText(int limit) {
    return QCoreApplication::translate("WordField",
                                       "Поле «Слово:» берёт не больше %1 символов, и более длинное "
                                       "слово не вставлено: его проверяет «Слова...».")
        .arg(limit);
}

void keepWordsWhole(QLineEdit *field, std::function<void(const QString &)> refused) {
    // The text as the field last announced it: an input that it cut has put part of its text
    // in by the time the field says so.
    auto announced = std::make_shared<QString>(field->text());
    QObject::connect(field, &QLineEdit::textChanged, field,
                     [announced](const QString &text) { *announced = text; });
    QObject::connect(field, &QLineEdit::inputRejected, field, [field, announced, refused] {
        if (field->text().size() < field->maxLength())
            return; // not for its length
        const bool cut = field->text() != *announced;
        // Undone once the field has finished the input it is in the middle of.
        QTimer::singleShot(0, field, [field, cut, refused] {
            if (cut && field->isUndoAvailable())
                field->undo();
            refused(overlongWordText(field->maxLength()));
        });
    });
}

bool putWord(QLineEdit *field, const QString &word) {
    if (word.size() > field->maxLength())
        return false;
    field->setText(word);
    return true;
}

} // namespace rgfa
