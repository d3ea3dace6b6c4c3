// The media player window: the volume steps and limits, the constructor's
// value and the file name, and the error text of a file that cannot be played.
#include "options/ui/easy_player.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(EasyPlayer, VolumeStepsStopAtTheLimits) {
    CEasyPlayer player(7);
    EXPECT_EQ(player.GetValue(), 7);
    EXPECT_EQ(CEasyPlayer().GetValue(), 0);
    EXPECT_EQ(player.GetVolume(), 1000);
    player.VolumeUp();
    EXPECT_EQ(player.GetVolume(), 1000);
    player.SetVolume(80);
    player.VolumeDown();
    EXPECT_EQ(player.GetVolume(), 30);
    player.VolumeDown();
    EXPECT_EQ(player.GetVolume(), 0);
    player.VolumeUp();
    EXPECT_EQ(player.GetVolume(), 50);
    player.SetVolume(5000);
    EXPECT_EQ(player.GetVolume(), 1000);
    EXPECT_EQ(player.GetMode(), CEasyPlayer::kNotReady);
    EXPECT_EQ(player.GetLength(), 0);
    player.Play();  // nothing to play: nothing happens
}

TEST(EasyPlayer, AFileThatCannotBeOpenedGivesTheErrorText) {
    QTemporaryDir dir;
    CEasyPlayer player;
    QString shown;
    player.m_showError = [&](const QString& text) { shown = text; };
    EXPECT_FALSE(player.Create(nullptr, dir.filePath("missing.wav")));
    EXPECT_TRUE(shown.startsWith("ERROR : ")) << shown.toStdString();
    EXPECT_EQ(player.GetFileName(), dir.filePath("missing.wav"));
    EXPECT_EQ(player.GetMode(), CEasyPlayer::kNotReady);
}
