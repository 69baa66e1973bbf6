/*
 * Runs the controller poll over hand-filled pad states and checks the axis values and key presses
 * it sends out. The fixture installs three receivers that write into the maps below, and marks the
 * support available; a test then fills the connected list, polls, and reads the maps. Maps,
 * receivers and support are global, so SetUp clears them before each test.
 */
#include "Platform/Application/GameControllers.h"
#include "Platform/Application/PlatformServices.h"
#include "Platform/Application/TouchTable.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

namespace
{
// Key names stand for key codes: each new name gets the next code.
std::map<std::string, int> gControllerCodes;
std::map<int, bool> gControllerKeys;
std::map<std::pair<int, int>, float> gControllerAxes;

// Looks the name up without registering it, so a check cannot disturb the tests that count
// gControllerCodes. A name the poll never asked for reads as up.
bool KeyDown(const std::string& name)
{
    auto code = gControllerCodes.find(name);
    return code != gControllerCodes.end() && gControllerKeys[code->second];
}

class GameControllers : public testing::Test
{
protected:
    void SetUp() override
    {
        gControllerCodes.clear();
        gControllerKeys.clear();
        gControllerAxes.clear();
        StopPlatformServices();
        // emplace leaves a known name's code alone, so repeated lookups agree. Codes start at 1:
        // the first name gets 1, the second 2.
        GetGameControllerReceivers() = {
            [](int j, int axis, float value) { gControllerAxes[{j, axis}] = value; },
            [](int code, bool pressed) { gControllerKeys[code] = pressed; },
            [](const char* name) { return gControllerCodes.emplace(name, int(gControllerCodes.size()) + 1).first->second; }};
        GetGameControllerSupport().available = true;
    }
    void TearDown() override
    {
        GetGameControllerReceivers() = {};
        StopPlatformServices();
    }
};

// Vertical stick axes change sign on the way out: leftY 0.25 arrives as -0.25 and rightY -1 as 1.
// Pads count from 1 in the names, and a press is also sent under the name without a pad number.
TEST_F(GameControllers, AnExtendedGamepadMapsSticksAndButtons)
{
    GameControllerState pad;
    pad.extended = true;
    pad.leftX = 0.5f;
    pad.leftY = 0.25f;
    pad.rightY = -1;
    pad.a = pad.rightTrigger = pad.dpadLeft = true;
    GetGameControllerSupport().connected = {pad};
    RuvovUpdateGameControllers();
    EXPECT_EQ((gControllerAxes[{1, 0}]), 0.5f);
    EXPECT_EQ((gControllerAxes[{1, 1}]), -0.25f);
    EXPECT_EQ((gControllerAxes[{1, 3}]), 1.0f);
    EXPECT_TRUE(KeyDown("joystick 1 button 14"));
    EXPECT_TRUE(KeyDown("joystick button 14"));
    EXPECT_TRUE(KeyDown("joystick 1 button 11"));
    EXPECT_TRUE(KeyDown("joystick 1 button 7"));
    EXPECT_FALSE(KeyDown("joystick 1 button 13"));
    EXPECT_TRUE(GetGameControllerSupport().connected[0].pauseHandler);
}

TEST_F(GameControllers, ABasicGamepadHasTheDPadAsAxesAndNoTriggers)
{
    GameControllerState pad;
    pad.dpadX = -1;
    pad.dpadY = 1;
    pad.leftX = 0.9f;  // no thumbsticks on this profile
    pad.leftTrigger = true;
    GetGameControllerSupport().connected = {pad};
    RuvovUpdateGameControllers();
    EXPECT_EQ((gControllerAxes[{1, 0}]), -1.0f);
    EXPECT_EQ((gControllerAxes[{1, 1}]), -1.0f);
    // count tells an axis that was never sent from one sent as 0; operator[] would insert the
    // entry.
    EXPECT_EQ(gControllerAxes.count({1, 2}), 0u);
    EXPECT_EQ(gControllerCodes.count("joystick 1 button 10"), 0u);
}

// Toggles take an index from 0, while key names count from 1. A single press reads as down in the
// next poll and as up in the one after it.
TEST_F(GameControllers, PausePressesReadForOnePollAndOnlyForTheFirstFour)
{
    GetGameControllerSupport().connected.assign(5, GameControllerState{});
    RuvovToggleGameControllerPause(0);
    RuvovToggleGameControllerPause(1);
    RuvovToggleGameControllerPause(1);  // two presses cancel out
    RuvovToggleGameControllerPause(4);
    RuvovUpdateGameControllers();
    EXPECT_TRUE(KeyDown("joystick 1 button 0"));
    EXPECT_FALSE(KeyDown("joystick 2 button 0"));
    EXPECT_FALSE(KeyDown("joystick 5 button 0"));
    EXPECT_EQ(gControllerCodes.count("joystick 5 button 14"), 1u);  // the fifth is still joystick 5
    RuvovUpdateGameControllers();
    EXPECT_FALSE(KeyDown("joystick 1 button 0"));
}

TEST_F(GameControllers, WithoutTheFrameworkThePollChangesNothing)
{
    GetGameControllerSupport().available = false;
    GetGameControllerSupport().connected = {GameControllerState{}};
    TouchTable table;
    table.ProcessTouchesForFrame();  // the touch step ends with the poll
    EXPECT_TRUE(gControllerCodes.empty());
    EXPECT_TRUE(gControllerAxes.empty());
    // The same pad and the same call now register names, which shows that availability alone held
    // the poll back.
    GetGameControllerSupport().available = true;
    table.ProcessTouchesForFrame();
    EXPECT_FALSE(gControllerCodes.empty());
}
} // namespace
