#include "openfile.h"

#include <QFileInfo>

void OpenFile::opened(const QString &path, const QString &text, const rgfa::FileStamp &stamp,
                      bool readAsUtf8) {
    m_path = QFileInfo(path).absoluteFilePath();
    m_text = text;
    m_stamp = stamp;
    m_readAsUtf8 = readAsUtf8;
}

QString OpenFile::name() const {
    return m_path.isEmpty() ? QString() : QFileInfo(m_path).fileName();
}

QString OpenFile::title(const QString &editorText) const {
    QString title = QStringLiteral("RG-FA");
    if (hasFile())
        title += QStringLiteral(" — ") + name();
    if (isModified(editorText))
        title += u'*';
    return title;
}
