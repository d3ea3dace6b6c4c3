#pragma once
// The font files of a folder (*.ttf in any letter case), full paths in name
// order: what the start-up loads and the Options pages list.
#include <string>
#include <vector>

namespace vlm {

std::vector<std::string> fontFolderFiles(const std::string& folder);

}  // namespace vlm
