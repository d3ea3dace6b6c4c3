#pragma once
// The layout records of the application's settings file as the windows' store:
// records handed out from the tail read at start-up while the main window is
// made, and the records its windows leave at the close collected for the
// settings file's end.
#include "controls/core/layout_record_store.h"

namespace vlm {
class ProgramSettings;
}

namespace vlm::controls {

class AppLayoutRecords : public LayoutRecordStore {
public:
    explicit AppLayoutRecords(vlm::ProgramSettings& settings) : settings_(settings) {}
    // Windows destroyed later fall back to the default store.
    ~AppLayoutRecords() override;

    bool settingsLoaded() const override;
    std::optional<PlacementRecord> takePlacement() override;
    std::optional<std::int32_t> takeSplitter() override;
    bool keepsNewWindows() const override;

protected:
    // The settings file was rewritten and is still open for its tail.
    bool acceptsRecords() const override;
    void appendRecords(const std::string& records) override;

private:
    vlm::ProgramSettings& settings_;
};

}  // namespace vlm::controls
