#pragma once

#include <QString>

#include <optional>
#include <string>

namespace rgfa {

//! Reads a whole file as bytes; "-" reads standard input. A file larger than the editor takes
//! (FileStore::MaxFileSize, 16 MiB) is refused unread. On failure returns nothing and sets
//! `error` to one sentence naming the file and the reason.
std::optional<std::string> readFileBytes(const QString &path, QString &error);

} // namespace rgfa
