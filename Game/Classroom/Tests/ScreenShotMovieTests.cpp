// The screenshot sequencer's folder: below the persistent data folder
// whatever the folder setting says, numbered next when the stamped folder
// exists, and the frames' file names.
#include <filesystem>
#include <string>

#include "Game/Classroom/ScreenShotMovieSc.h"
#include "Game/Services/Testing/ServicesPlayerTest.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/GameObject.h"

namespace
{
TEST(ScreenShotMovieFolder, TheFolderSettingCannotClimbOutOfThePersistentDataFolder)
{
    // Dot segments are dropped, not resolved: "./a/../b" keeps its "a", where normalising the path
    // would leave only "b". A leading slash is lost too, and when no segment remains the default
    // folder name is used.
    const std::pair<const char*, const char*> cases[] = {
        {"ScreenshotFolder", "/data/ScreenshotFolder"},
        {"shots/today", "/data/shots/today"},
        {"../../etc", "/data/etc"},
        {"/tmp/elsewhere", "/data/tmp/elsewhere"},
        {"./a/../b", "/data/a/b"},
        {"..", "/data/ScreenshotFolder"},
        {"", "/data/ScreenshotFolder"},
    };
    for (const auto& [folder, expected] : cases)
        EXPECT_EQ(ScreenShotMovieSc::FolderBelow("/data", folder), expected) << folder;
}

TEST(ScreenShotMovieFolder, AnExistingStampedFolderIsNumberedNextAndFramesHaveFourDigits)
{
    TempFolder home;
    const std::string base = home.Path() + "/shots";
    EXPECT_EQ(ScreenShotMovieSc::FreshFolder(base, "18122026093000"), base + "/18122026093000");
    // FreshFolder only picks a name, so the test makes each folder itself to have the next call
    // find it taken. The number goes on the base folder, not on the stamped one.
    std::filesystem::create_directories(base + "/18122026093000");
    EXPECT_EQ(ScreenShotMovieSc::FreshFolder(base, "18122026093000"), base + "1");
    std::filesystem::create_directories(base + "1");
    EXPECT_EQ(ScreenShotMovieSc::FreshFolder(base, "18122026093000"), base + "2");
    EXPECT_EQ(ScreenShotMovieSc::FrameFile("f", 7), "f/0007shot.png");
    // Four digits are a minimum width: a longer frame number is kept whole, not cut.
    EXPECT_EQ(ScreenShotMovieSc::FrameFile("f", 12345), "f/12345shot.png");
}

class ScreenShotMovieTest : public ServicesPlayerTest
{
};

TEST_F(ScreenShotMovieTest, StartStampsTheTimeAndNamesItsFolderBelowThePersistentData)
{
    Ref<ScreenShotMovieSc> movie =
        DivivUvozev::GameObject::New(System::String::New("Movie"))->AddComponent<ScreenShotMovieSc>();
    // Disabled so that the player does not call Start or Update on its own; the test calls each by
    // hand and looks at the disk between them.
    movie->set_enabled(false);
    movie->Start();
    const std::string stamp = movie->currentTime->ToUTF8();
    EXPECT_EQ(stamp.size(), 14u);
    // Only the first 12 digits, down to the minute, are compared with a new stamp. The seconds are
    // taken from the stamp itself, since the clock may tick between the two calls.
    EXPECT_EQ(stamp, ScreenShotMovieSc::TimeStamp().substr(0, 12) + stamp.substr(12)) << "ddMMyyyyHHmmss";
    const std::string base = DivivUvozev::Application::persistentDataPath()->ToUTF8() + "/ScreenshotFolder";
    EXPECT_EQ(movie->realFolder->ToUTF8(), base + "/" + stamp);
    EXPECT_FALSE(std::filesystem::exists(base)) << "the folder is made with the first frame";
    bool logged = false;
    for (const std::string& message : Messages())
        logged |= message == "Screenshot folder:" + base + "/" + stamp;
    EXPECT_TRUE(logged);
    movie->Update();
    EXPECT_TRUE(std::filesystem::is_directory(base + "/" + stamp));
}
} // namespace
