#pragma once
// The one naming rule of the ZIP files the notes are exchanged in (subjects,
// comments, backups): a chosen name keeps a ".zip" extension of any letter
// case; any other name, with or without an extension, gets ".zip" after it.
#include <string>

namespace vlm::notes {

std::string ExchangeArchivePath(const std::string& chosen);

}  // namespace vlm::notes
