#pragma once
// The request the replace road leaves in the status file: from byte 1 the
// install mode 2, a u16 count N and N bytes, the collection's folder and a
// 0 byte. The next start copies the collection from that folder.
#include <string>

namespace vlm::import {

std::string InstallRequestBytes(const std::string& folder);
// Writes the request into the status file from byte 1 (byte 0, the purge
// flag, stays); false when the file cannot be opened or written, or the
// folder is too long for the count.
bool WriteInstallRequest(const std::string& statusPath, const std::string& folder);

}  // namespace vlm::import
