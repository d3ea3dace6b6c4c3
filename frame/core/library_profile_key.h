#pragma once
// The program's profile (QSettings) is the user's, shared by every library
// the user runs; what belongs to one library is kept under a key of that
// library, so that one library's layout never reaches another.
#include <QString>

#include <string>

namespace vlm::frame {

// A profile key part naming the library in folder: the same for every
// spelling of the folder (relative, with "." or a symbolic link), different
// for different folders.
QString libraryProfileKey(const std::string& folder);

// The profile key of the saved dock layout (tool bars and sheets) of that library.
QString dockStateKey(const std::string& folder);
// The profile key of the side ("left" or "right") the reading direction gave
// the sheets when that layout was saved.
QString dockSideKey(const std::string& folder);

}  // namespace vlm::frame
