/*
 * Loads and saves the layout file that sits beside a grammar file, its path derived from the
 * grammar's. The stamp a load returns is meant to be handed to the next save, which checks it
 * before writing and renews it afterwards.
 */
#include "layoutfile.h"

#include "wholefile.h"

#include <QFileInfo>

namespace rgfa {

QString layoutPathOf(const QString &grammarPath) {
    return grammarPath + QLatin1String(LayoutSuffix.data(), qsizetype(LayoutSuffix.size()));
}

LayoutLoad loadLayoutBeside(const QString &grammarPath) {
    LayoutLoad load;
    const QString path = layoutPathOf(grammarPath);
    const QFileInfo info(path);
    // A link that leads nowhere counts as present, so the caller gets the read's error rather than
    // "no layout".
    load.present = info.exists() || info.isSymLink();
    if (!load.present)
        return load;
    // A layout is as long as the grammar's table, so the grammars' limit bounds it too.
    const std::optional<std::string> bytes =
        readFileBytes(path, load.error, ReadKind::RegularFile, &load.stamp);
    if (!bytes)
        return load;
    LayoutReading reading = readLayoutText(*bytes);
    load.layout = std::move(reading.layout);
    load.issue = reading.issue;
    return load;
}

bool saveLayoutBeside(const QString &grammarPath, const SavedLayout &layout, QString &error,
                      FileStamp *stamp) {
    const QString path = layoutPathOf(grammarPath);
    if (stamp && !unchangedSince(path, *stamp, error))
        return false;
    const std::string text = layoutText(layout);
    const QByteArrayView bytes(text.data(), qsizetype(text.size()));
    if (!writeWholeFile(path, bytes, error, QFileInfo(path).absolutePath()))
        return false;
    // Without the new stamp, the next save would take this one for another program's change.
    if (stamp)
        *stamp = writtenStamp(path, bytes);
    return true;
}

} // namespace rgfa
