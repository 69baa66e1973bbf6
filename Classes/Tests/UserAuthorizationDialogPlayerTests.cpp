// The user-authorization dialog in the player: a behaviour raises a request
// for the web camera in its Start; the engine puts up the dialog, which alone
// gets the GUI events, so a tap on the scene's own button does nothing while
// it is up. A recorded tap on "Allow" answers the request, and the dialog's
// game object is gone the frame after. The frames with the dialog match
// reviewed references.
#include "Classes/Tests/GUIPlayerScene.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Misc/UserAuthorizationState.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/EngineImage.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Core/Time.h"
#include "ScriptAPI/IMGUI/GUI.h"
#include "ScriptAPI/IMGUI/UserAuthorizationDialog.h"
#include "Runtime/Scripting/ScriptingRuntime.h"

#include <gtest/gtest.h>

namespace
{
namespace S = DivivUvozev;

constexpr int kDialogScreenWidth = 480;
constexpr int kDialogScreenHeight = 320;

void DialogProbeLine(const std::string& line) { LogPrintf("dialogprobe: frame %d: %s\n", S::Time::frameCount(), line.c_str()); }

// Raises the request once, shows a button of its own and reports the
// request's mode and whether a dialog exists whenever either changes.
class RequestsTheCamera : public S::MonoBehaviour
{
public:
    void Start() { GetUserAuthorizationState().Request(UserAuthorizationState::kWebCam); }
    void Update()
    {
        const int mode = S::Application::GetUserAuthorizationRequestMode();
        const bool dialog = S::Object::FindObjectOfType<S::UserAuthorizationDialog>().Get() != nullptr;
        if (mode == m_Mode && dialog == m_Dialog)
            return;
        m_Mode = mode;
        m_Dialog = dialog;
        DialogProbeLine("mode " + std::to_string(mode) + (dialog ? " with dialog" : " without dialog"));
    }
    void OnGUI()
    {
        if (S::GUI::Button(S::Rect{10, 10, 100, 30}, System::String::New("Mine")))
            DialogProbeLine("own button clicked");
    }

    int m_Mode = -1;
    bool m_Dialog = false;
};

void RegisterDialogProbeImage(ScriptRuntime::Image&)
{
    ScriptRuntime::Image& image = ScriptRuntime::CreateImage("UserAuthorizationDialogPlayerTests.dll");
    ScriptRuntime::ClassBuilder<RequestsTheCamera>(image)
        .Name("UserAuthorizationDialogPlayerTests", "RequestsTheCamera")
        .Base<S::MonoBehaviour>()
        .Method<&RequestsTheCamera::Start>("Start")
        .Method<&RequestsTheCamera::Update>("Update")
        .Method<&RequestsTheCamera::OnGUI>("OnGUI");
}

std::string DialogTouchLine(int frame, const char* phase, int x, int y)
{
    return "touch " + std::to_string(frame) + " 0 " + phase + " " + std::to_string(x) + " " + std::to_string(y) + "\n";
}

class UserAuthorizationDialogPlayer : public GUIPlayerScene
{
protected:
    void SetUp() override
    {
        DivivUvozev::AddEngineImageRegistration(&RegisterDialogProbeImage);
        BuildScene(kDialogScreenWidth, kDialogScreenHeight, R"([
            {"class": "GameObject", "name": "Main Camera", "tag": "MainCamera",
             "components": [{"class": "Camera", "fields": {"m_ClearFlags": 2, "m_BackGroundColor": {"r": 0.15, "g": 0.2, "b": 0.3, "a": 1}}}]},
            {"class": "GameObject", "name": "Requester",
             "components": [{"class": "MonoBehaviour", "script": "UserAuthorizationDialogPlayerTests.RequestsTheCamera"}]}])",
                   "UserAuthorizationDialogPlayerTests.dll", kTouches);
    }

    void ExpectFramesMatch(const std::string& version)
    {
        const std::vector<std::string> lines = Play(16, m_Folder / "frames", "dialogprobe: ");
        ASSERT_EQ(m_Status, 0) << m_Log;
        EXPECT_EQ(lines, kExpectedLines) << m_Log;
        EXPECT_EQ(m_Log.find("Can't add component"), std::string::npos) << m_Log;
        // Every script object went with the player's stop.
        EXPECT_EQ(m_Log.find(kScriptObjectsStillHeld), std::string::npos) << m_Log;
        for (int frame : kCheckedFrames)
            EXPECT_TRUE(FrameMatches(frame, "UserAuthorizationDialog", version));
    }

    // The window is centred: (48, 83, 385, 155) on 480 x 320, "Allow" at its lower right.
    static inline const std::string kTouches = "# the scene's own button while the dialog is up, then \"Allow\"\n" +
                                               DialogTouchLine(3, "began", 60, 25) + DialogTouchLine(4, "ended", 60, 25) +
                                               DialogTouchLine(7, "began", 400, 220) + DialogTouchLine(8, "ended", 400, 220);
    // The dialog is made by the first GUI event after the request, and
    // destroyed by the event after the reply, both inside one frame.
    static inline const std::vector<std::string> kExpectedLines{"dialogprobe: frame 1: mode 1 without dialog",
                                                                "dialogprobe: frame 2: mode 1 with dialog",
                                                                "dialogprobe: frame 10: mode 0 without dialog"};
    static constexpr int kCheckedFrames[] = {6};
};

using UserAuthorizationDialogPlayerGLES3 = UserAuthorizationDialogPlayer;

TEST_F(UserAuthorizationDialogPlayer, AllowAnswersTheRequestOnES2) { ExpectFramesMatch("GLES2"); }
TEST_F(UserAuthorizationDialogPlayerGLES3, AllowAnswersTheRequestOnES3) { ExpectFramesMatch("GLES3"); }
} // namespace
