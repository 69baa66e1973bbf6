// A tap on an overlay canvas's button in a run with rendering off, through
// the shell's recorded-input driver: the frames that draw nothing still give
// the canvas's graphics their depths, so the raycaster finds the button.
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "Game/Classroom/Testing/BundleRunScope.h"
#include "Game/Kit/Testing/KitBundles.h"
#include "Game/Screens/Testing/UnrenderedPlayerRun.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "ScriptAPI/Core/GameObject.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"

namespace
{
// A 200 x 200 button in the middle of the screen; its click deactivates the
// marker object.
const char* kTapScene = R"({"objects": [
  {"class": "GameObject", "name": "EventSystem", "components": [
    {"class": "Transform"},
    {"class": "MonoBehaviour", "script": "DivivUvozev.EventSystems.EventSystem"},
    {"class": "MonoBehaviour", "script": "DivivUvozev.EventSystems.TouchInputModule"}]},
  {"class": "GameObject", "name": "Marker", "id": "marker", "components": [{"class": "Transform"}]},
  {"class": "GameObject", "name": "Canvas", "layer": 5, "components": [
    {"class": "RectTransform"},
    {"class": "Canvas", "fields": {"m_RenderMode": 0}},
    {"class": "MonoBehaviour", "script": "DivivUvozev.UI.GraphicRaycaster"}],
   "children": [
    {"class": "GameObject", "name": "Button", "layer": 5, "components": [
      {"class": "RectTransform", "fields": {"m_SizeDelta": {"x": 200, "y": 200}}},
      {"class": "CanvasRenderer"},
      {"class": "MonoBehaviour", "script": "DivivUvozev.UI.Image", "id": "buttonImage",
       "fields": {"m_Color": {"r": 1, "g": 1, "b": 1, "a": 1}}},
      {"class": "MonoBehaviour", "script": "DivivUvozev.UI.Button",
       "fields": {"m_TargetGraphic": {"ref": "buttonImage"},
                  "m_OnClick": {"m_PersistentCalls": {"m_Calls": [
                    {"m_Target": {"ref": "marker"}, "m_MethodName": "SetActive", "m_Mode": 6,
                     "m_Arguments": {"m_BoolArgument": false}, "m_CallState": 2}]}}}}]}]}
]})";

// SetUp builds one bundle from the scene text, and each case then plays that bundle with its own
// touch file. The click's effect is read from the marker object, since nothing is drawn that could
// be looked at.
class UnrenderedCanvasTap : public testing::Test
{
protected:
    // A failed build is a fatal failure here, so the test body does not run on an empty bundle
    // folder.
    void SetUp() override
    {
        // The scene path listed here must be the one the scene text is written to below, and the
        // script libraries must include those whose classes the scene names.
        WriteKitManagers(m_Content.Path(), {"Scenes/Tap.json"}, {}, {"DivivUvozev.dll", "DivivUvozev.UI.dll", "Game.dll"});
        WriteContentFile(m_Content.Path(), "Scenes/Tap.json", kTapScene);
        std::string output;
        ASSERT_TRUE(BuildKitBundle(m_Content.Path(), m_Bundle.Path(), output)) << output;
    }

    // Plays the touches for 30 frames; whether the marker was still active at the end.
    bool MarkerActiveAfter(const std::string& touches)
    {
        const std::string file = m_Content / "touches.txt";
        // The stream is a temporary that closes at the end of this statement, so the touches are
        // on disk before the run opens the file. Each case overwrites the file of the one before.
        std::ofstream(file) << touches;
        // Stays false if the callback never runs, which would look like a pressed button; the
        // check on played keeps a failed run from passing as one.
        bool active = false;
        std::string error;
        const bool played = PlayUnrendered({m_Bundle.Path(), file, 30, kFirstRunScreenWidth, kFirstRunScreenHeight,
                                            [&active](int) {
                                                // Each call overwrites the answer, so the last one
                                                // counts. Find sees active objects only, and
                                                // therefore gives null once the click has
                                                // deactivated the marker.
                                                active = DivivUvozev::GameObject::Find(System::String::New("Marker")) != nullptr;
                                            }},
                                           error);
        EXPECT_TRUE(played) << error;
        return active;
    }

    LogCapture m_Quiet;
    // Uses the same screen size as the run, since the tap positions are given in pixels of that
    // screen.
    BundleRunScope m_Scope{kFirstRunScreenWidth, kFirstRunScreenHeight};
    TempFolder m_Content;
    TempFolder m_Bundle;
};

// The case without a tap shows that the marker does not vanish by itself, and the tap beside the
// button that a touch alone is not enough. A tap needs both lines, began and ended, at the same
// place. A button 200 wide and high around 192, 256 covers 92 to 292 across and 156 to 356 up, so
// 20, 20 is outside.
TEST_F(UnrenderedCanvasTap, TheButtonUnderTheTapIsPressed)
{
    struct Case
    {
        const char* what;
        const char* touches;
        bool markerActive;
    };
    const Case cases[] = {
        {"no tap", "", true},
        {"a tap on the button", "touch 10 0 began 192 256\ntouch 11 0 ended 192 256\n", false},
        {"a tap beside it", "touch 10 0 began 20 20\ntouch 11 0 ended 20 20\n", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MarkerActiveAfter(c.touches), c.markerActive) << c.what;
}
} // namespace
