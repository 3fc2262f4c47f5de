#pragma once

#include "grammarfile.h"
#include "layout/savedlayout.h"

#include <QString>

#include <optional>

namespace rgfa {

//! Returns the path of the layout kept beside the grammar file at `grammarPath`: the grammar's
//! path followed by ".layout", "files/abc.rg-fa.layout" for "files/abc.rg-fa".
QString layoutPathOf(const QString &grammarPath);

//! What was found beside a grammar file.
struct LayoutLoad {
    bool present = false;              //!< a file of the layout's name is there
    std::optional<SavedLayout> layout; //!< the layout, when it was read whole
    LayoutIssue issue;                 //!< why the text read is no layout
    QString error;                     //!< why the file could not be read, one sentence
    FileStamp stamp;                   //!< the file as read, for a later save to check
};

//! Reads the layout beside the grammar file at `grammarPath`, when there is one. Whether it
//! fits the grammar is for the caller to ask (layoutFit).
LayoutLoad loadLayoutBeside(const QString &grammarPath);

//! Writes `layout` beside the grammar file at `grammarPath` through writeWholeFile, confined
//! to the grammar's own folder as grammar saves in "files" are. When `stamp` is given and
//! valid, the save is refused, with nothing written, unless the file on disk is still what the
//! stamp describes; on success `stamp` describes the file as written. On failure returns false
//! and sets `error` to one sentence naming the file.
bool saveLayoutBeside(const QString &grammarPath, const SavedLayout &layout, QString &error,
                      FileStamp *stamp = nullptr);

} // namespace rgfa
