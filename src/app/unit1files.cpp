// The window's file commands: the list of "files", loading, saving, deleting and restoring,
// and writing the picture.
#include "unit1.h"

#include "diagramexport.h"
#include "editortext.h"
#include "exportchoice.h"
#include "layoutfile.h"
#include "pictureexport.h"
#include "statusline.h"
#include "textcodec.h"
#include "wholefile.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextCursor>

#include <cerrno>
#include <cstring>
#include <stdexcept>

using namespace rgfa;

void TForm1::refreshFileList() {
    {
        const QSignalBlocker block(FileListBox1);
        FileListBox1->clear();
        FileListBox1->addItems(m_store.list());
        FileListBox1->setCurrentRow(-1);
        FileListBox1->clearSelection();
    }
    FileListBox1Change();
}

std::optional<QString> TForm1::selectedFileName() const {
    for (int i = 0; i < FileListBox1->count(); ++i) {
        if (FileListBox1->item(i)->isSelected())
            return FileListBox1->item(i)->text();
    }
    return std::nullopt;
}

void TForm1::FileListBox1Change() {
    const std::optional<QString> name = selectedFileName();
    if (!name)
        return;
    QString error;
    FileStamp stamp;
    const std::optional<std::string> bytes = m_store.load(*name, error, &stamp);
    if (!bytes) {
        // The selection must name the file whose text the editor holds, or none: else a save
        // would write this text under the name that failed to load.
        selectOpenFile();
        throw std::runtime_error(error.toStdString());
    }
    const QString text = fileBytesToEditorText(*bytes);
    m_openFile.opened(m_store.filePath(*name), text, stamp);
    if (text != editorText())
        replaceEditorText(text);
    updateTitle();
    Button3Click();
    loadKeptLayout(m_store.filePath(*name));
}

void TForm1::Button2Click() {
    const std::optional<QString> name = selectedFileName();
    if (!name)
        return;
    saveTo(m_store.filePath(*name), true);
    Button3Click();
}

void TForm1::N6Click() {
    const std::optional<QString> name = selectedFileName();
    if (!name)
        return;
    const QString path = m_store.filePath(*name);
    QString error;
    std::optional<DeletedFile> deleted = deleteToTrash(path, error);
    if (deleted) {
        // A second delete makes the first one final: only the last file comes back.
        m_deleted = std::move(deleted);
        m_deletedLayout.reset();
        N8->setEnabled(m_deleted->canRestore());
        if (m_openFile.path() == m_deleted->path) {
            m_openFile.forget();
            m_layout = KeptLayoutState{};
            updateTitle();
        }
        const QString shown = StatusLine::shownPath(m_store.folderPath(), path);
        QString report = m_deleted->trashPath.isEmpty()
                             ? tr("Файл удалён: %1").arg(shown)
                             : tr("Файл удалён: %1 (в корзине)").arg(shown);
        // The layout kept beside the grammar goes with it, and comes back with it.
        const QString layoutPath = layoutPathOf(path);
        const QFileInfo layoutFile(layoutPath);
        if (layoutFile.exists() || layoutFile.isSymLink()) {
            m_deletedLayout = deleteToTrash(layoutPath, error);
            if (!m_deletedLayout)
                report += u' ' + error;
        }
        StatusBar1->report(report);
    } else {
        // No question and no box, as before; the line says why the file is still there.
        StatusBar1->report(error);
    }
    refreshFileList();
}

void TForm1::Button4Click() {
    const std::optional<QString> name = selectedFileName();
    if (!name)
        return;
    // The exported picture is the diagram alone, without the word's path.
    if (m_session.hasPath())
        m_session.repaint(false);
    QString error;
    if (!m_store.savePicture(*name, m_session.bitmap(), error))
        throw std::runtime_error(error.toStdString());
    reportPicture(m_store.exportPath(*name));
    Button3Click();
}

void TForm1::Button5Click() {
    const std::optional<QString> name = selectedFileName();
    // The base name as "Сохранить рисунок" makes it: the grammar file's name without ".rg-fa".
    QString base = name ? name->chopped(std::min<qsizetype>(6, name->size())) : QString();
    if (base.isEmpty())
        base = QStringLiteral("automaton");
    const std::optional<ExportTarget> target =
        askExportTarget(askExportPath, m_store.folderPath(), base, m_exportFilter);
    if (!target)
        return;
    const QString &path = target->path;
    const PictureFormat format = target->format;

    // A bitmap is written as the picture shows it, but without the word's path, as "Сохранить
    // рисунок" writes it; the path comes back afterwards. The log is not touched.
    const bool bitmap = formatRow(format).source == FormatSource::Bitmap;
    const bool withoutPath = bitmap && m_session.hasPath();
    if (withoutPath)
        m_session.repaint(false);
    const Automaton &automaton = m_session.automaton();
    const DiagramSource source{m_session.bitmap(), m_session.font(), automaton.stateTable,
                               automaton.transitionTable};
    QString error;
    const bool saved = exportDiagram(source, format, path, error);
    if (withoutPath)
        m_session.repaint(true);
    if (!saved)
        throw std::runtime_error(error.toStdString());
    reportPicture(path);
}

void TForm1::reportPicture(const QString &path) {
    StatusBar1->report(
        tr("Рисунок записан: %1").arg(StatusLine::shownPath(m_store.folderPath(), path)));
}

void TForm1::replaceEditorText(const QString &text) {
    // setPlainText would empty the editor's undo history; one edit block is one Ctrl+Z.
    QTextCursor cursor(Memo1->document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.insertText(text);
    cursor.endEditBlock();
    Memo1->moveCursor(QTextCursor::Start);
}

bool TForm1::inFolder(const QString &path) const {
    return QFileInfo(QFileInfo(path).absolutePath()) == QFileInfo(m_store.folderPath());
}

void TForm1::selectOpenFile() {
    const QSignalBlocker block(FileListBox1);
    FileListBox1->clearSelection();
    FileListBox1->setCurrentRow(-1);
    if (!m_openFile.hasFile() || !inFolder(m_openFile.path()))
        return;
    const QString name = m_openFile.name();
    for (int i = 0; i < FileListBox1->count(); ++i) {
        if (FileListBox1->item(i)->text() == name) {
            FileListBox1->setCurrentRow(i);
            return;
        }
    }
}

void TForm1::updateTitle() {
    setWindowTitle(m_openFile.title(editorText()));
}

void TForm1::saveTo(const QString &path, bool replacing) {
    const QString text = editorText();
    QString error;
    // A character the file cannot hold refuses the save before anything is written.
    const std::optional<std::string> bytes = encodeEditorText(text, path, error);
    if (!bytes)
        throw std::runtime_error(error.toStdString());
    // A save into the open file must not overwrite what another program wrote there since.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    FileStamp stamp = replacing && absolute == m_openFile.path() ? m_openFile.stamp() : FileStamp{};
    const QByteArrayView view(bytes->data(), qsizetype(bytes->size()));
    if (inFolder(path)) {
        if (!m_store.save(QFileInfo(path).fileName(), *bytes, error, &stamp))
            throw std::runtime_error(error.toStdString());
    } else {
        if (!unchangedSince(path, stamp, error))
            throw std::runtime_error(error.toStdString());
        if (!writeWholeFile(path, view, error))
            throw std::runtime_error(error.toStdString());
        stamp = writtenStamp(path, view);
    }
    // The layout goes beside the grammar as saved, also to a new name.
    const bool sameFile = absolute == m_openFile.path();
    m_openFile.opened(path, text, stamp);
    updateTitle();
    StatusBar1->report(tr("Сохранено: %1").arg(StatusLine::shownPath(m_store.folderPath(), path)));
    if (!saveLayoutWith(absolute, sameFile, error))
        StatusBar1->report(error);
}

void TForm1::SaveClick() {
    if (selectedFileName())
        Button2Click();
    else
        SaveAsClick();
}

void TForm1::SaveAsClick() {
    const QString folder = m_store.folderPath();
    errno = 0;
    if (!QDir().mkpath(folder)) {
        const QString reason = QFileInfo::exists(folder)
                                   ? QStringLiteral("A file of that name is in the way.")
                                   : QString::fromLocal8Bit(std::strerror(errno));
        throw std::runtime_error(
            QStringLiteral("Cannot create folder \"%1\". %2").arg(folder, reason).toStdString());
    }
    // The dialog opens in "files", with the open file's name when there is one.
    const QString start = folder + u'/' + (m_openFile.hasFile() ? m_openFile.name() : QString());
    QString path = askSavePath(start, tr("Грамматики (*.rg-fa)"));
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".rg-fa");
    saveTo(path, false);
    refreshFileList();
    selectOpenFile();
    Button3Click();
}

void TForm1::N8Click() {
    if (!m_deleted)
        return;
    QString error;
    if (!restoreFile(*m_deleted, error))
        throw std::runtime_error(error.toStdString());
    QString report = tr("Файл восстановлен: %1")
                         .arg(StatusLine::shownPath(m_store.folderPath(), m_deleted->path));
    if (m_deletedLayout && !restoreFile(*m_deletedLayout, error))
        report += u' ' + error;
    StatusBar1->report(report);
    m_deleted.reset();
    m_deletedLayout.reset();
    N8->setEnabled(false);
    refreshFileList();
}

void TForm1::closeEvent(QCloseEvent *event) {
    if (!m_openFile.needsQuestion(editorText())) {
        event->accept();
        return;
    }
    const QMessageBox::StandardButton answer = askUnsavedChanges(
        tr("Текст файла «%1» изменён. Сохранить изменения?").arg(m_openFile.name()));
    bool close = answer == QMessageBox::Discard;
    if (answer == QMessageBox::Save) {
        // A save that fails or is refused keeps the window open, with the text in it.
        guarded([&] {
            saveTo(m_openFile.path(), true);
            close = true;
        });
    }
    if (close)
        event->accept();
    else
        event->ignore();
}
