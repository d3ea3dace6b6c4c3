/*
 * Decides whether a user file came from other library data. The file's data stamp is compared with
 * this library's first; only when the stamp fit is unknown is the caller's content check run
 * against the unit ends.
 */
#include "app/core/user_file_of_other_data.h"

#include "app/core/data_file_entries.h"
#include "app/core/library_data_stamp.h"
#include "app/core/share.h"
#include "app/core/unit_ends.h"
#include "platform/file_system.h"

namespace vlm {

bool personalCollectionRefused(const CShare& share) {
    return !share.CollectionPresent && fileExists(share.AddFilePath(entry::kSignatureTable));
}

bool userFileOfOtherData(const std::string& path, const CShare& share, const JoinedBookOffsets& units,
                         const std::function<bool(const std::vector<std::uint64_t>& unitEnds)>& contentsOfOtherData) {
    switch (dataStampFit(path, libraryDataStamp(share))) {
    case StampFit::Same: return false;
    case StampFit::Other: return true;
    case StampFit::Unknown: break;
    }
    // While a personal collection is refused, the unit list lacks its books. A content check could
    // then misjudge the file, so it counts as this data's.
    if (personalCollectionRefused(share)) return false;
    return contentsOfOtherData(unitEnds(units));
}

}  // namespace vlm
