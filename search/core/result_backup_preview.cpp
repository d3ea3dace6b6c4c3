/*
 * Reads a backup archive from disk and lists its statements, or none when it cannot be read.
 */
#include "search/core/result_backup_preview.h"

#include "app/core/backup_series.h"
#include "search/core/result_backup.h"

namespace vlm::search {

std::vector<std::string> resultPreview(const std::string& archive) {
    std::string bytes;
    if (!readBackupArchive(archive, bytes)) return {};
    return resultArchiveStatements(bytes);
}

}  // namespace vlm::search
