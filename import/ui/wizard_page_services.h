#pragma once
// What the mode page and the collection page get from the running program:
// its folders, versions, installed collection and group counts, the folder
// and file choosers, free space, messages, the stop question and the ini
// writes. The wizard loop builds the pages with these.
#include "import/ui/karbar_d1.h"
#include "import/ui/karbar_d2.h"

class Cvlm1App;

namespace vlm::import {

KarbarD1Services ModePageServices(Cvlm1App& app);
// writeCollection: the state's collection writer with its sources (the loop's).
KarbarD2Services CollectionPageServices(Cvlm1App& app, std::function<int(int bCopy)> writeCollection);

}  // namespace vlm::import
