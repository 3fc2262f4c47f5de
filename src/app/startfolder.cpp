/*
 * Writes the usage text, or turns the command line into a change of the whole process's working
 * folder, with failures handed back as an exit status.
 */
#include "startfolder.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

int printStartHelp() {
    errno = 0;
    // Standard output is buffered, so a write error may show up only at the flush.
    if (std::fputs(StartUsage, stdout) < 0 || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "rgfa: cannot write the help to standard output: %s\n",
                     std::strerror(errno));
        return 1;
    }
    return 0;
}

std::optional<int> enterStartFolder(const QStringList &arguments) {
    QStringList folders = arguments.mid(1);
    const bool endOfOptions = !folders.isEmpty() && folders.constFirst() == QLatin1String("--");
    if (endOfOptions)
        folders.removeFirst();
    // After "--" a leading dash is part of the name: "-- -a" enters the folder "-a", while "-a"
    // alone returns 2.
    const bool option =
        !endOfOptions && !folders.isEmpty() && folders.constFirst().startsWith(QLatin1Char('-'));
    if (option || folders.size() > 1) {
        std::fputs(StartUsage, stderr);
        return 2;
    }
    if (folders.isEmpty())
        return std::nullopt;
    const QByteArray folder = QFile::encodeName(folders.constFirst());
    if (::chdir(folder.constData()) != 0) {
        std::fprintf(stderr, "rgfa: cannot start in the folder \"%s\": %s.\n", folder.constData(),
                     std::strerror(errno));
        return 1;
    }
    return std::nullopt;
}
