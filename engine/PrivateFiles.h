#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Files of the app's own (store, caches, log) are for its user alone: folders 0700 and files
// 0600 whatever the umask, and older ones are narrowed when met again.

// Creates the missing folders of dir, each 0700, and sets dir itself to 0700 even when it
// existed. Folders above dir that existed are left as they are.
std::optional<std::string> MakePrivateFolder(const std::string& dir);

// Creates the file 0600 if it is missing and narrows an existing one to 0600; missing folders
// on the way are made 0700, folders that existed are left alone. Fails on anything but a
// regular file.
std::optional<std::string> MakePrivateFile(const std::string& path);

// Narrows an existing file or folder (not followed when it is a link) to 0600 or 0700.
void NarrowToOwner(const std::string& path);

// Writes dir/name through a temp file (0600), fsync and rename: a reader sees the whole file
// under its final name or nothing. Temp names start with kPrivateTempPrefix.
std::optional<std::string> WritePrivateFile(const std::string& dir, const std::string& name,
                                            std::string_view bytes);
inline constexpr std::string_view kPrivateTempPrefix = ".dl-";

}  // namespace engine
