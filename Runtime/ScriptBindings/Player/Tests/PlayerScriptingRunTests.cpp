// Script-side state across player runs in one process: each run boots a
// bundle with the player's scripting hooks and starts from the first state.
#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Runtime/Player/Testing/TestPlayer.h"
#include "Runtime/ScriptBindings/Player/PlayerScriptingHooks.h"
#include "ScriptAPI/IMGUI/Event.h"

#include <gtest/gtest.h>

namespace
{
using DivivUvozev::Event;

class PlayerScriptingRunTest : public testing::Test
{
protected:
    void SetUp() override
    {
        SetApplicationHomePath(m_Home.Path());
        InstallPlayerScriptingHooks();
        ASSERT_TRUE(WriteTestBundle(m_Bundle.Path()));
        ASSERT_TRUE(m_Player.BootBundle(m_Bundle.Path()));
    }
    void TearDown() override { m_Player.Shutdown(); }

    TempFolder m_Home, m_Bundle;
    TestPlayer m_Player;
};

// The GUI pass makes the master event current; a later run in this process
// starts with none until its own first pass, which makes a new one.
TEST_F(PlayerScriptingRunTest, ASecondRunInTheProcessStartsWithNoCurrentEvent)
{
    Event::Internal_MakeMasterEventCurrent();
    const Ref<Event> firstRunEvent = Event::current();
    ASSERT_NE(firstRunEvent, nullptr);

    TearDown();
    SetUp();
    EXPECT_EQ(Event::current(), nullptr);
    EXPECT_EQ(Event::s_MasterEvent, nullptr);
    Event::Internal_MakeMasterEventCurrent();
    ASSERT_NE(Event::current(), nullptr);
    EXPECT_NE(Event::current(), firstRunEvent) << "the second run's pass makes its own master event";
}
} // namespace
