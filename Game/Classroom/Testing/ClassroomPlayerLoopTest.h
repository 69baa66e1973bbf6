#pragma once
// Test support: a classroom level played in the player's own loop. Each
// test gets its home folder, the SDK's native fakes and empty preferences;
// it writes a room's content (the game's seats, the services scene, the
// overlay message, its room, the reading teacher and its level data),
// builds the bundle the application then reads, and plays frames with
// recorded touches and the console captured. The bundle path and the
// device profile come back when the test ends.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Classes/PlayerRun.h"
#include "Game/Services/Testing/ServicesPlayerTest.h"
#include "Platform/Application/DeviceProfile.h"
#include "Platform/Application/Testing/TempFolder.h"

enum class RoomTeacher
{
    kNone,           // the level data names a teacher the test makes
    kReader,         // "Resources/Prefabs/Teachers/Reader"
    kAnimatedReader, // the same with an animator, for tests that play its clips
};

struct ClassroomContent
{
    std::string image;     // the test's script image, e.g. "HeroWalkTests.dll"
    std::string room;      // "Resources/Classroom" (ClassroomRoomPrefab)
    std::string levelData; // "StreamingAssets/Info.plist"
    RoomTeacher teacher = RoomTeacher::kReader;
    // Scenes beyond the loading scene and the reading class.
    std::vector<ServicesScene> moreScenes = {};
};

class ClassroomPlayerLoopTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A view of 768 x 1024 points, the one the touch points are given in.
    void UseTouchView();
    // Writes the content; a test may add files before building.
    void WriteClassroom(const ClassroomContent& content);
    // Builds the content into the bundle the application reads.
    void BuildBundle();
    void BuildClassroom(const ClassroomContent& content);
    // Plays that many frames with the recorded-input lines (none when
    // empty); the hook sees each frame.
    void PlayFrames(int frames, const std::string& touches, PlayerFrameHook hook);
    // How often the text stands in the console of the last run.
    size_t Count(const std::string& text) const;

    TempFolder m_Home;
    TempFolder m_Content;
    TempFolder m_Bundle;
    std::string m_Out;
    int m_Status = -1;

private:
    std::string m_PreviousBundlePath;
    std::optional<DeviceProfile> m_SavedProfile;
    bool m_SeatsCopied = false;
};
