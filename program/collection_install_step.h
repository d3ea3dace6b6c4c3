#pragma once
// The start-up's installation of a prepared personal collection, with its
// progress window: every file copied, or the start ends naming the files
// that were not (they stay where the import left them).
class CShare;
namespace vlm { struct StatusValues; }

namespace vlm::program {

bool installCollectionWithProgress(CShare& share, const StatusValues& status);

}  // namespace vlm::program
