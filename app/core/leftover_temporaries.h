#pragma once
// What a run cut short (a kill, a power cut) leaves of its whole-file writes
// under their temporary names: a new archive of a backup series
// ("<series><code>.ARS.tmp", the comment backups' import among them) and the
// files a search writes its result into before they replace the last one
// ("F5011.tmp", "F5012.tmp", "F5013.tmp") and the stamps written beside them
// and beside the result archives ("F5012.stamp.tmp", "SRC7.ARS.stamp.tmp"),
// the word-result cache's stamp ("word-data.stamp.tmp"), and the coded-text blocks of a collection maker killed
// while it staged a collection ("collection/add_F1015.block1.tmp"). The next
// start removes them; only names the program makes are touched, never
// another file of the folders.
#include <string>
#include <utility>
#include <vector>

namespace vlm {

class UserFiles;

struct LeftoverTemporaryPlaces {
    // Each series' folder (ending in '/') with its archive-name prefix.
    std::vector<std::pair<std::string, std::string>> series;
    // Files that are written as "<path>.tmp" first.
    std::vector<std::string> files;
    // The collection maker's staging folder (ending in '/'); no start runs
    // while a maker works on the library.
    std::string makerStage;
};

LeftoverTemporaryPlaces leftoverTemporaryPlaces(const UserFiles& files);

// The paths it removed.
std::vector<std::string> RemoveLeftoverTemporaries(const LeftoverTemporaryPlaces& places);

}  // namespace vlm
