#pragma once

#include <QStringList>

#include <optional>

//! The usage line of rgfa, for --help and usage errors.
inline constexpr char StartUsage[] = "usage: rgfa [DIR]\n"
                                     "\n"
                                     "Starts RG-FA in the folder DIR, or in the current folder;\n"
                                     "its grammar files are in the folder \"files\" below it.\n"
                                     "\n"
                                     "  --help     print this text\n"
                                     "  --version  print the version\n";

//! Prints the usage text on standard output for --help; returns the exit status, 1 with a
//! message on standard error when standard output cannot be written.
int printStartHelp();

//! Enters the folder named on rgfa's command line (`arguments` as Qt leaves them, the program
//! first), before anything reads the folder "files" below the working folder. Returns the exit
//! status to end with, after a message on standard error (1 for a folder that cannot be
//! entered, 2 for a usage error), or nothing to go on; with no folder named nothing changes.
std::optional<int> enterStartFolder(const QStringList &arguments);
