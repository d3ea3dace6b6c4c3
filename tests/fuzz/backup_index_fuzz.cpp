// A backup index and the archives of the backup series as the user's
// folder may hold them: read whole or refused, never past their bytes.
#include "app/core/backup_index.h"
#include "notes/core/subject_backup.h"
#include "search/core/result_backup.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    vlm::BackupIndex index;
    if (vlm::ParseBackupIndex(bytes, bytes.substr(0, 8), index) == vlm::BackupIndexRead::Read &&
        vlm::ParseBackupIndex(vlm::BackupIndexBytes(index), index.stamp, index) != vlm::BackupIndexRead::Read)
        std::abort();
    std::string tree, state;
    if (vlm::notes::ParseSubjectBackupArchive(bytes, tree, state) && vlm::notes::SubjectBackupArchiveBytes(tree, state) != bytes)
        std::abort();
    std::string results, positions, statements;
    if (vlm::search::parseResultArchive(bytes, results, positions, statements) &&
        vlm::search::resultArchiveBytes(results, positions, statements) != bytes)
        std::abort();
    if (vlm::search::resultArchiveStatements(bytes).size() > bytes.size()) std::abort();
    return 0;
}
