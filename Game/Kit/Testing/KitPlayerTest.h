#pragma once
// Test support: the engine booted on a small bundle with the game's images,
// the game's statics fresh, and the engine log captured, so a test makes
// kit objects from script code, steps frames and reads the log lines.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/Application/Testing/TempFolder.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Player/Testing/TestPlayer.h"
#include "Sdk/Scripts/Testing/SdkPlayerTest.h"  // LoggedMessage

class KitPlayerTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // The player stops here, once a derived fixture's members are gone, so no
    // script object a fixture holds outlives the script runtime's stop.
    ~KitPlayerTest() override;
    // A second run in the process: this run ends (TearDown, then the stop
    // with its check) and a new one starts (SetUp).
    void RestartPlayer();
    // The bundle booted: by default the engine's test bundle, level 0 only.
    // False when it could not be written (reported by the override): SetUp
    // then throws and the test fails without its body.
    virtual bool WriteBundle(const std::string& folder);

    // The messages logged since SetUp (or the last ClearLog), without the
    // console's file and line tail.
    std::vector<std::string> Messages() const;
    void ClearLog();
    void StepFrames(int count) { m_Player.StepFrames(count); }

    // The player's stop fails the test when the script runtime still holds
    // script objects; a fixture with a known holder turns this off.
    bool m_ExpectNothingHeldAtStop = true;
    TempFolder m_Home;
    TempFolder m_Bundle;
    TestPlayer m_Player;
    std::unique_ptr<LogCapture> m_Log;

private:
    void StopPlayer();
};
