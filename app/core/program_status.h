#pragma once
// The status file's values and the program-wide states the windows test:
// whether the library passed its checks and whether a search result is
// loaded, with the files that keep them.
#include "app/core/filea.h"
#include "app/core/status_file.h"

#include <cstdint>
#include <string>

namespace vlm {

struct ProgramStatus {
    StatusValues m_status;
    CFileA g_fileWriteState, g_fileStatus;
    std::string g_strProgramDate;
    bool g_bSearchResultLoaded = false;
    bool g_bLibraryValid = true;
    // Byte totals of the signature checks (from the dictionary headers; the
    // file sizes when those are not read).
    std::uint64_t m_nLibraryCheckTotal = 0, m_nPersonalCheckTotal = 0;
};

}  // namespace vlm
