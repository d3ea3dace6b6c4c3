#pragma once
// The requests left in the status file for the next start. The replace
// road's: from byte 1 the install mode 2, a u16 count N and N bytes, the
// collection's folder and a 0 byte; the next start copies the collection
// from that folder. The collection maker's: byte 1 the install mode 1; the
// next start moves the collection from the coding folder's data subfolder.
#include <string>

namespace vlm::import {

std::string InstallRequestBytes(const std::string& folder);
// Writes the request into the status file from byte 1 (byte 0, the purge
// flag, stays); false when the file cannot be opened or written, or the
// folder is too long for the count.
bool WriteInstallRequest(const std::string& statusPath, const std::string& folder);
bool WriteMadeCollectionRequest(const std::string& statusPath);

}  // namespace vlm::import
