// The kit's behaviours as a player meets them: the player program on a small
// bundle (a fitted camera, a pause button and message, the log toggle, a row
// of children, the session manager), driven by a recorded touch file, and
// checked in its log and its saved preferences.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/Kit/Testing/KitBundles.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Platform/Application/UserDefaults.h"
#include "Tools/BundleBuilder/Testing/PlayerFrames.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"

namespace
{
// A 300x400 screen seen by an orthographic camera of size 5: 40 pixels a
// unit, the origin at (150, 200). Pause button at x -2, pause message at 0,
// log toggle at +2, each a 1x1 box.
std::string Button(const char* name, float x, const char* script)
{
    return std::string(R"({"class": "GameObject", "name": ")") + name + R"(", "components": [
        {"class": "Transform", "fields": {"m_LocalPosition": {"x": )" + std::to_string(x) + R"(, "y": 0, "z": 0}}},
        {"class": "SpriteRenderer"},
        {"class": "BoxCollider2D"},
        {"class": "MonoBehaviour", "script": ")" + script + R"("}]})";
}

std::string Child(float x)
{
    return R"({"class": "GameObject", "name": "Child", "components": [
        {"class": "Transform", "fields": {"m_LocalPosition": {"x": )" + std::to_string(x) + R"(, "y": 0, "z": 0}}}]})";
}

std::string KitSceneObjects()
{
    return R"([
    {"class": "GameObject", "name": "Main Camera", "tag": "MainCamera", "components": [
        {"class": "Transform", "fields": {"m_LocalPosition": {"x": 0, "y": 0, "z": -10}}},
        {"class": "Camera", "fields": {"orthographic": true, "orthographic size": 5}},
        {"class": "MonoBehaviour", "script": "ZQUCameraAspectRatio", "fields": {"type": 2}}]},
    )" + Button("Pause", -2, "ZQUPauseButtonSc") + ",\n" + Button("Message", 0, "ZQUPauseMessageSc") + ",\n" +
           Button("LogToggle", 2, "Brenvik.Ruvov.Game.ZQUToggleLogBtn") + R"(,
    {"class": "GameObject", "name": "Row", "components": [
        {"class": "Transform", "fields": {"m_LocalPosition": {"x": 0, "y": 3, "z": 0}}},
        {"class": "MonoBehaviour", "script": "ZQUCenteringChilds"}],
     "children": [)" + Child(5) + "," + Child(-3) + "," + Child(10) + R"(]},
    {"class": "GameObject", "name": "Sessions", "components": [
        {"class": "MonoBehaviour", "script": "ZQUSessionMng"}]}
])";
}

// One tap: down in `frame`, up two frames later, at a button's centre.
std::string Tap(int frame, int finger, int x)
{
    const std::string at = " " + std::to_string(x) + " 200\n";
    return "touch " + std::to_string(frame) + " " + std::to_string(finger) + " began" + at + "touch " +
           std::to_string(frame + 2) + " " + std::to_string(finger) + " ended" + at;
}

constexpr int kPauseX = 70, kMessageX = 150, kToggleX = 230;

// The lines of `wanted` appear in `log` in this order.
testing::AssertionResult InOrder(const std::string& log, const std::vector<std::string>& wanted)
{
    size_t at = 0;
    for (const std::string& line : wanted)
    {
        const size_t found = log.find(line, at);
        if (found == std::string::npos)
            return testing::AssertionFailure() << "missing after offset " << at << ": " << line << "\n" << log;
        at = found + line.size();
    }
    return testing::AssertionSuccess();
}

size_t Occurrences(const std::string& log, const std::string& line)
{
    size_t count = 0;
    for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1))
        ++count;
    return count;
}

class KitScene : public testing::Test
{
protected:
    void SetUp() override
    {
        WriteKitManagers(m_Content.Path(), {"Scenes/Kit.json"});
        WriteContentFile(m_Content.Path(), "Scenes/Kit.json", "{\"objects\": " + KitSceneObjects() + "}");
        std::string output;
        ASSERT_TRUE(BuildKitBundle(m_Content.Path(), m_Bundle.Path(), output)) << output;
    }

    PlayerRun Play(const std::string& touches, int frames)
    {
        WriteContentFile(m_Home.Path(), "touches.txt", touches);
        return RunPlayerOnBundle(m_Bundle.Path(), m_Home.Path(), 300, 400, frames,
                                 "--touches '" + m_Home.Path() + "/touches.txt'");
    }

    std::string PreferencesPath() const { return m_Home.Path() + "/Library/Preferences/ruvov.player.plist"; }

    TempFolder m_Content, m_Bundle, m_Home;
};

TEST_F(KitScene, TapsPauseAndResumeTheGameAndTheMessageTakesTapsOnlyWhileShown)
{
    const std::string touches = "# the message, hidden; pause; the message; pause twice\n" + Tap(3, 0, kMessageX) +
                                Tap(8, 0, kPauseX) + Tap(14, 0, kMessageX) + Tap(20, 0, kPauseX) +
                                Tap(26, 0, kPauseX);
    const PlayerRun run = Play(touches, 34);
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_TRUE(InOrder(run.out, {"Scene Kit", "Screen current resulotion:300,400",
                                  "[Singleton] Instance 'ZQUSessionMng Awake", "New game session:1", "0 : -160",
                                  "0 : 0", "0 : 160", "Game paused ! 0", "Game resumed ! 1", "Game paused ! 0",
                                  "Game resumed ! 1"}));
    // The tap on the hidden message in frame 3 did nothing.
    EXPECT_EQ(Occurrences(run.out, "Game resumed ! 1"), 2u) << run.out;
    EXPECT_EQ(Occurrences(run.out, "Game paused ! 0"), 2u) << run.out;
}

TEST_F(KitScene, TheToggleStoresErrorsOnlyOnAFreshInstallAndATapStoresEverything)
{
    PlayerRun run = Play("# no taps\n", 4);
    ASSERT_EQ(run.status, 0) << run.out;
    {
        UserDefaults saved(PreferencesPath());
        EXPECT_EQ(saved.GetInteger("LogLevel"), 2);
        EXPECT_EQ(saved.GetInteger("currentMktSession"), 1);
    }
    // The next run on the same install: one tap on the toggle.
    run = Play(Tap(2, 0, kToggleX), 8);
    ASSERT_EQ(run.status, 0) << run.out;
    UserDefaults saved(PreferencesPath());
    EXPECT_EQ(saved.GetInteger("LogLevel"), 0);
    EXPECT_EQ(saved.GetInteger("currentMktSession"), 2);
    EXPECT_TRUE(InOrder(run.out, {"New game session:2"}));
}
} // namespace
