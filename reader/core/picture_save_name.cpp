/*
 * Builds a descriptive file name for saving a picture out of a book's title, author, volume, page
 * and picture name. FileNameSafe replaces characters that are not allowed in file names.
 */
#include "reader/core/picture_save_name.h"

namespace vlm::reader {

std::string FileNameSafe(std::string name) {
    for (char& c : name) {
        const auto u = static_cast<unsigned char>(c);
        // Control characters and the characters that Windows file names forbid all become "_".
        if (u < 0x20 || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' || c == '|')
            c = '_';
    }
    // Neither "." nor ".." nor a hidden name.
    for (std::size_t i = 0; i < name.size() && name[i] == '.'; ++i) name[i] = '_';
    return name;
}

std::string DescriptiveSaveName(const SaveNameFields& f) {
    std::string name = f.title + " - " + f.author + " - ";
    // "0" is how the catalogue writes "no volume".
    if (f.volume.empty() || f.volume == "0") name += f.pageWord + " " + f.pageLabel;
    else name += f.volumeWord + " " + f.volume + " " + f.pageWord + " " + f.pageLabel;
    return FileNameSafe(name + " - " + f.pictureName);
}

}  // namespace vlm::reader
