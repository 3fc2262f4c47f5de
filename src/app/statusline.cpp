/*
 * Keeps one message at a time in the status bar: report() drops both the hint and the
 * dropped-character flag, so opened() and reportOnOpen() set the hint again after calling it.
 */
#include "statusline.h"

#include <QDir>
#include <QFileInfo>

StatusLine::StatusLine(QWidget *parent) : QStatusBar(parent) {
    setObjectName(QStringLiteral("StatusLine"));
    setSizeGripEnabled(false);
}

void StatusLine::report(const QString &text) {
    m_hintShown = false;
    m_openHint.clear();
    showMessage(text);
}

void StatusLine::opened(const QString &hint) {
    report(hint);
    m_openHint = hint;
}

void StatusLine::reportOnOpen(const QString &text) {
    // Copied first, because report() clears m_openHint.
    const QString hint = m_openHint;
    report(hint.isEmpty() ? text : tr("%1. %2").arg(hint, text));
    m_openHint = hint;
}

void StatusLine::characterDropped(QChar dropped) {
    if (m_hintShown)
        return;
    m_hintShown = true;
    // A space or a control character would show as nothing between the quotes.
    QString shown(dropped);
    // For example, a tab is not printable and shows as "U+0009": hexadecimal 9 padded to four
    // digits.
    if (dropped == u' ')
        shown = tr("пробел");
    else if (!dropped.isPrint())
        shown = QStringLiteral("U+") +
                QString::number(dropped.unicode(), 16).toUpper().rightJustified(4, u'0');
    showMessage(tr("«%1» не вводится: только латинские буквы, #, -, >, |").arg(shown));
}

void StatusLine::keyAccepted() {
    if (!m_hintShown)
        return;
    m_hintShown = false;
    clearMessage();
}

QString StatusLine::shownPath(const QString &folder, const QString &path) {
    const QFileInfo file(path);
    const QFileInfo grammarFolder(folder);
    // Compared as QFileInfo, so a relative `folder` still matches the absolute path of the file's
    // folder.
    if (QFileInfo(file.absolutePath()) == grammarFolder)
        return grammarFolder.fileName() + u'/' + file.fileName();
    return QDir::toNativeSeparators(file.absoluteFilePath());
}
