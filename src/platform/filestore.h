#pragma once

#include "generator/batch.h"
#include "generator/generator.h"
#include "grammarfile.h"

#include <QDir>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

class QImage;

namespace rgfa {

//! The grammar files in the folder "files" below the working folder the program started in.
//! Every path is built on that folder, so a later change of the current folder does not matter.
//! Every write stays inside the folder: the real path of its destination's folder must lie in
//! the real path of "files", and a destination that is itself a symbolic link is refused.
//! Failures come back as one sentence naming the file's full path and the system's reason.
class FileStore {
public:
    //! An exclusive lock on the folder, held while it lives: writers of batches take turns under
    //! it, so that a grammar and its answers always come from the same run. The system drops it
    //! when the process ends, however that is.
    class BatchLock {
    public:
        explicit BatchLock(const QString &folder);
        ~BatchLock();
        BatchLock(const BatchLock &) = delete;
        BatchLock &operator=(const BatchLock &) = delete;

    private:
        int m_fd = -1;
    };
    //! Waits for the folder to be free of other batches' writers and holds it (made first when
    //! missing); a folder that cannot be opened is not locked, and its writes fail by themselves.
    BatchLock lockBatches() const;

    //! The largest file the window's editor is given: a 2 MiB grammar loads in about a second,
    //! 4 MiB took nearly three (bench_windowload). The commands read up to MaxGrammarFileSize.
    static constexpr qint64 MaxFileSize = qint64{2} * 1024 * 1024;
    //! The window's reading limit, named in the sentence that refuses a larger file.
    static constexpr ReadLimit EditorReadLimit{MaxFileSize, "the editor"};

    //! Makes the store for "files" below `workingFolder`, by default the current folder.
    explicit FileStore(const QString &workingFolder = QDir::currentPath());

    //! Returns the absolute path of the folder "files".
    QString folderPath() const { return m_folder; }
    //! Returns the absolute path of `name` in the folder: "files/" + name.
    QString filePath(const QString &name) const;

    //! Returns the names of the plain, visible files in the folder that match *.rg-fa, sorted
    //! by name, leaving out links that lead out of the folder; empty when the folder does not
    //! exist.
    QStringList list() const;

    //! Reads the file `name` whole; on failure returns nothing and sets `error`. When `stamp`
    //! is given it is set to what the file was when read.
    std::optional<std::string> load(const QString &name, QString &error,
                                    FileStamp *stamp = nullptr) const;

    //! Replaces the file `name` with `bytes` whole or not at all (writeWholeFile). When `stamp`
    //! is given and valid, the save is refused, with nothing written, unless the file on disk is
    //! still what the stamp describes; on success `stamp` describes the file as written.
    bool save(const QString &name, std::string_view bytes, QString &error,
              FileStamp *stamp = nullptr) const;

    //! Saves the editor's text as the file `name`, as save() does; a text holding a character
    //! that the file's encoding cannot hold is refused, with nothing written.
    bool saveText(const QString &name, const QString &editorText, QString &error,
                  FileStamp *stamp = nullptr) const;

    //! Deletes the file `name` (a link itself, not what it leads to); on failure returns false
    //! and sets `error` to the reason.
    bool remove(const QString &name, QString &error) const;

    //! Returns the name in the folder of the picture exported beside the grammar file `name`:
    //! `name` without its last 6 characters (".rg-fa") followed by ".bmp".
    static QString exportName(const QString &name);
    //! Returns the absolute path of that picture.
    QString exportPath(const QString &name) const { return filePath(exportName(name)); }
    //! Writes `bitmap` as the BMP picture beside the grammar file `name`, whole or not at all.
    bool savePicture(const QString &name, const QImage &bitmap, QString &error) const;

    //! Writes file `number` of the batch `batchName` (checked again here, so that a name that
    //! would leave the folder is refused) as save() does, making the folder "files" first when
    //! it is missing. Unless `overwrite`, the file must not exist: it is created where nothing
    //! is, so that two batches of the same name written at once cannot mix (WriteMode).
    bool writeBatchFile(const QString &batchName, int number, std::string_view bytes,
                        QString &error, bool overwrite = false) const;
    //! Writes the answers beside file `number` of the batch `batchName` (answersFileName), as
    //! writeBatchFile does.
    bool writeBatchAnswers(const QString &batchName, int number, std::string_view bytes,
                           QString &error, bool overwrite = false) const;
    //! Returns the name in the folder of the batch's quiz: "NAME.moodle.xml".
    static QString quizName(const QString &batchName);
    //! Writes the batch's Moodle quiz (quizName), as writeBatchFile does.
    bool writeBatchQuiz(const QString &batchName, std::string_view bytes, QString &error,
                        bool overwrite = false) const;

    //! Checks the batch `batchName` of `count` files before anything is written, as the core's
    //! batchRefusal does, on this folder: its limit of a file name's length (with the writer's
    //! temporary suffix) and, unless `overwrite`, the files that already exist, named by their
    //! full paths. With `answers` the answers files count among the batch's files.
    BatchRefusal batchRefusal(const QString &batchName, int count, bool overwrite,
                              bool answers = false) const;

private:
    // Writes the batch's file named by `fileName` from the batch name and the number.
    bool writeInBatch(const QString &batchName,
                      const std::function<std::string(std::string_view name)> &fileName,
                      std::string_view bytes, QString &error, bool overwrite) const;

    QString m_folder;
};

} // namespace rgfa
