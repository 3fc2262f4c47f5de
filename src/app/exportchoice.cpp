#include "exportchoice.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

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

// Whether `path` lies in `folder` or below it, by name: where the write is confined.
bool liesIn(const QString &path, const QString &folder) {
    const QString file = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QString root = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    return file.startsWith(root + u'/');
}

} // namespace

bool askReplaceInBox(QWidget *parent, const QString &question) {
    return QMessageBox::question(
               parent, QCoreApplication::translate("ExportChoice", "Экспорт рисунка"), question,
               QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

const QStringList &exportFilters() {
    static const QStringList filters = {
        QStringLiteral("PNG (*.png)"),          QStringLiteral("SVG (*.svg)"),
        QStringLiteral("BMP (*.bmp)"),          QStringLiteral("TikZ (*.tex)"),
        QStringLiteral("Graphviz DOT (*.dot)"),
    };
    return filters;
}

std::optional<ExportTarget> askExportTarget(const AskExportPath &ask, const AskReplace &replace,
                                            const QString &folder, const QString &base,
                                            QString &filter) {
    QString chosen = exportFilters().contains(filter) ? filter : exportFilters().constFirst();
    const QString start = QDir(folder).filePath(base + suffixOfFilter(chosen));
    QString path = ask(start, exportFilters().join(QLatin1String(";;")), &chosen);
    if (path.isEmpty())
        return std::nullopt;
    if (exportFilters().contains(chosen))
        filter = chosen;
    if (!pictureFormatOf(path))
        path += suffixOfFilter(chosen);
    const QFileInfo file(path);
    const QString confineTo = liesIn(path, folder) ? folder : QString();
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
    return ExportTarget{path, *pictureFormatOf(path), confineTo};
}

} // namespace rgfa
