#pragma once

#include "grammarfile.h"

#include <QString>

#include <cstddef>
#include <utility>
#include <vector>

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
    //! Returns whether closing must ask first: a text that differs from what was last loaded
    //! or saved, or from the grammar the window starts with.
    bool needsQuestion(const QString &editorText) const { return isModified(editorText); }
    //! Returns the window's title: "RG-FA", the file's name and "*" while `editorText` differs
    //! from the text last loaded or saved.
    QString title(const QString &editorText) const;

private:
    QString m_path;
    QString m_text;
    rgfa::FileStamp m_stamp;
    bool m_readAsUtf8 = false;
};

//! Which file the editor's text belongs to at each point of the editor's undo history. A load
//! is one undo step: undoing it gives back the file it replaced, with its stamp and the text it
//! last loaded or saved, and redoing it gives back the loaded file. So Ctrl+Z and Ctrl+Shift+Z
//! never carry one file's text under another file's name.
//!
//! A position is the count of undo commands before the editor's text (what
//! QTextDocument::availableUndoSteps() returns); it only grows with the history and undoing
//! lowers it.
class FileHistory {
public:
    //! No load yet: the editor holds `startText`, which belongs to no file.
    explicit FileHistory(QString startText) : m_files{OpenFile(std::move(startText))} {}

    //! Returns the file of the text the editor holds now.
    OpenFile &current() { return m_files[m_current]; }
    const OpenFile &current() const { return m_files[m_current]; }

    //! A load (or a new, empty grammar) ended at `position`: from there on the text is `file`'s,
    //! `text` as read. `leftText` is the text it replaced, which undoing the load brings back.
    void loaded(int position, const OpenFile &file, const QString &text, const QString &leftText);
    //! The file at `path` was read or written with `text` and is now as `stamp` says: every
    //! point of the history that belongs to it compares with that text and saves over that
    //! stamp, so that a save of ours never counts as a change by another program.
    //! `readAsUtf8` when it was read as UTF-8 for its byte-order mark; a save clears it.
    void stored(const QString &path, const QString &text, const rgfa::FileStamp &stamp,
                bool readAsUtf8 = false);
    //! The editor's history stands at `position`, moved there by an undo or a redo when
    //! `stepping`, else by a new edit, which drops every load that had been undone. Returns
    //! whether the current file changed.
    bool follow(int position, bool stepping);
    //! Returns the file left with changes that were never saved, which Ctrl+Z in the editor
    //! brings back, nearest first; the current file is not among them.
    std::vector<const OpenFile *> leftUnsaved() const;

private:
    struct Load {
        int position;     // where the load ended
        QString leftText; // the text of the file before it when the load happened
    };
    std::vector<OpenFile> m_files; // m_files[i + 1] is the file of m_loads[i]
    std::vector<Load> m_loads;
    std::size_t m_current = 0;
    int m_position = 0; // where the history stood when last followed
};
