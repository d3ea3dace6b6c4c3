/*
 * Manages the font folder's files. It copies files in under their own file names, lists the
 * folder's font files, leaves out those whose upper-cased names are in the program's own list, and
 * checks that a name has no path parts. removableFontFiles builds on fontFiles.
 */
#include "options/core/font_folder.h"

#include "app/core/font_folder_files.h"

#include <QString>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace vlm::options {

namespace {

// Upper-cases through QString, so letters beyond ASCII are folded as well.
std::string upper(const std::string& s) { return QString::fromStdString(s).toUpper().toStdString(); }

std::string joinFolder(const std::string& folder, const std::string& name) {
    return (fs::path(folder) / name).string();
}

}  // namespace

FontCopy copyFontFiles(const std::vector<std::string>& files, const std::string& folder) {
    FontCopy result;
    for (const std::string& source : files) {
        const std::string target = joinFolder(folder, fs::path(source).filename().string());
        std::error_code ec;
        // A font of that name is never replaced: it may be in use.
        if (fs::exists(target, ec) || !fs::copy_file(source, target, fs::copy_options::none, ec) || ec) {
            result.failed.push_back(source);
            continue;
        }
        result.copied.push_back(target);
    }
    return result;
}

std::vector<std::string> fontFiles(const std::string& folder) { return vlm::fontFolderFiles(folder); }

std::vector<std::string> removableFontFiles(const std::string& folder, const std::vector<std::string>& ownUpper) {
    std::vector<std::string> names;
    for (const std::string& path : fontFiles(folder)) {
        const std::string name = fs::path(path).filename().string();
        // The comparison is against the upper-cased name, so ownUpper must already be upper case.
        if (std::find(ownUpper.begin(), ownUpper.end(), upper(name)) == ownUpper.end()) names.push_back(name);
    }
    return names;
}

// Rejects empty, "." and "..", and any name with either slash, so the name cannot reach a parent
// or a subfolder.
bool isPlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos;
}

}  // namespace vlm::options
