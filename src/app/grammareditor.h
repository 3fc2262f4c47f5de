#pragma once

#include <QPlainTextEdit>

#include <functional>

//! The grammar editor: a plain text editor whose text never grows past what the window loads
//! (FileStore::MaxFileSize as the file's bytes), so that no save writes a file the window
//! would refuse to open. A paste, a drop or a typed character that would pass the limit is
//! refused whole and `refused` is told.
class GrammarEditor : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit GrammarEditor(QWidget *parent = nullptr);

    //! Called with the sentence that says why a paste or a typed character was refused.
    std::function<void(const QString &sentence)> refused;

    //! Returns the size in bytes of the grammar file for the editor's text now.
    qint64 fileSize() const;
    //! Returns whether the text changes because of an undo or a redo (Ctrl+Z, Ctrl+Shift+Z or
    //! the menu), not a new edit.
    bool stepping() const { return m_stepping; }

protected:
    void insertFromMimeData(const QMimeData *source) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    //! Undoes (or redoes) one step, telling that it is one while it happens.
    void step(bool redo);

    bool m_stepping = false;
    //! Returns whether the text still fits when `added` replaces the selection.
    bool fits(QStringView added) const;
};
