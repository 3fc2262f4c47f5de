#pragma once

#include "grammarfile.h"

#include <QString>

#include <utility>

//! The grammar file whose text the editor holds and that text as it was last loaded or saved.
//! The window's title, its mark of unsaved changes and the question on closing follow from it.
class OpenFile {
public:
    //! No file: the editor holds `startText`, the grammar it starts with.
    explicit OpenFile(QString startText) : m_text(std::move(startText)) {}

    //! The editor now holds `text`, as read from or written to the file at `path`, which was
    //! then as `stamp` describes it; `readAsUtf8` when it was read as UTF-8 for its byte-order
    //! mark, so that the next save says it writes Windows-1251.
    void opened(const QString &path, const QString &text, const rgfa::FileStamp &stamp,
                bool readAsUtf8 = false);
    //! Returns whether the file was read as UTF-8 and not saved since.
    bool readAsUtf8() const { return m_readAsUtf8; }
    //! The file is gone; the editor's text stays and belongs to no file.
    void forget() {
        m_path.clear();
        m_stamp = {};
        m_readAsUtf8 = false;
    }

    //! Returns whether the editor's text belongs to a file.
    bool hasFile() const { return !m_path.isEmpty(); }
    //! Returns the absolute path of the file, or empty text.
    const QString &path() const { return m_path; }
    //! Returns what the file was when last read or written; a save into it refuses to write
    //! when the file on disk is no longer so.
    const rgfa::FileStamp &stamp() const { return m_stamp; }
    //! Returns the file's name without its folder, or empty text.
    QString name() const;
    //! Returns whether `editorText` differs from the text last loaded or saved.
    bool isModified(const QString &editorText) const { return editorText != m_text; }
    //! Returns whether closing must ask first: a file's text with changes not saved. The
    //! grammar the window starts with belongs to no file and never asks.
    bool needsQuestion(const QString &editorText) const {
        return hasFile() && isModified(editorText);
    }
    //! Returns the window's title: "RG-FA", the file's name and "*" while `editorText` differs
    //! from the text last loaded or saved.
    QString title(const QString &editorText) const;

private:
    QString m_path;
    QString m_text;
    rgfa::FileStamp m_stamp;
    bool m_readAsUtf8 = false;
};
