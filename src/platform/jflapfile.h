#pragma once

#include "jflap/jflap.h"
#include "jflap/jflapxml.h"

#include <QString>

#include <optional>

class QIODevice;

namespace rgfa {

//! What reading a JFLAP file gave: the document, or the problem in its content (with its line),
//! or the reason the file could not be read at all (one sentence naming it).
struct JflapRead {
    std::optional<JflapDocument> document;
    JflapProblem problem;
    QString error;
};

//! Reads the JFLAP XML of `device` as the core's readJflapText does, at most one byte past
//! JflapByteLimit.
JflapRead readJflapXml(QIODevice &device);

//! Reads the JFLAP file at `path` (a regular file) as readJflapXml does.
JflapRead readJflapFile(const QString &path);

//! Writes `document` as a JFLAP file at `path`, whole or not at all (writeWholeFile); on
//! failure returns false and sets `error`.
bool writeJflapFile(const QString &path, const JflapDocument &document, QString &error);

//! Writes what a JFLAP file gave as the new grammar file `grammarPath`, created only where no
//! file is (WriteMode::CreateOnly), and then the automaton's positions beside it
//! (layoutPathOf), created only where none is either. An import that finds its grammar file
//! taken touches nothing; one whose layout cannot be written takes its grammar away again.
//! `confineTo` as writeWholeFile. On failure returns false and sets `error`.
bool saveJflapImport(const QString &grammarPath, const JflapImport &imported, QString &error,
                     const QString &confineTo = {});

} // namespace rgfa
