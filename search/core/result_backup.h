#pragma once
// Backups of a search result: "SRC" archives of the result series (index
// entry 111; format and procedures in app/core/backup_series.h) holding the
// result, hit-position and statement list files.
#include "app/core/backup_index.h"
#include "app/core/data_file_entries.h"

#include <string>
#include <string_view>
#include <vector>

namespace vlm::search {

inline constexpr int kResultBackupIndexEntry = vlm::entry::kResultBackupIndex;

// u32 lengths of the result, hit-position and statement list files, then the
// three files in that order.
std::string resultArchiveBytes(std::string_view results, std::string_view positions, std::string_view statements);
// False unless the three lengths add up to the archive.
bool parseResultArchive(std::string_view bytes, std::string& results, std::string& positions, std::string& statements);
// "<folder>SRC<code>.ARS"
std::string resultArchivePath(const std::string& folder, const std::string& code);
// Whether folder holds a result archive: a file "src*.ars" in any case.
bool resultArchivesExist(const std::string& folder);
// The statements of an archive's statement list, trimmed of blanks; empty
// when the archive or its list does not fit.
std::vector<std::string> resultArchiveStatements(std::string_view archive);

}  // namespace vlm::search
