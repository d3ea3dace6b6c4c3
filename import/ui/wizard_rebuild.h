#pragma once
// What the mode page and the collection page of the personal-book wizard do
// alike: the question that names a folder short of space, and the rebuild of
// chosen collections' books into the restore folder.
#include "import/core/collection_rebuild.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CKarbarData;
class CustomStatic;
class QProgressBar;
class QWidget;

namespace vlm::import {

// UI string uiString with the folder and the megabytes needed; free space
// that could not be read (freeKnown false) is said so, not counted as none.
std::string SpaceShortageText(int uiString, const std::string& folder, std::uint64_t needed, bool freeKnown);

// The books of jobs rebuilt into state's restore folder on a worker, with
// the page's counter and bar; a failure is shown. True when all were rebuilt.
bool RebuildIntoRestoreFolder(QWidget* page, CustomStatic* counter, QProgressBar* bar, const CKarbarData& state,
                              const std::vector<ChosenCollection>& collections,
                              const std::vector<std::vector<RebuildBookJob>>& jobs,
                              const std::function<bool()>& askStop);

}  // namespace vlm::import
