#include "controls/ui/app_layout_records.h"

#include "app/core/program_settings.h"

namespace vlm::controls {

AppLayoutRecords::~AppLayoutRecords() {
    if (layoutRecordsRegistered() && &layoutRecords() == this) setLayoutRecords(nullptr);
}

bool AppLayoutRecords::settingsLoaded() const { return settings_.g_bSettingsLoaded; }

std::optional<PlacementRecord> AppLayoutRecords::takePlacement() {
    const auto saved = settings_.m_layout.nextPlacement();
    if (!saved) return std::nullopt;
    std::string bytes;
    saved->append(bytes);
    return PlacementRecord::parse(bytes, 0);
}

std::optional<std::int32_t> AppLayoutRecords::takeSplitter() { return settings_.m_layout.nextSplitter(); }

bool AppLayoutRecords::acceptsRecords() const { return settings_.g_fileSettings.IsOpen(); }

void AppLayoutRecords::appendPlacement(const PlacementRecord& record) {
    std::string bytes;
    record.append(bytes);
    settings_.m_layout.appendPlacement(WindowPlacement::parse(bytes, 0));
}

void AppLayoutRecords::appendSplitter(std::int32_t position) { settings_.m_layout.appendSplitter(position); }

}  // namespace vlm::controls
