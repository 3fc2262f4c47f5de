#pragma once

#include "pictureexport.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace rgfa {

//! The export dialog's choices, one a format of `table` ("PNG (*.png)"); the first is the one
//! offered before any export.
QStringList exportFilters(FormatTable table = pictureFormats());

//! The tooltip of the window's export button, naming the formats of `table`.
QString exportToolTip(FormatTable table = pictureFormats());

//! Asks for a path as QFileDialog::getSaveFileName does: starts at `startPath` with
//! `*selectedFilter` chosen among `filters`, returns the chosen path (empty when cancelled).
using AskExportPath = std::function<QString(const QString &startPath, const QString &filters,
                                            QString *selectedFilter)>;

//! Where a picture goes and in which format.
struct ExportTarget {
    QString path;
    PictureFormat format;
};

//! Asks where to export a picture named `base` in `folder`, offering `filter` first; a name
//! typed without a known extension takes the chosen filter's. `filter` becomes the one chosen.
//! Returns nothing when cancelled.
std::optional<ExportTarget> askExportTarget(const AskExportPath &ask, const QString &folder,
                                            const QString &base, QString &filter,
                                            FormatTable table = pictureFormats());

} // namespace rgfa
