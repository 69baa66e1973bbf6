// The user-authorization dialog: where Start puts its window and when it
// refuses at once, the game object the engine keeps for it while a request
// is pending (and only then), that it alone gets GUI events, and that its
// OnGUI leaves the skin it found.
#include "Runtime/Core/Objects/ObjectTypes.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Graphics/Screen/ScreenManager.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/Misc/UserAuthorizationState.h"
#include "Runtime/ScriptBindings/Core/Tests/GUIFrameTest.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/Casts.h"
#include "ScriptAPI/IMGUI/GUI.h"
#include "ScriptAPI/IMGUI/GUISkin.h"
#include "ScriptAPI/IMGUI/UserAuthorizationDialog.h"

namespace BindingsTests
{
namespace
{
constexpr const char* kTooSmallError = "Screen is to small to display authorization dialog. Authorization denied.";

class UserAuthorizationDialogTest : public GUIFrameTest
{
protected:
    void SetUp() override
    {
        GUIFrameTest::SetUp();
        InitScreenManager();
    }
    void TearDown() override
    {
        // No request outlives a test; the next event removes the dialog.
        // The test's GUI body is gone with the test's locals.
        GUIScript::body = nullptr;
        GetUserAuthorizationState().Reply(false, false);
        SendEvent(InputEvent::kRepaint);
        ReleaseScreenManager();
        GUIFrameTest::TearDown();
    }
    static void SendEvent(int type, Vector2f mouse = {0, 0})
    {
        InputEvent event;
        event.type = type;
        event.mousePosition = mouse;
        GetGUIManager().DoGUIEvent(event, type != InputEvent::kRepaint);
    }
    static Ref<S::UserAuthorizationDialog> Dialog()
    {
        MonoBehaviour* behaviour = GetUserAuthorizationState().GetDialogBehaviour();
        return behaviour ? Ref<S::UserAuthorizationDialog>(S::ScriptAs<S::UserAuthorizationDialog>(behaviour->GetInstance())) : nullptr;
    }
};

TEST_F(UserAuthorizationDialogTest, StartCentresTheWindowAndRefusesOnATooSmallScreen)
{
    struct Case
    {
        int width, height;
        S::Rect window;
        bool denied;
    };
    const Case cases[] = {
        {1024, 768, {320, 307, 385, 155}, false},
        {385, 155, {0, 0, 385, 155}, false},
        {1023, 768, {319, 307, 385, 155}, false},  // halves truncate
        {384, 768, {0, 307, 385, 155}, true},
        {1024, 154, {320, 0, 385, 155}, true},
    };
    for (const Case& c : cases)
    {
        GetScreenManager().SetScreenSize(float(c.width), float(c.height));
        GetUserAuthorizationState().Request(UserAuthorizationState::kMicrophone);
        const size_t errorsBefore = ConsoleCount(kTooSmallError);
        Ref<S::UserAuthorizationDialog> dialog = Dialog();
        ASSERT_TRUE(dialog.Get()) << c.width << "x" << c.height;
        dialog->Start();
        const S::Rect r = dialog->windowRect();
        EXPECT_EQ(r.x(), c.window.x()) << c.width << "x" << c.height;
        EXPECT_EQ(r.y(), c.window.y()) << c.width << "x" << c.height;
        EXPECT_EQ(r.width(), 385);
        EXPECT_EQ(r.height(), 155);
        EXPECT_EQ(GetUserAuthorizationState().GetRequested(), c.denied ? 0 : UserAuthorizationState::kMicrophone)
            << c.width << "x" << c.height;
        EXPECT_EQ(ConsoleCount(kTooSmallError), errorsBefore + (c.denied ? 1 : 0)) << c.width << "x" << c.height;
        GetUserAuthorizationState().Reply(false, false);
        EXPECT_FALSE(Dialog().Get());
    }
}

TEST_F(UserAuthorizationDialogTest, TheDialogObjectLivesExactlyWhileARequestIsPending)
{
    GetScreenManager().SetScreenSize(1024, 768);
    EXPECT_FALSE(Dialog().Get());
    GetUserAuthorizationState().Request(UserAuthorizationState::kWebCam | UserAuthorizationState::kMicrophone);
    MonoBehaviour* behaviour = GetUserAuthorizationState().GetDialogBehaviour();
    ASSERT_NE(behaviour, nullptr);
    EXPECT_EQ(GetUserAuthorizationState().GetDialogBehaviour(), behaviour) << "made once";
    Ruvov::GameObject& owner = *behaviour->GetGameObjectPtr();
    const int ownerID = owner.GetInstanceID();
    EXPECT_STREQ(owner.GetName(), "");
    EXPECT_EQ(owner.GetHideFlags(), kHideFlagsHideInHierarchy);
    EXPECT_NE(owner.QueryComponent<Transform>(), nullptr);
    EXPECT_EQ(behaviour->GetScriptClassName(), "UserAuthorizationDialog");

    GetUserAuthorizationState().Reply(true, false);
    EXPECT_EQ(GetUserAuthorizationState().GetDialogBehaviour(), nullptr);
    EXPECT_EQ(Object::IDToPointer(ownerID), nullptr) << "destroyed once answered";
}

TEST_F(UserAuthorizationDialogTest, WhileItIsUpOtherBehavioursGetNoEvents)
{
    GetScreenManager().SetScreenSize(1024, 768);
    int calls = 0;
    NewGUIScript();
    GUIScript::body = [&] { ++calls; };
    SendEvent(InputEvent::kRepaint);
    const int withoutDialog = calls;
    EXPECT_GT(withoutDialog, 0);

    GetUserAuthorizationState().Request(UserAuthorizationState::kWebCam);
    Dialog()->Start();
    SendEvent(InputEvent::kMouseDown, {5, 5});
    SendEvent(InputEvent::kRepaint);
    EXPECT_EQ(calls, withoutDialog);

    GetUserAuthorizationState().Reply(false, false);
    SendEvent(InputEvent::kRepaint);
    EXPECT_GT(calls, withoutDialog) << "the scene's behaviours get events again";
}

TEST_F(UserAuthorizationDialogTest, OnGUILeavesTheSkinItFound)
{
    GetScreenManager().SetScreenSize(1024, 768);
    Ref<S::GUISkin> mine = S::ScriptableObject::CreateInstance<S::GUISkin>();
    GetUserAuthorizationState().Request(UserAuthorizationState::kWebCam);
    Ref<S::UserAuthorizationDialog> dialog = Dialog();
    dialog->Start();
    Ref<S::GUISkin> during;
    MonoBehaviour& user = NewGUIScript();
    GUIScript::body = [&] {
        S::GUI::set_skin(mine);
        dialog->OnGUI();
        during = S::GUI::skin();
    };
    Run(user, InputEvent::kRepaint);
    EXPECT_EQ(during.Get(), mine.Get());
    S::Object::DestroyImmediate(mine);
}
} // namespace
} // namespace BindingsTests
