#pragma once
// What the mode page and the collection page get from the running program:
// its folders, versions, installed collection and group counts, the folder
// and file choosers, free space, messages, the stop question and the ini
// writes. The wizard loop builds the pages with these.
#include "import/ui/karbar_d1.h"
#include "import/ui/karbar_d2.h"

class CShare;

namespace vlm {
struct ProgramLists;
class LibraryData;
}

namespace vlm::import {

KarbarD1Services ModePageServices(CShare& share, const LibraryData& library);
// writeCollection: the state's collection writer with its sources (the loop's).
KarbarD2Services CollectionPageServices(CShare& share, const LibraryData& library, const ProgramLists& lists,
                                        std::function<int(int bCopy)> writeCollection);

}  // namespace vlm::import
