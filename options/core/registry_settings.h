#pragma once
// The media player's settings in the program's profile (QSettings of
// "Velmora2.0"): loop, auto start and rewind under "Play", the volume
// (0-1000) under "Settings".
#include <QSettings>

class CRegistrySettings {
public:
    // settings: the profile; the default is the program's own.
    explicit CRegistrySettings(QSettings* settings = nullptr);
    virtual ~CRegistrySettings();

    int GetLoop() const { return Get("Play", "Loop", 0); }
    void SetLoop(int v) { Set("Play", "Loop", v); }
    int GetAutoStart() const { return Get("Play", "AutoStart", 0); }
    void SetAutoStart(int v) { Set("Play", "AutoStart", v); }
    int GetRewind() const { return Get("Play", "Rewind", 0); }
    void SetRewind(int v) { Set("Play", "Rewind", v); }
    int GetVolume() const { return Get("Settings", "Volume", 1000); }
    void SetVolume(int v) { Set("Settings", "Volume", v); }

private:
    int Get(const char* section, const char* key, int fallback) const;
    void Set(const char* section, const char* key, int value);

    QSettings* m_pSettings;
    bool m_bOwned;
};
