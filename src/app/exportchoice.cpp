#include "exportchoice.h"

#include <QCoreApplication>
#include <QDir>

namespace rgfa {

namespace {

// ".png" for "PNG (*.png)".
QString suffixOfFilter(const QString &filter) {
    const qsizetype open = filter.lastIndexOf(QLatin1String("(*"));
    const qsizetype close = filter.lastIndexOf(u')');
    if (open < 0 || close < open)
        return QStringLiteral(".png");
    return filter.mid(open + 2, close - open - 2);
}

} // namespace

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

std::optional<ExportTarget> askExportTarget(const AskExportPath &ask, const QString &folder,
                                            const QString &base, QString &filter,
                                            FormatTable table) {
    const QStringList filters = exportFilters(table);
    QString chosen = filters.contains(filter) ? filter : filters.constFirst();
    const QString start = QDir(folder).filePath(base + suffixOfFilter(chosen));
    QString path = ask(start, filters.join(QLatin1String(";;")), &chosen);
    if (path.isEmpty())
        return std::nullopt;
    if (filters.contains(chosen))
        filter = chosen;
    if (!pictureFormatOf(path, table))
        path += suffixOfFilter(chosen);
    return ExportTarget{path, *pictureFormatOf(path, table)};
}

} // namespace rgfa
