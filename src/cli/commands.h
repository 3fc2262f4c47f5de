#pragma once

#include <QStringList>

namespace rgfa::cli {

//! Exit status for a usage error.
inline constexpr int UsageError = 2;

//! `rgfa-cli analyze`: prints the fields and the tables of a grammar file.
int runAnalyze(const QStringList &arguments);

//! `rgfa-cli check`: tells for each word whether a grammar file derives it.
int runCheck(const QStringList &arguments);

} // namespace rgfa::cli
