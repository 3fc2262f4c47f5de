// Saves two big contents in turn to one file until it is killed, reporting each save on
// standard output: "saving N" before and "saved N" after. Used by the test that kills it.
//   savechild grammar WORKFOLDER   saves files/g.rg-fa through FileStore::save
//   savechild bmp WORKFOLDER       saves files/g.bmp through saveBmp
#include "filestore.h"
#include "pictureexport.h"
#include "savecontents.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstring>
#include <functional>

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3 || (std::strcmp(argv[1], "grammar") != 0 && std::strcmp(argv[1], "bmp") != 0)) {
        std::fputs("usage: savechild grammar|bmp WORKFOLDER\n", stderr);
        return 2;
    }
    const rgfa::FileStore store(QString::fromLocal8Bit(argv[2]));
    std::function<bool(int, QString &)> save;
    if (std::strcmp(argv[1], "grammar") == 0) {
        const std::string contents[2] = {rgfa::bigGrammar(0), rgfa::bigGrammar(1)};
        save = [&store, contents](int which, QString &error) {
            return store.save(QStringLiteral("g.rg-fa"), contents[which], error);
        };
    } else {
        const QImage pictures[2] = {rgfa::bigPicture(0), rgfa::bigPicture(1)};
        save = [&store, pictures](int which, QString &error) {
            return rgfa::saveBmp(pictures[which], store.filePath(QStringLiteral("g.bmp")), error);
        };
    }
    std::puts("ready");
    std::fflush(stdout);
    for (int n = 1;; ++n) {
        std::printf("saving %d\n", n);
        std::fflush(stdout);
        QString error;
        if (!save(n % 2, error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        std::printf("saved %d\n", n);
        std::fflush(stdout);
    }
}
