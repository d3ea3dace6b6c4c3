/*
 * Gives the path a notes ZIP archive is written to: notes.ZIP stays as it is, while notes.txt
 * becomes notes.txt.zip.
 */
#include "notes/core/exchange_archive_path.h"

#include "platform/file_system.h"

#include <algorithm>
#include <cctype>

namespace vlm::notes {

std::string ExchangeArchivePath(const std::string& chosen) {
    std::string extension = extensionOf(chosen);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".zip" ? chosen : chosen + ".zip";
}

}  // namespace vlm::notes
