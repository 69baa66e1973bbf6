#pragma once
// The fixture of the services bindings tests: the script runtime started as
// the player starts it, with the host's notification centre and Game Center
// stand-ins reset for every test, and a script listener that records what
// the callbacks hear.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "Platform/Application/Testing/TempFolder.h"
#include "Platform/ScriptRuntime/Action.h"
#include "ScriptAPI/Services/GameCenterPlatform.h"

namespace ServicesTests
{
namespace SP = DivivUvozev::SocialPlatforms;
namespace GC = DivivUvozev::SocialPlatforms::GameCenter;

class Listener : public System::Object
{
public:
    std::vector<std::string> heard;
    void OnBool(bool value) { heard.push_back(value ? "true" : "false"); }
    void OnScores(SP::Scores scores);
    void OnAchievements(SP::Achievements achievements);
    void OnDescriptions(SP::AchievementDescriptions descriptions);
    void OnUsers(SP::UserProfiles users);

    Ref<System::Action<bool>> Bool();
    Ref<System::Action<SP::Scores>> Scores();
    Ref<System::Action<SP::Achievements>> Achievements();
    Ref<System::Action<SP::AchievementDescriptions>> Descriptions();
    Ref<System::Action<SP::UserProfiles>> Users();
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Listener>& b);
};

class ServicesTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // One turn of the main run loop, then one player-loop frame's delivery of a queued answer.
    static void NextFrame();
    // Every queued answer, one frame each; the number of frames.
    static int DrainFrames();
    // The Game Center service made available with a canned player and data.
    static void MakeGameCenterAvailable();

    Ref<Listener> listener;
    TempFolder home;
};

std::string Utf8(const Ref<System::String>& text);
} // namespace ServicesTests
