/*
 * Turns a table of picture formats into dialog filters and tooltip text, and runs the dialogue
 * that settles an export's path, format and confinement. The path and replacement questions come
 * in as callbacks, so the flow itself opens no dialog. The caller's filter string carries the last
 * choice from one export to the next. Nothing is written here; the result only tells the writer
 * where to go.
 */
#include "exportchoice.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

namespace rgfa {

namespace {

// ".png" for "PNG (*.png)".
QString suffixOfFilter(const QString &filter) {
    // Searching from the end lets a label hold parentheses of its own. For "PNG (*.png)" open is 4
    // and close is 10, so the four characters from 6 give ".png".
    const qsizetype open = filter.lastIndexOf(QLatin1String("(*"));
    const qsizetype close = filter.lastIndexOf(u')');
    if (open < 0 || close < open)
        return QStringLiteral(".png");
    return filter.mid(open + 2, close - open - 2);
}

} // namespace

QString confinementOf(const QString &path, const QString &folder) {
    const QString file = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QString root = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    // The added slash keeps a sibling such as "/a/grammars2/x.png" from counting as inside
    // "/a/grammars". Paths are compared as text, with links left unresolved.
    return file.startsWith(root + u'/') ? folder : QString();
}

bool askReplaceInBox(QWidget *parent, const QString &question) {
    return QMessageBox::question(
               parent, QCoreApplication::translate("ExportChoice", "Экспорт рисунка"), question,
               QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

QStringList exportFilters(FormatTable table) {
    QStringList filters;
    for (const PictureFormatRow &row : table)
        filters.append(QStringLiteral("%1 (*.%2)").arg(rowText(row.label), rowText(row.extension)));
    return filters;
}

QString exportToolTip(FormatTable table) {
    QStringList names;
    for (const PictureFormatRow &row : table)
        names.append(rowText(row.name));
    // The window's own text, translated in its context.
    return QCoreApplication::translate("TForm1", "Записать рисунок в файл %1")
        .arg(listed(names, QCoreApplication::translate("TForm1", "%1 или %2")));
}

std::optional<ExportTarget> askExportTarget(const AskExportPath &ask, const AskReplace &replace,
                                            const QString &folder, const QString &base,
                                            QString &filter, FormatTable table) {
    const QStringList filters = exportFilters(table);
    // A remembered filter that this table lacks gives way to the first, so the table must not be
    // empty.
    QString chosen = filters.contains(filter) ? filter : filters.constFirst();
    const QString start = QDir(folder).filePath(base + suffixOfFilter(chosen));
    QString path = ask(start, filters.join(QLatin1String(";;")), &chosen);
    if (path.isEmpty())
        return std::nullopt;
    if (filters.contains(chosen))
        filter = chosen;
    // The suffix is added before the checks below, so they and the question concern the final
    // name.
    if (!pictureFormatOf(path, table))
        path += suffixOfFilter(chosen);
    const QFileInfo file(path);
    const QString confineTo = confinementOf(path, folder);
    // In the grammar folder a link is refused by the write itself, with its reason.
    if (file.isSymLink() && confineTo.isEmpty()) {
        const QString question =
            QCoreApplication::translate("ExportChoice", "%1 — ссылка на %2. Заменить %2?")
                .arg(file.fileName(), QDir::toNativeSeparators(file.symLinkTarget()));
        if (!replace(question))
            return std::nullopt;
    } else if (file.exists() && !file.isSymLink() &&
               !replace(QCoreApplication::translate("ExportChoice", "%1 уже существует. Заменить?")
                            .arg(file.fileName()))) {
        return std::nullopt;
    }
    return ExportTarget{path, *pictureFormatOf(path, table), confineTo};
}

} // namespace rgfa
