// A question asked inside a command that installs its own asker for a while
// still reaches the program's asker once the command is done.
#include "platform/asker.h"

#include <gtest/gtest.h>

TEST(ScopedAsker, TheAskerInstalledBeforeComesBack) {
    vlm::ScriptedAsker program({vlm::kYes}), command;
    vlm::setAsker(&program);
    {
        vlm::ScopedAsker scope(command);
        EXPECT_EQ(vlm::installedAsker(), &command);
    }
    EXPECT_EQ(vlm::installedAsker(), &program);
    EXPECT_EQ(vlm::currentAsker().ask({}), vlm::kYes);
    vlm::setAsker(nullptr);
}
