#pragma once
// The start-up's installation of a prepared personal collection, with its
// progress window: every file copied, or the start ends naming the files
// that were not (they stay where the import left them).
class Cvlm1App;

namespace vlm::program {

bool installCollectionWithProgress(Cvlm1App& app);

}  // namespace vlm::program
