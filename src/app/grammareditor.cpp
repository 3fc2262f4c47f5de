/*
 * Keeps the editor's text within FileStore::MaxFileSize, counted as the bytes of the saved file.
 * Pasted and typed text is measured by fits() before the base class inserts it, so a refusal
 * leaves the text and the selection as they were. Undo and redo from the keyboard and the context
 * menu go through step(), so that stepping() tells them from new edits.
 */
#include "grammareditor.h"

#include "editortext.h"
#include "filestore.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QTextBlock>

GrammarEditor::GrammarEditor(QWidget *parent) : QPlainTextEdit(parent) {}

qint64 GrammarEditor::fileSize() const {
    // Each line break between blocks is written as CR LF; the document counts one character
    // for each, and one more at its end.
    const QTextDocument *text = document();
    // For "ab" and "cd" on two lines the document counts 6 characters and 2 blocks: 6 - 1 + 1 = 6
    // bytes.
    return qint64{text->characterCount()} - 1 + (text->blockCount() - 1);
}

bool GrammarEditor::fits(QStringView added) const {
    const QTextCursor cursor = textCursor();
    qint64 removed = 0;
    if (cursor.hasSelection()) {
        const QTextDocument *text = document();
        // A selected line break is one character but two bytes, so each block boundary inside the
        // selection adds one.
        const int breaks = text->findBlock(cursor.selectionEnd()).blockNumber() -
                           text->findBlock(cursor.selectionStart()).blockNumber();
        removed = qint64{cursor.selectionEnd() - cursor.selectionStart()} + breaks;
    }
    return fileSize() - removed + rgfa::editorTextFileSize(added) <= rgfa::FileStore::MaxFileSize;
}

void GrammarEditor::insertFromMimeData(const QMimeData *source) {
    if (source != nullptr && source->hasText() && !fits(source->text())) {
        if (refused)
            refused(tr("Текст не вставлен: грамматика в редакторе не длиннее %1 МиБ")
                        .arg(rgfa::FileStore::MaxFileSize / (1024 * 1024)));
        return;
    }
    QPlainTextEdit::insertFromMimeData(source);
}

void GrammarEditor::step(bool redo) {
    // The text's change signals come while undo() or redo() runs, so the flag must be set before
    // the call.
    m_stepping = true;
    if (redo)
        QPlainTextEdit::redo();
    else
        QPlainTextEdit::undo();
    m_stepping = false;
}

void GrammarEditor::contextMenuEvent(QContextMenuEvent *event) {
    QMenu *menu = createStandardContextMenu(event->pos());
    for (QAction *action : menu->actions()) {
        const bool redo = action->objectName() == QLatin1String("edit-redo");
        if (redo || action->objectName() == QLatin1String("edit-undo")) {
            // The standard action is wired to the control's own undo or redo; left connected, it
            // would make a second step outside step().
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, [this, redo] { step(redo); });
        }
    }
    menu->exec(event->globalPos());
    delete menu;
}

void GrammarEditor::keyPressEvent(QKeyEvent *event) {
    if (event == QKeySequence::Undo || event == QKeySequence::Redo) {
        step(event == QKeySequence::Redo);
        event->accept();
        return;
    }
    QString typed = event->text();
    // Backspace and Delete take away.
    typed.remove(QChar(8));
    typed.remove(QChar(127));
    // Ctrl+V passes this test and is measured in insertFromMimeData instead.
    const bool shortcut =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (!shortcut && !typed.isEmpty() && !fits(typed)) {
        if (refused)
            refused(tr("Символ не введён: грамматика в редакторе не длиннее %1 МиБ")
                        .arg(rgfa::FileStore::MaxFileSize / (1024 * 1024)));
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}
