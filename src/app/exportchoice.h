#pragma once

#include "pictureexport.h"

#include <QString>
#include <QStringList>

class QWidget;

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

//! Asks whether to replace a file, with `question` naming it (and a link's target); a message
//! box with Yes and No unless replaced (tests do).
using AskReplace = std::function<bool(const QString &question)>;
//! The question box AskReplace shows by default, over `parent`.
bool askReplaceInBox(QWidget *parent, const QString &question);

//! The folder a write to `path` must stay in: `folder`, the grammar folder, for a path in it or
//! below it (by name), so that the write never goes through a link planted there; otherwise
//! empty, for a place the user chose elsewhere.
QString confinementOf(const QString &path, const QString &folder);

//! Where a picture goes and in which format; `confineTo` is the folder the write must stay in
//! (the grammar folder, for a path in it), or empty.
struct ExportTarget {
    QString path;
    PictureFormat format;
    QString confineTo;
};

//! Asks where to export a picture named `base` in `folder`, the grammar folder, offering
//! `filter` first; a name typed without a known extension takes the chosen filter's. `filter`
//! becomes the one chosen. A path in `folder` is written as saves are, never through a link;
//! elsewhere an existing file or link is replaced only when `replace` agrees to a question
//! that names it, and a link's target. Returns nothing when cancelled.
std::optional<ExportTarget> askExportTarget(const AskExportPath &ask, const AskReplace &replace,
                                            const QString &folder, const QString &base,
                                            QString &filter, FormatTable table = pictureFormats());

} // namespace rgfa
