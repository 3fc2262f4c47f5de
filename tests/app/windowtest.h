#pragma once

// Helpers shared by the window's tests.

#include "translation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QWidget>

//! A fresh temporary folder holding an empty "files" folder, the current folder while it lives,
//! for the window lists and writes grammars in "files" below the current folder.
class FreshFolder {
public:
    FreshFolder() {
        m_entered = m_dir.isValid() && QDir::setCurrent(m_dir.path()) &&
                    QDir().mkdir(QStringLiteral("files"));
    }
    ~FreshFolder() { QDir::setCurrent(QDir::tempPath()); }
    FreshFolder(const FreshFolder &) = delete;
    FreshFolder &operator=(const FreshFolder &) = delete;

    //! Whether the folder was made and entered, with "files" in it.
    bool entered() const { return m_entered; }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    bool m_entered = false;
};

//! A word the window answers without marking the picture: "-" is no terminal, so no path of a
//! derived word and no run of a refused one is drawn.
inline const QString PlainWord = QStringLiteral("-");

//! Loads the English translation into `translator` and installs it; false if either fails.
inline bool installEnglish(QTranslator &translator) {
    return loadEnglish(translator) && QCoreApplication::installTranslator(&translator);
}

//! Writes `bytes` as the whole file at `path`.
inline void writeFile(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

//! Returns the bytes of the file at `path`, or "<missing>".
inline QByteArray readFile(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

//! Types text key by key as a keyboard would, also characters that QTest cannot map to a key.
inline void typeText(QWidget *widget, const QString &text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(widget, &release);
    }
}

//! Points the desktop's trash below the current folder ("home"), so that each case has its own.
inline bool useOwnTrash() {
    if (!QDir().mkpath(QStringLiteral("home/.local/share")))
        return false;
    qputenv("HOME", QDir::current().absoluteFilePath(QStringLiteral("home")).toUtf8());
    qputenv("XDG_DATA_HOME",
            QDir::current().absoluteFilePath(QStringLiteral("home/.local/share")).toUtf8());
    return true;
}

//! Returns the name selected in a window's file list, or empty text.
template <typename Form> QString selectedName(const Form &form) {
    const QList<QListWidgetItem *> selected = form.FileListBox1->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

//! Returns the row of `name` in a window's file list, or -1.
template <typename Form> int rowOf(const Form &form, const QString &name) {
    const QList<QListWidgetItem *> items = form.FileListBox1->findItems(name, Qt::MatchExactly);
    return items.isEmpty() ? -1 : form.FileListBox1->row(items.first());
}
