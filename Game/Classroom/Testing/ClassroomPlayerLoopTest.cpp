/*
 * Plays a classroom level from content written by the test. Files go into m_Content, are built
 * into m_Bundle and are played from there, and the console text lands in m_Out, where Count
 * searches it. BuildClassroom, or WriteClassroom followed by BuildBundle, therefore comes before
 * PlayFrames. SetUp notes the bundle path that TearDown puts back.
 */
#include "Game/Classroom/Testing/ClassroomPlayerLoopTest.h"

#include <fstream>

#include "Game/Classroom/Testing/ClassroomRoomContent.h"
#include "Game/Classroom/Testing/ClassroomSeatsContent.h"
#include "Game/Kit/Testing/CapturedPlayerRun.h"
#include "Game/Kit/Testing/KitBundles.h"
#include "Game/Kit/Testing/KitResources.h"
#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/PlayerPrefs.h"
#include "Sdk/Scripts/Testing/SdkPlayerTest.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"

void ClassroomPlayerLoopTest::SetUp()
{
    m_PreviousBundlePath = GetApplicationBundlePath();
    SetApplicationHomePath(m_Home.Path());
    UseZoltNativeFakesInPlayerRuns();
    ::PlayerPrefs::DeleteAll();
}

void ClassroomPlayerLoopTest::TearDown()
{
    SetApplicationBundlePath(m_PreviousBundlePath);
    // Empty unless UseTouchView ran, in which case the profile was changed.
    if (m_SavedProfile)
        SetDeviceProfile(*m_SavedProfile);
}

void ClassroomPlayerLoopTest::UseTouchView()
{
    // Saved on the first call only; a second call would otherwise store the 768 x 1024 profile as
    // the one to restore.
    if (!m_SavedProfile)
        m_SavedProfile = GetDeviceProfile();
    DeviceProfile profile = *m_SavedProfile;
    profile.screenWidth = 768;
    profile.screenHeight = 1024;
    SetDeviceProfile(profile);
    // The same size goes into the home folder as a file. The temporary stream closes at the end of
    // the statement, so the file is complete from here on.
    std::ofstream(m_Home.Path() + "/device.json") << "{\"screenWidth\": 768, \"screenHeight\": 1024}\n";
}

void ClassroomPlayerLoopTest::WriteClassroom(const ClassroomContent& content)
{
    // The seats are the same for every room a test writes: copied once.
    if (!m_SeatsCopied)
        CopyClassroomSeats(m_Content.Path());
    m_SeatsCopied = true;
    std::vector<ServicesScene> scenes = {{"FirstLoadingScene", R"({"objects": []})"},
                                         {"TeacherReadingClass", R"({"objects": []})"}};
    scenes.insert(scenes.end(), content.moreScenes.begin(), content.moreScenes.end());
    std::string output;
    WriteServicesBundle(m_Content.Path(), m_Bundle.Path(), kClassroomServicesScene, output, scenes);
    AddClassroomManagers(m_Content.Path(), content.image);
    WriteContentFile(m_Content.Path(), "Resources/Prefabs/OverLayMsg.json", kPlainOverlayPrefab);
    WriteContentFile(m_Content.Path(), "Resources/Classroom.json", content.room);
    // With kNone no prefab is written here, which leaves the teacher to the test.
    if (content.teacher != RoomTeacher::kNone)
        WriteContentFile(m_Content.Path(), "Resources/Prefabs/Teachers/Reader.json",
                         ReaderTeacherPrefab(content.teacher == RoomTeacher::kAnimatedReader));
    WriteContentFile(m_Content.Path(), "StreamingAssets/Info.plist", content.levelData);
}

void ClassroomPlayerLoopTest::BuildBundle()
{
    std::string output;
    // A failed assertion leaves only this function, so the application keeps its earlier bundle
    // path and the caller runs on with the failure recorded.
    ASSERT_TRUE(BuildKitBundle(m_Content.Path(), m_Bundle.Path(), output)) << output;
    SetApplicationBundlePath(m_Bundle.Path());
}

void ClassroomPlayerLoopTest::BuildClassroom(const ClassroomContent& content)
{
    WriteClassroom(content);
    BuildBundle();
}

void ClassroomPlayerLoopTest::PlayFrames(int frames, const std::string& touches, PlayerFrameHook hook)
{
    std::string file;
    // Without touches the file name stays empty and no file is written.
    if (!touches.empty())
    {
        file = m_Home.Path() + "/touches.txt";
        std::ofstream(file) << touches;
    }
    m_Status = RunPlayerEngineCapturingConsole(m_Bundle.Path(), frames, file, m_Out, std::move(hook));
}

size_t ClassroomPlayerLoopTest::Count(const std::string& text) const { return CountOccurrences(m_Out, text); }
