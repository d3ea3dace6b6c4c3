#pragma once
// The layout records of the application's settings file as the windows' store:
// records handed out from the tail read at start-up, records left by
// destroyed windows collected for the settings file's end.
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
    bool acceptsRecords() const override;
    void appendPlacement(const PlacementRecord& record) override;
    void appendSplitter(std::int32_t position) override;

private:
    vlm::ProgramSettings& settings_;
};

}  // namespace vlm::controls
