/*
 * Serves as the LayoutRecordStore backed by the program settings: the settings hand out saved
 * placements and splitter positions in order, and receive the records windows append while the
 * settings file is open.
 */
#include "controls/ui/app_layout_records.h"

#include "app/core/program_settings.h"

namespace vlm::controls {

AppLayoutRecords::~AppLayoutRecords() {
    // Unregisters itself only if it is still the registered store, leaving any later replacement
    // in place.
    if (layoutRecordsRegistered() && &layoutRecords() == this) setLayoutRecords(nullptr);
}

bool AppLayoutRecords::settingsLoaded() const { return settings_.g_bSettingsLoaded; }

std::optional<PlacementRecord> AppLayoutRecords::takePlacement() {
    const auto saved = settings_.m_layout.nextPlacement();
    if (!saved) return std::nullopt;
    std::string bytes;
    saved->append(bytes);
    // The saved record is written out to bytes and parsed back from offset 0 to give a
    // PlacementRecord.
    return PlacementRecord::parse(bytes, 0);
}

std::optional<std::int32_t> AppLayoutRecords::takeSplitter() { return settings_.m_layout.nextSplitter(); }

bool AppLayoutRecords::keepsNewWindows() const { return settings_.m_layout.handingOut(); }

bool AppLayoutRecords::acceptsRecords() const { return settings_.g_fileSettings.IsOpen(); }

void AppLayoutRecords::appendRecords(const std::string& records) { settings_.m_layout.appendRecords(records); }

}  // namespace vlm::controls
