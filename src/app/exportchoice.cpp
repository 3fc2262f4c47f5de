/*
 * Turns one save dialog into a path and a picture format. The filter strings drive it: their
 * suffix names the suggested file and completes a name typed without a known extension.
 */
#include "exportchoice.h"

#include <QDir>

namespace rgfa {

namespace {

// ".png" for "PNG (*.png)".
QString suffixOfFilter(const QString &filter) {
    const qsizetype open = filter.lastIndexOf(QLatin1String("(*"));
    const qsizetype close = filter.lastIndexOf(u')');
    if (open < 0 || close < open)
        return QStringLiteral(".png");
    // For "PNG (*.png)" open is 4 and close is 10, so mid(6, 4) gives ".png".
    return filter.mid(open + 2, close - open - 2);
}

} // namespace

const QStringList &exportFilters() {
    static const QStringList filters = {
        QStringLiteral("PNG (*.png)"),          QStringLiteral("SVG (*.svg)"),
        QStringLiteral("BMP (*.bmp)"),          QStringLiteral("TikZ (*.tex)"),
        QStringLiteral("Graphviz DOT (*.dot)"),
    };
    return filters;
}

std::optional<ExportTarget> askExportTarget(const AskExportPath &ask, const QString &folder,
                                            const QString &base, QString &filter) {
    QString chosen = exportFilters().contains(filter) ? filter : exportFilters().constFirst();
    const QString start = QDir(folder).filePath(base + suffixOfFilter(chosen));
    QString path = ask(start, exportFilters().join(QLatin1String(";;")), &chosen);
    if (path.isEmpty())
        return std::nullopt;
    // The caller's filter changes only for a listed choice and stays as it was on cancelling.
    if (exportFilters().contains(chosen))
        filter = chosen;
    if (!pictureFormatOf(path))
        path += suffixOfFilter(chosen);
    // The dereference needs pictureFormatOf() to know every suffix in exportFilters().
    return ExportTarget{path, *pictureFormatOf(path)};
}

} // namespace rgfa
