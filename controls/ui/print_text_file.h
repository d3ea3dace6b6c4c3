#pragma once
// Every print of the program goes through an export into a file (entry 104)
// that is printed here: plain text with its line ends made single LFs, HTML
// as the styled text it is, with the print settings of entry 101.
#include <string>

namespace vlm::controls {

// html: the file holds the program's styled HTML (the export type of the
// export that wrote it). A file that cannot be read prints nothing.
void PrintTextFile(const std::string& path, bool html);

}  // namespace vlm::controls
