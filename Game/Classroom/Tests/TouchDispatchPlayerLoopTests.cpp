// Touch dispatch as the player meets it: the player's own loop plays a
// recorded touch file over a scene with the input manager, two touchable
// boxes and a box that takes no touches. A 768 by 1024 screen over a 1536 by
// 2048 world, two world units a point; the file's points count from the top
// left, and the shell numbers the fingers by the slots they take.
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Classes/PlayerRun.h"
#include "Game/Kit/Testing/CapturedPlayerRun.h"
#include "Game/Classroom/ITouchable.h"
#include "Game/Classroom/Testing/ClassroomPlayerLoopTest.h"
#include "Game/Classroom/Testing/ClassroomSeatsContent.h"
#include "Game/Kit/Testing/KitBundles.h"
#include "Game/Services/Testing/ServicesPlayerTest.h"
#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/DeviceProfile.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Core/Time.h"
#include "Sdk/Scripts/Testing/SdkPlayerTest.h"
#include "ScriptAPI/Core/EngineImage.h"

namespace
{
struct TouchHeard
{
    std::string receiver;
    std::string what;
    DivivUvozev::Vector2 at;
    int frame = 0;
};
std::vector<TouchHeard> gHeard;

// Writes down every touch it hears, with its object's name.
class TouchRecorder : public DivivUvozev::MonoBehaviour, public ITouchable
{
public:
    void OnTouchBegin(DivivUvozev::Vector2 at) override { Heard("begin", at); }
    void OnTouchMove(DivivUvozev::Vector2 at) override { Heard("move", at); }
    void OnTouchEnd(DivivUvozev::Vector2 at) override { Heard("end", at); }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<TouchRecorder>& b)
    {
        b.Name("TouchTests", "TouchRecorder").Base<DivivUvozev::MonoBehaviour>();
    }

private:
    void Heard(const char* what, DivivUvozev::Vector2 at)
    {
        gHeard.push_back({name()->ToUTF8(), what, at, DivivUvozev::Time::frameCount()});
    }
};

// Hears the first move, then destroys itself at once.
class GoneOnFirstMove : public DivivUvozev::MonoBehaviour, public ITouchable
{
public:
    void OnTouchBegin(DivivUvozev::Vector2 at) override { Heard("begin", at); }
    void OnTouchMove(DivivUvozev::Vector2 at) override
    {
        Heard("move", at);
        DivivUvozev::Object::DestroyImmediate(Ref<DivivUvozev::Object>(this));
    }
    void OnTouchEnd(DivivUvozev::Vector2 at) override { Heard("end", at); }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<GoneOnFirstMove>& b)
    {
        b.Name("TouchTests", "GoneOnFirstMove").Base<DivivUvozev::MonoBehaviour>();
    }

private:
    void Heard(const char* what, DivivUvozev::Vector2 at) { gHeard.push_back({"Gone", what, at, 0}); }
};

std::string TouchBox(const char* name, float x, float y)
{
    return std::string(R"({"class": "GameObject", "name": ")") + name + R"(", "components": [
      {"class": "Transform", "fields": {"m_LocalPosition": {"x": )" + std::to_string(x) + ", \"y\": " +
           std::to_string(y) + R"(, "z": 0}}},
      {"class": "BoxCollider2D", "fields": {"m_Size": {"x": 100, "y": 100}}}]})";
}

// The first shown frame gives the two touchable boxes their recorder.
void AddRecorders(int shownFrames)
{
    if (shownFrames != 1)
        return;
    for (const char* name : {"Left", "Right"})
        DivivUvozev::GameObject::Find(System::String::New(name))->AddComponent<TouchRecorder>();
}

std::string TouchScene()
{
    return R"({"objects": [
    {"class": "GameObject", "name": "Main Camera", "tag": "MainCamera", "components": [
      {"class": "Transform", "fields": {"m_LocalPosition": {"x": 768, "y": 1024, "z": -10}}},
      {"class": "Camera", "fields": {"orthographic": true, "orthographic size": 1024}}]},
    {"class": "GameObject", "name": "Input", "components": [
      {"class": "Transform"}, {"class": "MonoBehaviour", "script": "InputManager"}]},
    )" + TouchBox("Left", 200, 200) + ",\n" + TouchBox("Right", 600, 200) + ",\n" + TouchBox("Plain", 1000, 1000) +
           "\n]}";
}

class TouchDispatchPlayerLoop : public ClassroomPlayerLoopTest
{
protected:
    void SetUp() override
    {
        // Made with each engine start: a player run's runtime is made anew.
        DivivUvozev::AddEngineImageRegistration([](ScriptRuntime::Image&) {
            ScriptRuntime::Image& image = ScriptRuntime::CreateImage("TouchTests.dll");
            ScriptRuntime::RegisterClass<TouchRecorder>(image);
            ScriptRuntime::RegisterClass<GoneOnFirstMove>(image);
        });
        gHeard.clear();
        ClassroomPlayerLoopTest::SetUp();
        UseTouchView();
        std::string output;
        WriteServicesBundle(m_Content.Path(), m_Bundle.Path(), TouchScene(), output);
        AddClassroomManagers(m_Content.Path(), "TouchTests.dll");
        BuildBundle();
    }
    void Run(int frames, const std::string& touches) { PlayFrames(frames, touches, &AddRecorders); }
};

TEST_F(TouchDispatchPlayerLoop, AFingerKeepsTheReceiverItBeganOnUntilItEnds)
{
    // Down on the left box, over onto the right one, up there; then a
    // second finger on the right box while the first holds nothing.
    Run(40, "touch 10 0 began 100 924\n"
            "touch 12 0 moved 300 924\n"
            "touch 14 0 ended 300 924\n"
            "touch 20 1 began 300 924\n"
            "touch 22 1 stationary 300 924\n"
            "touch 24 1 ended 310 924\n");
    ASSERT_EQ(m_Status, 0) << m_Out;
    struct Expected
    {
        const char* receiver;
        const char* what;
        float x;
    };
    const Expected expected[] = {{"Left", "begin", 200}, {"Left", "move", 600}, {"Left", "end", 600},
                                 {"Right", "begin", 600}, {"Right", "end", 620}};
    ASSERT_EQ(gHeard.size(), std::size(expected)) << m_Out;
    for (size_t i = 0; i < gHeard.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(gHeard[i].receiver, expected[i].receiver);
        EXPECT_EQ(gHeard[i].what, expected[i].what);
        EXPECT_FLOAT_EQ(gHeard[i].at.x, expected[i].x);
        EXPECT_FLOAT_EQ(gHeard[i].at.y, 200.0f);
    }
}

TEST_F(TouchDispatchPlayerLoop, TouchesThatBeginOnNothingTouchableReachNobody)
{
    Run(40, "touch 10 2 began 500 524\n"  // the plain box: no receiver
            "touch 12 2 moved 100 924\n"  // moving onto a touchable box does not take it
            "touch 14 2 ended 100 924\n"
            "touch 20 3 began 700 100\n"  // nothing there at all
            "touch 22 3 ended 100 924\n");
    ASSERT_EQ(m_Status, 0) << m_Out;
    EXPECT_TRUE(gHeard.empty()) << gHeard.size() << " " << (gHeard.empty() ? "" : gHeard[0].receiver);
}
TEST_F(TouchDispatchPlayerLoop, AReceiverDestroyedDuringATouchHearsNoMore)
{
    PlayFrames(40,
               "touch 10 0 began 100 924\n"
               "touch 12 0 moved 110 924\n"  // heard, and the receiver destroys itself
               "touch 14 0 moved 120 924\n"
               "touch 16 0 ended 120 924\n",
               [](int shownFrames) {
                   if (shownFrames == 1)
                       DivivUvozev::GameObject::Find(System::String::New("Left"))->AddComponent<GoneOnFirstMove>();
               });
    ASSERT_EQ(m_Status, 0) << m_Out;
    ASSERT_EQ(2u, gHeard.size()) << m_Out;
    EXPECT_EQ("begin", gHeard[0].what);
    EXPECT_EQ("move", gHeard[1].what);
    EXPECT_FLOAT_EQ(220.0f, gHeard[1].at.x);
}
} // namespace
