#pragma once
// The program's font folder as the text-styles page and the font removal
// dialog change it: font files copied in under their own names, and the
// font files the user added listed and deleted (the program's own four
// never). Names are compared without case.
#include <string>
#include <vector>

namespace vlm::options {

struct FontCopy {
    std::vector<std::string> copied;  // target paths
    std::vector<std::string> failed;  // source paths not copied (a file of that name is there already, or a copy error)
};

// Each file copied into folder under its own name, never over an existing file.
FontCopy copyFontFiles(const std::vector<std::string>& files, const std::string& folder);

// The *.ttf files of folder (extension in any case) whose upper-case names are
// not among ownUpper, in name order; names only.
std::vector<std::string> removableFontFiles(const std::string& folder, const std::vector<std::string>& ownUpper);

// The font files of folder (*.ttf in any case), full paths in name order.
std::vector<std::string> fontFiles(const std::string& folder);

// A name the removal may delete: a plain file name of the folder's list.
bool isPlainFileName(const std::string& name);

}  // namespace vlm::options
