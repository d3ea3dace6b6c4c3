#pragma once
// The option values the Options sheet's pages change in place, copied before
// the sheet is shown so that Cancel can put them back. The style tables and
// the export texts are edited on copies and are not part of it.
#include <array>
#include <cstdint>

class CShare;
namespace vlm { struct SettingsValues; }

namespace vlm::frame {

struct OptionsSnapshot {
    std::int32_t backgroundPicture = 0, pictureSize = 0, scrollDelay = 0, maxOpenBooks = 0;
    std::int32_t autoSaveSearch = 0, autoBackupSubjects = 0, autoBackupComments = 0;
    std::int32_t confirmStop = 0, showAllMessages = 0;
    // Settings fields 34 to 42: the seven on the attachment page and the
    // first-picture option of mode 1 and the first-file option, which the
    // attachments pane keeps.
    std::array<std::int32_t, 9> attachments{};
    std::int32_t jpegQuality = 0;  // whole number
    std::int32_t archiveShare = 0;
    std::uint64_t archiveQuota = 0;
    std::int32_t askCardTitle = 0, clearListOnTools = 0, clearExtractList = 0;
    std::uint32_t fontSmoothing = 0;
    std::uint32_t exportHeaderOn = 0, exportSeparatorOn = 0, exportFooterOn = 0;
    bool operator==(const OptionsSnapshot&) const = default;
};

// share: the scroll delay, stop and message options, the style switches.
OptionsSnapshot takeOptionsSnapshot(const SettingsValues& settings, const CShare& share);

// What the restore changed beyond the values themselves.
struct OptionsRestored {
    bool background = false;     // the picture behind the book windows is loaded again
    bool fontSmoothing = false;  // the smoothing is applied to the text styles again
};

// Puts back every value that differs from the snapshot.
OptionsRestored restoreOptionsSnapshot(const OptionsSnapshot& snapshot, SettingsValues& settings, CShare& share);

}  // namespace vlm::frame
