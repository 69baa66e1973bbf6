// The engine's stop ends the script runtime, and the next start makes it
// anew: a run's script objects and statics go with it, and the next run's
// scripts start from the first state.
#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Platform/ScriptRuntime/ObjectCount.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Runtime/Player/Testing/TestPlayer.h"
#include "Runtime/ScriptBindings/Player/PlayerScriptingHooks.h"
#include "ScriptAPI/Core/Display.h"
#include "ScriptAPI/UI/Controls/Selectable.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using DivivUvozev::Display;
using DivivUvozev::UI::Selectable;

class PlayerScriptingStopTest : public testing::Test
{
protected:
    void SetUp() override
    {
        SetApplicationHomePath(m_Home.Path());
        InstallPlayerScriptingHooks();
        ASSERT_TRUE(WriteTestBundle(m_Bundle.Path()));
    }

    // Boots the bundle and runs a few frames of its scripts.
    void Run()
    {
        ASSERT_TRUE(m_Player.BootBundle(m_Bundle.Path()));
        m_Player.StepFrames(3);
        ASSERT_TRUE(ScriptRuntime::IsInitialized());
    }

    // The engine's stop, which ends the runtime too: answers the script
    // objects the runtime's stop reported still held, which the engine's stop
    // must have let go.
    std::size_t Stop()
    {
        const std::string warning = m_Player.ShutdownHeldWarning();
        EXPECT_FALSE(ScriptRuntime::IsInitialized()) << "the engine's stop left the script runtime running";
        return HeldIn(warning);
    }
    static std::size_t HeldIn(const std::string& warning)
    {
        const std::string opening = "The script runtime stopped with ";
        const std::size_t at = warning.find(opening);
        return at == std::string::npos ? 0 : std::stoul(warning.substr(at + opening.size()));
    }

    TempFolder m_Home, m_Bundle;
    TestPlayer m_Player;
};

TEST_F(PlayerScriptingStopTest, ARuntimeStoppedAfterTheEngineIsMadeAnewByTheNextStart)
{
    Run();
    // The first run changes its statics: two displays where a start has one.
    void* natives[] = {reinterpret_cast<void*>(0x10), reinterpret_cast<void*>(0x20)};
    auto list = System::ArrayOf<void*>::New(2);
    list[0] = natives[0];
    list[1] = natives[1];
    Display::RecreateDisplayList(list);
    list = nullptr;
    ASSERT_EQ(Display::displays().Length(), 2u);
    const std::size_t firstRunMade = ScriptRuntime::ScriptObjectsMade();
    ASSERT_EQ(Stop(), 0u) << "the engine's stop left script objects held by statics";

    Run();
    EXPECT_LT(ScriptRuntime::ScriptObjectsMade(), firstRunMade + firstRunMade / 2)
        << "the second run counts from a new runtime's start, not on from the first run's";
    ASSERT_EQ(Display::displays().Length(), 1u) << "the second run's statics start as a start makes them";
    EXPECT_EQ(Display::main()->nativeDisplay, nullptr);
    EXPECT_EQ(Selectable::allSelectables()->Count(), 0);
    EXPECT_EQ(Stop(), 0u);
}
} // namespace
