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

void FileHistory::loaded(int position, const OpenFile &file, const QString &text,
                         const QString &leftText) {
    // A load that changed no text made no step: the steps to redo, and their loads, stay.
    m_position = position;
    m_loads.insert(m_loads.begin() + std::ptrdiff_t(m_current), Load{position, leftText});
    m_files.insert(m_files.begin() + std::ptrdiff_t(m_current) + 1, file);
    ++m_current;
    if (file.hasFile())
        stored(file.path(), text, file.stamp(), file.readAsUtf8());
}

void FileHistory::stored(const QString &path, const QString &text, const rgfa::FileStamp &stamp,
                         bool readAsUtf8) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    for (OpenFile &file : m_files) {
        if (file.path() == absolute)
            file.opened(absolute, text, stamp, readAsUtf8);
    }
}

bool FileHistory::follow(int position, bool stepping) {
    if (!stepping) {
        if (position < m_position) {
            // A new edit never lowers the position: the history was emptied (a text set
            // whole). The text stays the current file's.
            OpenFile kept = m_files[m_current];
            m_files.assign(1, std::move(kept));
            m_loads.clear();
            m_current = 0;
        } else {
            // A new edit drops the steps that had been undone, and their loads.
            while (!m_loads.empty() && m_loads.back().position > m_position) {
                m_loads.pop_back();
                m_files.pop_back();
            }
        }
        m_position = position;
        return false;
    }
    m_position = position;
    std::size_t current = 0;
    while (current < m_loads.size() && m_loads[current].position <= position)
        ++current;
    const bool changed = current != m_current;
    m_current = current;
    return changed;
}

std::vector<const OpenFile *> FileHistory::leftUnsaved() const {
    std::vector<const OpenFile *> files;
    for (std::size_t i = m_current; i > 0; --i) {
        const OpenFile &file = m_files[i - 1];
        if (file.isModified(m_loads[i - 1].leftText))
            files.push_back(&file);
    }
    return files;
}
