/*
 * Builds a small classroom bundle and plays it frame by frame, so that tests can act on a level's
 * popups. SetUp writes the content, patches it and builds the bundle. Run then hands the stored
 * level and the test's callback to file-level variables, because the watcher given to PlayFrames
 * is a plain function with no access to the fixture. On frame 0 the watcher loads the saved data
 * and creates the prefabs; on later frames it calls the test's callback once a GameController
 * exists.
 */
#include "Game/Classroom/Testing/ClassroomRoomContent.h"
#include "Game/Kit/Testing/CapturedPlayerRun.h"
#include "Game/Screens/Testing/LevelPopupsPlayerLoop.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Classes/PlayerRun.h"
#include "Game/Classroom/GameController.h"
#include "Game/Classroom/Testing/ClassroomSeatsContent.h"
#include "Game/Data/PersistenceManager.h"
#include "Game/Data/UserWrapper.h"
#include "Game/Kit/Testing/KitBundles.h"
#include "Game/Kit/ZQUPlayerPrefsWrapperSc.h"
#include "Game/Screens/Testing/SavedUserFile.h"
#include "Game/Services/Testing/ServicesPlayerTest.h"
#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/PlayerPrefs.h"
#include "Platform/ScriptRuntime/BinaryFormatter.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "ScriptAPI/Core/Resources.h"
#include "Sdk/Scripts/Testing/SdkPlayerTest.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"
#include "ScriptAPI/Core/EngineImage.h"

namespace
{
// The camera shows two world units a point and world y grows upwards, so the button at (1400,
// 1900) is at screen x 1400 / 2 = 700 and y (2048 - 1900) / 2 = 74. Its 120-unit collider is 60
// points wide, which bounds where a tap can hit.
const std::string kPopupsClassroomPrefab = ClassroomRoomPrefab({
    .pauseButton = R"(
      {"class": "Transform", "fields": {"m_LocalPosition": {"x": 1400, "y": 1900, "z": -5}}},
      {"class": "BoxCollider2D", "fields": {"m_Size": {"x": 120, "y": 120}}},
      {"class": "MonoBehaviour", "script": "PauseButtonSc"})",
    .afterPauseButton = R"({"class": "GameObject", "name": "Canvas", "components": [{"class": "Transform"}]})",
    .tail = R"({"class": "GameObject", "name": "Timer", "tag": "timer", "components": [
      {"class": "Transform", "fields": {"m_LocalPosition": {"x": 1400, "y": 1950, "z": 0}}},
      {"class": "MonoBehaviour", "script": "OnBonusState"}],
     "children": [
      {"class": "GameObject", "name": "TimerText", "tag": "LevelTimerTxt", "components": [
        {"class": "Transform"}, {"class": "TextMesh"}, {"class": "AudioSource"},
        {"class": "MonoBehaviour", "script": "LevelTimer"}]}]})"});

// Two levels of one geek far from the hero, long enough not to end in a test.
const char* kPopupsLevelData = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>levelNames</key><array><string>level1</string><string>level2</string></array>
<key>level1</key><dict>
  <key>levelClassType</key><string>Kit</string>
  <key>levelTimer</key><real>100</real>
  <key>Teacher</key><dict><key>teacherName</key><string>Reader</string></dict>
  <key>Mates</key><dict><key>geek</key><dict><key>chunks</key><integer>20</integer></dict></dict>
  <key>Tables</key><dict>
    <key>2</key><dict><key>mateType</key><string>player</string></dict>
    <key>5</key><dict><key>mateType</key><string>geek</string></dict>
  </dict></dict>
<key>level2</key><dict>
  <key>levelClassType</key><string>Kit</string>
  <key>levelTimer</key><real>100</real>
  <key>Teacher</key><dict><key>teacherName</key><string>Reader</string></dict>
  <key>Mates</key><dict><key>geek</key><dict><key>chunks</key><integer>20</integer></dict></dict>
  <key>Tables</key><dict>
    <key>2</key><dict><key>mateType</key><string>player</string></dict>
    <key>5</key><dict><key>mateType</key><string>geek</string></dict>
  </dict></dict>
</dict></plist>
)";

// Set by Run before the frames start and read by the watcher below.
int gPopupsStoredLevel = 0;
std::function<void(int, GameController&)> gPopupsEachFrame;

// Called with the count of frames shown so far; 0 is the set-up call, made before any test
// callback runs.
void WatchLevelPopups(int shownFrames)
{
    if (shownFrames == 0)
    {
        // Stored before the data is loaded and the classroom is created, so that both start with
        // the test's level already chosen.
        ZQUPlayerPrefsWrapperSc::SetValue(System::String::New("currentLevel"), gPopupsStoredLevel);
        // The saved data, loaded as the game's first scene loads it.
        PersistenceManager::Instance()->Init();
        // The order matters: the classroom comes last, when the other three prefabs are already
        // instantiated.
        for (const char* prefab : {"Prefabs/Classroom2/ClassroomWalking", "Prefabs/Classroom2/ProgBarFrame",
                                   "Prefabs/Classroom2/CopyBarToBar", "Classroom"})
            DivivUvozev::Object::Instantiate(DivivUvozev::Resources::Load(System::String::New(prefab)));
        return;
    }
    // Frames without a controller are skipped silently, so a callback must not count on seeing
    // every frame number.
    Ref<GameController> controller = GameController::GetInstance();
    if (controller.Get() && gPopupsEachFrame)
        gPopupsEachFrame(shownFrames, *controller);
}

} // namespace

void LevelPopupsPlayerLoop::SetUp()
{
    // Made with each engine start: a player run's runtime is made anew.
    DivivUvozev::AddEngineImageRegistration([](ScriptRuntime::Image&) { ScriptRuntime::CreateImage("LevelPopupsTests.dll"); });
    // Runs after the registration above, so that an engine started from here on has the
    // LevelPopupsTests.dll image that the classroom's content names.
    ClassroomPlayerLoopTest::SetUp();
    UseTouchView();
    WriteClassroom({.image = "LevelPopupsTests.dll",
                    .room = kPopupsClassroomPrefab,
                    .levelData = kPopupsLevelData,
                    .teacher = RoomTeacher::kAnimatedReader});
    // Managers.json is patched as text, on top of what is already in the content folder.
    std::stringstream managers;
    managers << std::ifstream(m_Content.Path() + "/ProjectSettings/Managers.json").rdbuf();
    std::string text = managers.str();
    // Inserts the tag at the front of the list: "tags": ["a"] becomes "tags": ["ForegroundCamera",
    // "a"]. The 9 is the length of the searched text. Were the key missing, find would give npos
    // and replace would throw out_of_range, so a changed layout fails loudly.
    text.replace(text.find("\"tags\": ["), 9, "\"tags\": [\"ForegroundCamera\", ");
    // The UI assembly too, for tests that lay a canvas over the popups.
    text.replace(text.find("\"DivivUvozev.dll\""), 17, "\"DivivUvozev.dll\", \"DivivUvozev.UI.dll\"");
    WriteContentFile(m_Content.Path(), "ProjectSettings/Managers.json", text);
    // The screens a level's popups open beyond the popups folder.
    std::filesystem::create_directories(m_Content.Path() + "/Resources/Prefabs/GUI");
    // Copied from the game's own content rather than written here, replacing a file already at
    // that path.
    for (const char* file : {"Resources/Prefabs/GUI/HowToPlay.json", "Resources/Prefabs/ForegroundCamera.json"})
        std::filesystem::copy_file(std::string(RUVOV_CONTENT_DIR "/") + file, m_Content.Path() + "/" + file,
                                   std::filesystem::copy_options::overwrite_existing);
    // Comes after the fixture's own files, so a test can replace one of them by giving the same
    // path, and before the build, which has to see the final content.
    for (const auto& [path, content] : ExtraContent())
        WriteContentFile(m_Content.Path(), path, content);
    BuildBundle();
}

void LevelPopupsPlayerLoop::TearDown()
{
    // Ends the reading that SavedUser may have begun, before the base class takes down what it set
    // up.
    EndSavedUserReading();
    ClassroomPlayerLoopTest::TearDown();
    // Run clears this itself when it returns; clearing it again covers a run left early, whose
    // callback may refer to locals of a finished test.
    gPopupsEachFrame = nullptr;
}

void LevelPopupsPlayerLoop::Run(int frames, const std::string& touches, std::function<void(int, GameController&)> eachFrame)
{
    gPopupsStoredLevel = m_StoredLevel;
    gPopupsEachFrame = std::move(eachFrame);
    // The callback is needed only during this call, so it may capture the test's locals by
    // reference.
    PlayFrames(frames, touches, &WatchLevelPopups);
    gPopupsEachFrame = nullptr;
}

// Tap(10, 700, 74) gives "touch 10 0 began 700 74" and "touch 12 0 ended 700 74", each ending in a
// newline, so the results of several calls can be joined into one input.
std::string LevelPopupsPlayerLoop::Tap(int frame, int x, int y)
{
    const std::string at = std::to_string(x) + " " + std::to_string(y) + "\n";
    return "touch " + std::to_string(frame) + " 0 began " + at + "touch " + std::to_string(frame + 2) + " 0 ended " + at;
}

Ref<DivivUvozev::GameObject> LevelPopupsPlayerLoop::Named(const char* name)
{
    return DivivUvozev::GameObject::Find(System::String::New(name));
}

Ref<UserWrapper> LevelPopupsPlayerLoop::SavedUser() const { return ReadSavedUser(m_Home.Path()); }
