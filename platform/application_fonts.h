#pragma once
// Font files added to this program's font database (not to the system's):
// they are known to every font of the program until removed.
#include <optional>
#include <string>

#include <QStringList>

namespace vlm {

// The families the file holds; nullopt when it cannot be added. Adding a
// path that is already added answers its families again.
std::optional<QStringList> addApplicationFontFile(const std::string& path);
// False when the path was not added or cannot be removed.
bool removeApplicationFontFile(const std::string& path);

}  // namespace vlm
