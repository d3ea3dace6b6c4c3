// The media player's settings: defaults when missing, and a round trip
// through the profile file.
#include "options/core/registry_settings.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(RegistrySettings, DefaultsAndARoundTrip) {
    QTemporaryDir dir;
    const QString path = dir.filePath("profile.ini");
    {
        // This QSettings object lives only inside the block, and destroying it writes its changes
        // to the file, so the object opened after the block reads them back from disk.
        QSettings profile(path, QSettings::IniFormat);
        CRegistrySettings s(&profile);
        // A fresh profile has no keys, so each getter returns its default: 0 for the three flags
        // and 1000 for the volume.
        EXPECT_EQ(s.GetLoop(), 0);
        EXPECT_EQ(s.GetAutoStart(), 0);
        EXPECT_EQ(s.GetRewind(), 0);
        EXPECT_EQ(s.GetVolume(), 1000);
        s.SetLoop(1);
        s.SetAutoStart(1);
        s.SetRewind(1);
        s.SetVolume(350);
    }
    QSettings profile(path, QSettings::IniFormat);
    // The raw key is read first, which checks the volume is stored under Settings/Volume and not
    // merely read back through the class.
    EXPECT_EQ(profile.value("Settings/Volume").toInt(), 350);
    CRegistrySettings s(&profile);
    EXPECT_EQ(s.GetLoop(), 1);
    EXPECT_EQ(s.GetAutoStart(), 1);
    EXPECT_EQ(s.GetRewind(), 1);
    EXPECT_EQ(s.GetVolume(), 350);
}
