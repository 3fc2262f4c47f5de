#pragma once

#include <QDir>
#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <string_view>

namespace rgfa {

//! The grammar files in the folder "files" below the working folder the program started in.
//! Every path is built on that folder, so a later change of the current folder does not matter.
//! Failures come back as one sentence naming the file's full path and the system's reason.
class FileStore {
public:
    //! The largest file the editor is given.
    static constexpr qint64 MaxFileSize = qint64{16} * 1024 * 1024;

    //! Makes the store for "files" below `workingFolder`, by default the current folder.
    explicit FileStore(const QString &workingFolder = QDir::currentPath());

    //! Returns the absolute path of the folder "files".
    QString folderPath() const { return m_folder; }
    //! Returns the absolute path of `name` in the folder: "files/" + name.
    QString filePath(const QString &name) const;

    //! Returns the names of the plain, visible files in the folder that match *.rg-fa, sorted
    //! by name; empty when the folder does not exist.
    QStringList list() const;

    //! Reads the file `name` whole; on failure returns nothing and sets `error`.
    std::optional<std::string> load(const QString &name, QString &error) const;

    //! Replaces the file `name` with `bytes`, through a temporary file renamed into place only
    //! when complete, so that a failed save leaves the old file as it was.
    bool save(const QString &name, std::string_view bytes, QString &error) const;

    //! Deletes the file `name`; returns whether it was deleted.
    bool remove(const QString &name) const;

    //! Returns the name in the folder of the picture exported beside the grammar file `name`:
    //! `name` without its last 6 characters (".rg-fa") followed by ".bmp".
    static QString exportName(const QString &name);
    //! Returns the absolute path of that picture.
    QString exportPath(const QString &name) const { return filePath(exportName(name)); }

    //! Writes file `number` of the batch `batchName` (checked again here, so that a name that
    //! would leave the folder is refused) as save() does.
    bool writeBatchFile(const QString &batchName, int number, std::string_view bytes,
                        QString &error) const;

private:
    QString m_folder;
};

} // namespace rgfa
