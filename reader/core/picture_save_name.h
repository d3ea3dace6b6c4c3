#pragma once
// The name proposed when a picture is saved: the picture's own name, or,
// with the descriptive-save-name option, one built from the book's title,
// author and volume, the page label and the picture's name. Book fields can
// hold any character: the result is one file name (no folder separators or
// control characters), so it never points outside the chosen folder.
#include <string>

namespace vlm::reader {

struct SaveNameFields {
    std::string title, author, volume;  // book-table fields 1, 2 and 3
    std::string volumeWord, pageWord;   // UI strings 410 and 413
    std::string pageLabel;
    std::string pictureName;
};

std::string DescriptiveSaveName(const SaveNameFields& f);
// Characters that cannot stand in one file name become '_'.
std::string FileNameSafe(std::string name);

}  // namespace vlm::reader
