#pragma once

// Running the built rgfa-cli as a separate process, for the Qt Test cases of its commands.

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace rgfa::test {

//! What one run of rgfa-cli gave.
struct CliRun {
    int exitCode = -1;
    QString out;
    QString err;
};

//! Runs rgfa-cli with `arguments` and waits for it; with a `language`, LANGUAGE is set to it
//! and the locale's own message setting dropped; with a `folder`, it runs there.
inline CliRun runCli(const QStringList &arguments, const QString &language = QString(),
                     const QString &folder = QString()) {
    QProcess process;
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    if (!language.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LANGUAGE"), language);
        environment.remove(QStringLiteral("LC_ALL"));
        environment.remove(QStringLiteral("LC_MESSAGES"));
        process.setProcessEnvironment(environment);
    }
    process.start(QStringLiteral(RGFA_CLI), arguments);
    if (!process.waitForFinished(60000))
        qFatal("rgfa-cli did not finish");
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

//! Writes `bytes` to `path`, ending the test program when it cannot; returns the path.
inline QString writeTestFile(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

} // namespace rgfa::test
