#pragma once

#include <QString>

#include <optional>
#include <string>

namespace rgfa {

//! Reads a whole file as bytes; "-" reads standard input. On failure returns nothing and sets
//! `error` to one sentence naming the file and the system's reason.
std::optional<std::string> readFileBytes(const QString &path, QString &error);

} // namespace rgfa
