#pragma once
// What the backup dialog shows of an archive before it is restored: the
// rows of the comments or of the subject tree it holds.
#include <string>
#include <vector>

class CShare;
namespace vlm { class LibraryData; }

namespace vlm::notes {

// Where each comment of a comment archive lies, as the comments page words it.
std::vector<std::string> commentPreview(LibraryData& library, const CShare& texts, const std::string& archive);
// The subjects and cards of a subject archive, indented by their level.
std::vector<std::string> subjectPreview(const std::string& archive);

}  // namespace vlm::notes
