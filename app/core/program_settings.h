#pragma once
// The settings file's owner: the values read at the start, the file kept open
// for the layout records the windows append while they close, and the write
// of both. Windows that read or change options are handed this, not the
// application.
#include "app/core/filea.h"
#include "app/core/layout_records.h"
#include "app/core/settings_file.h"

namespace vlm {

class ProgramSettings {
public:
    SettingsValues m_settings;
    CFileA g_fileSettings;
    bool g_bSettingsLoaded = false;
    LayoutRecords m_layout;

    // Fields 1-93 under the safe-write protocol; the file stays open for the
    // layout records.
    virtual void WriteSettings() = 0;
    // Appends the collected layout records, closes the file and clears its
    // write-state byte.
    virtual void FinishSettingsFile() = 0;

protected:
    ProgramSettings() = default;
    ~ProgramSettings() = default;
};

}  // namespace vlm
