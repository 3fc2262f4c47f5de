#pragma once

#include <QStatusBar>

//! The line under the window that says what the last file command did ("Сохранено:
//! files/x.rg-fa") and why a typed character was dropped. The message log keeps its own lines.
class StatusLine : public QStatusBar {
    Q_OBJECT
public:
    explicit StatusLine(QWidget *parent = nullptr);

    //! Shows what a command did; it stays until the next message.
    void report(const QString &text);
    //! Another text was opened: what the line said of the one left goes, and `hint` (how to
    //! get unsaved text back, or empty) stays in front of what the opening itself reports.
    void opened(const QString &hint);
    //! Shows what opening the text found (a layout taken, a mark read), after the hint.
    void reportOnOpen(const QString &text);
    //! A character typed into the editor was dropped: says why, once until a key is accepted.
    void characterDropped(QChar dropped);
    //! A typed key reached the editor: the next dropped character is explained again.
    void keyAccepted();
    //! Returns the message shown now.
    QString text() const { return currentMessage(); }

    //! Returns how a path is shown to the user: "files/x.rg-fa" inside the grammar folder
    //! `folder`, the full native path elsewhere.
    static QString shownPath(const QString &folder, const QString &path);

private:
    bool m_hintShown = false;
    QString m_openHint;
};
