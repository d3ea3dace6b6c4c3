#pragma once
// The question before a file the user named is written over.
#include <string>

class CShare;

namespace vlm {

// True when nothing is at path, or the user answers Yes to the question
// naming it (UI string 1340).
bool askReplaceFile(CShare& share, const std::string& path);

}  // namespace vlm
