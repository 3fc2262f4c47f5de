// The window's file commands: the list of "files", loading, saving, deleting and restoring,
// and writing the picture.
#include "unit1.h"

#include "diagramexport.h"
#include "editortext.h"
#include "exportchoice.h"
#include "grammarfile.h"
#include "jflapfile.h"
#include "layoutfile.h"
#include "pictureexport.h"
#include "statusline.h"
#include "textcodec.h"
#include "wholefile.h"
#include "wording.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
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
    watchFolder();
    FileListBox1Change();
}

void TForm1::followFolder() {
    watchFolder();
    const QStringList names = m_store.list();
    QStringList shown;
    for (int i = 0; i < FileListBox1->count(); ++i)
        shown << FileListBox1->item(i)->text();
    if (names == shown)
        return;
    {
        const QSignalBlocker block(FileListBox1);
        FileListBox1->clear();
        FileListBox1->addItems(names);
    }
    // Nothing is loaded: the open file stays selected while it is listed.
    selectOpenFile();
}

void TForm1::watchFolder() {
    if (m_watcher == nullptr) {
        m_watcher = new QFileSystemWatcher(this);
        // A batch or a copy changes the folder many times in a row: the list follows once.
        m_folderChanged.setSingleShot(true);
        m_folderChanged.setInterval(100);
        connect(&m_folderChanged, &QTimer::timeout, this, [this] { followFolder(); });
        connect(m_watcher, &QFileSystemWatcher::directoryChanged, &m_folderChanged,
                qOverload<>(&QTimer::start));
    }
    const QString folder = m_store.folderPath();
    // Without "files" its parent is watched, so that the folder made later is seen.
    const QString watched = QFileInfo(folder).isDir() ? folder : QFileInfo(folder).absolutePath();
    const QStringList now = m_watcher->directories();
    if (now.size() == 1 && now.constFirst() == watched)
        return;
    if (!now.isEmpty())
        m_watcher->removePaths(now);
    m_watcher->addPath(watched);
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
    openBytes(m_store.filePath(*name), *bytes, stamp);
}

void TForm1::openBytes(const QString &path, const std::string &bytes, const FileStamp &stamp) {
    const QString text = fileBytesToEditorText(bytes);
    const bool utf8 = startsWithUtf8Mark(bytes);
    OpenFile file(text);
    file.opened(path, text, stamp, utf8);
    openText(file, text);
    if (utf8)
        StatusBar1->reportOnOpen(tr("%1 начинается с метки UTF-8 и прочитан как UTF-8; сохранение "
                                    "запишет его в Windows-1251")
                                     .arg(QFileInfo(path).fileName()));
    Button3Click();
    loadKeptLayout(path);
}

void TForm1::openText(const OpenFile &file, const QString &text) {
    const QString leftText = editorText();
    const bool unsaved = openFile().isModified(leftText);
    const QString leftName = openFile().name();
    if (text != leftText)
        replaceEditorText(text);
    const QTextDocument *document = Memo1->document();
    m_history.loaded(document->availableUndoSteps(), file, text, leftText);
    selectOpenFile();
    updateTitle();
    // The click loads, as it always did; the line tells how to get the other text back.
    StatusBar1->opened(!unsaved ? QString()
                       : leftName.isEmpty()
                           ? tr("Несохранённый текст: Ctrl+Z вернёт его")
                           : tr("Несохранённые изменения %1: Ctrl+Z вернёт их").arg(leftName));
}

void TForm1::followHistory() {
    const QTextDocument *document = Memo1->document();
    if (m_history.follow(document->availableUndoSteps(), Memo1->stepping()))
        selectOpenFile();
    updateTitle();
}

void TForm1::NewClick() {
    if (!settleUnsavedChanges())
        return;
    openText(OpenFile(QString()), QString());
    Button3Click();
}

void TForm1::OpenClick() {
    const QString start =
        openFile().hasFile() ? QFileInfo(openFile().path()).absolutePath() : m_store.folderPath();
    const QString path = askOpenPath(start, tr("Грамматики (*.rg-fa);;Все файлы (*)"));
    if (path.isEmpty())
        return;
    QString error;
    FileStamp stamp;
    const std::optional<std::string> bytes =
        readFileBytes(path, error, ReadKind::RegularFile, &stamp, FileStore::EditorReadLimit);
    if (!bytes)
        throw std::runtime_error(error.toStdString());
    openBytes(path, *bytes, stamp);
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
        if (openFile().path() == m_deleted->path) {
            openFile().forget();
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

QString TForm1::exportBaseName() const {
    const std::optional<QString> name = selectedFileName();
    // The base name as "Сохранить рисунок" makes it: the grammar file's name without ".rg-fa".
    QString base = name ? name->chopped(std::min<qsizetype>(6, name->size())) : QString();
    if (base.isEmpty())
        base = QStringLiteral("automaton");
    return base;
}

void TForm1::Button5Click() {
    const std::optional<ExportTarget> target = askExportTarget(
        askExportPath, askReplace, m_store.folderPath(), exportBaseName(), m_exportFilter);
    if (!target)
        return;
    const QString &path = target->path;
    const PictureFormat format = target->format;

    // A bitmap is written as the picture shows it, but without the word's path, as "Сохранить
    // рисунок" writes it; the path comes back afterwards. The log is not touched. Zoomed in, the
    // picture is written at the zoom, drawn again at that size, which never has the path.
    const int scale = std::max(1, Image1->zoomPercent() / 100);
    const bool bitmap = formatRow(format).source == FormatSource::Bitmap;
    const bool withoutPath = bitmap && scale == 1 && m_session.hasPath();
    if (withoutPath)
        m_session.repaint(false);
    const Automaton &automaton = m_session.automaton();
    const DiagramSource source{m_session.bitmap(), m_session.font(), automaton.stateTable,
                               automaton.transitionTable,
                               DiagramLanguage{m_session.tableLines(), m_layout.symbols}};
    QString error;
    const bool saved = exportDiagram(source, format, path, error, false, target->confineTo, scale);
    if (withoutPath)
        m_session.repaint(true);
    if (!saved)
        throw std::runtime_error(error.toStdString());
    reportPicture(path);
}

void TForm1::ImportClick() {
    if (importing()) {
        StatusBar1->report(tr("Импорт ещё идёт: дождитесь его конца."));
        return;
    }
    const QString path = askImportPath(m_store.folderPath());
    if (path.isEmpty())
        return;
    StatusBar1->report(tr("Импорт: %1…").arg(path));
    m_importBusy = true;
    m_importWatcher.setFuture(QtConcurrent::run([path] {
        ImportRead out{path, {}, {}};
        const JflapRead read = readJflapFile(path);
        if (!read.error.isEmpty()) {
            out.error = read.error;
        } else if (read.problem) {
            out.imported.problem = read.problem;
        } else {
            out.imported = importJflap(*read.document);
        }
        return out;
    }));
}

void TForm1::importRead() {
    m_importBusy = false;
    const ImportRead read = m_importWatcher.result();
    const QString &path = read.path;
    if (!read.error.isEmpty())
        throw std::runtime_error(read.error.toStdString());
    const JflapImport &imported = read.imported;
    if (imported.problem)
        throw std::runtime_error(Wording::jflapProblem(imported.problem, path).toStdString());

    // A new file named after the JFLAP file: nothing in "files" is written over.
    const QString base = QFileInfo(path).completeBaseName();
    QString name = base + QStringLiteral(".rg-fa");
    // A link counts as taken even when it leads nowhere: a save never writes through it.
    const auto taken = [](const QString &path) {
        return QFileInfo::exists(path) || QFileInfo(path).isSymLink();
    };
    for (int k = 2; taken(m_store.filePath(name)) || taken(layoutPathOf(m_store.filePath(name)));
         ++k)
        name = QStringLiteral("%1 (%2).rg-fa").arg(base).arg(k);
    QString error;
    if (!saveJflapImport(m_store.filePath(name), imported, error, m_store.folderPath()))
        throw std::runtime_error(error.toStdString());
    refreshFileList();
    const QList<QListWidgetItem *> items = FileListBox1->findItems(name, Qt::MatchExactly);
    if (!items.isEmpty())
        items.first()->setSelected(true);
    QString report = tr("Импортировано: %1")
                         .arg(StatusLine::shownPath(m_store.folderPath(), m_store.filePath(name)));
    // The symbols that became letters are said, as rgfa-cli says them.
    if (!imported.renamed.empty())
        report += u' ' + Wording::jflapRenaming(imported.renamed, QFileInfo(path).fileName());
    StatusBar1->report(report);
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
    if (!openFile().hasFile() || !inFolder(openFile().path()))
        return;
    const QString name = openFile().name();
    for (int i = 0; i < FileListBox1->count(); ++i) {
        if (FileListBox1->item(i)->text() == name) {
            FileListBox1->setCurrentRow(i);
            return;
        }
    }
}

void TForm1::updateTitle() {
    setWindowTitle(openFile().title(editorText()));
}

void TForm1::saveTo(const QString &path, bool replacing) {
    const QString text = editorText();
    QString error;
    // A character the file cannot hold refuses the save before anything is written.
    const std::optional<std::string> bytes = encodeEditorText(text, path, error);
    if (!bytes)
        throw std::runtime_error(error.toStdString());
    // The window never writes a file it would refuse to load.
    if (qint64(bytes->size()) > FileStore::MaxFileSize)
        throw std::runtime_error(
            QStringLiteral("Cannot save \"%1\". The grammar would take %2 bytes, more than the "
                           "editor loads (at most %3 MiB).")
                .arg(QFileInfo(path).absoluteFilePath())
                .arg(bytes->size())
                .arg(FileStore::MaxFileSize / (1024 * 1024))
                .toStdString());
    // A save into the open file must not overwrite what another program wrote there since.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    FileStamp stamp = replacing && absolute == openFile().path() ? openFile().stamp() : FileStamp{};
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
    // A file read as UTF-8 is now Windows-1251, as every grammar file is written: said once.
    const bool wasUtf8 = openFile().readAsUtf8() && absolute == openFile().path();
    // The layout goes beside the grammar as saved, also to a new name.
    const bool sameFile = absolute == openFile().path();
    openFile().opened(path, text, stamp);
    m_history.stored(path, text, stamp);
    updateTitle();
    const QString shown = StatusLine::shownPath(m_store.folderPath(), path);
    StatusBar1->report(wasUtf8 ? tr("Сохранено в Windows-1251, а не в UTF-8: %1").arg(shown)
                               : tr("Сохранено: %1").arg(shown));
    if (!saveLayoutWith(absolute, sameFile, error))
        StatusBar1->report(error);
}

void TForm1::SaveClick() {
    if (selectedFileName())
        Button2Click();
    else if (openFile().hasFile())
        saveTo(openFile().path(), true);
    else
        SaveAsClick();
}

QString TForm1::freshFileName() const {
    const QString base = QStringLiteral("grammar");
    QString name = base + QStringLiteral(".rg-fa");
    for (int n = 2;
         QFileInfo::exists(m_store.filePath(name)) || QFileInfo(m_store.filePath(name)).isSymLink();
         ++n)
        name = QStringLiteral("%1 (%2).rg-fa").arg(base).arg(n);
    return name;
}

bool TForm1::SaveAsClick() {
    const QString folder = m_store.folderPath();
    if (QString error; !makeFolder(folder, error))
        throw std::runtime_error(error.toStdString());
    watchFolder();
    // The dialog offers the open file, or a name not yet taken in "files" for a typed grammar.
    const QString start =
        openFile().hasFile() ? openFile().path() : folder + u'/' + freshFileName();
    QString path = askSavePath(start, tr("Грамматики (*.rg-fa)"));
    if (path.isEmpty())
        return false;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".rg-fa");
    saveTo(path, false);
    refreshFileList();
    selectOpenFile();
    Button3Click();
    return true;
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

bool TForm1::settleUnsavedChanges() {
    if (!openFile().needsQuestion(editorText()))
        return true;
    const QMessageBox::StandardButton answer = askUnsavedChanges(
        openFile().hasFile()
            ? tr("Текст файла «%1» изменён. Сохранить изменения?").arg(openFile().name())
            : tr("Грамматика не сохранена ни в один файл. Сохранить её?"));
    if (answer == QMessageBox::Discard)
        return true;
    if (answer != QMessageBox::Save)
        return false;
    // A save that fails, is refused or is cancelled keeps the text where it is.
    bool saved = false;
    guarded([&] {
        if (openFile().hasFile()) {
            saveTo(openFile().path(), true);
            saved = true;
        } else {
            saved = SaveAsClick();
        }
    });
    return saved;
}

void TForm1::closeEvent(QCloseEvent *event) {
    bool close = settleUnsavedChanges();
    // Texts left by a load with changes never saved are still in the editor's undo history;
    // closing would lose them.
    const std::vector<const OpenFile *> left = m_history.leftUnsaved();
    if (close && !left.empty()) {
        QStringList names;
        for (const OpenFile *file : left)
            names << (file->hasFile() ? file->name() : tr("текст без файла"));
        names.removeDuplicates();
        close = askLeaveUnsaved(
            tr("Не сохранены: %1. Ctrl+Z в редакторе вернёт их. Закрыть без сохранения?")
                .arg(names.join(QStringLiteral(", "))));
    }
    if (close)
        event->accept();
    else
        event->ignore();
}
