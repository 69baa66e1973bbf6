// The overlay message box through the player's frames: the prefab from the
// bundle's resources, placed before the main camera, its OK button tapped
// with the pointer set on the input manager before each frame, the back
// button, the quit question and the invisible overlay; and a prefab that
// lacks a child.
#include "Platform/ScriptRuntime/Runtime.h"
#include "Game/Data/EventManager.h"
#include "Game/Kit/Testing/KitPlayerTest.h"
#include "Game/Kit/Testing/KitResources.h"
#include "Game/Kit/ZQUOverLayMsg.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Graphics/Screen/ScreenManager.h"
#include "Runtime/Input/InputManager.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/Time.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Physics2D/Physics2D.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"

namespace
{
using System::String;

constexpr float kOverlayScreenWidth = 300, kOverlayScreenHeight = 400;  // 40 pixels a unit under an orthographic size of 5
constexpr int kOverlayMouseButton0 = 323;
constexpr float kOkX = 150, kOkY = 120;       // the OK button, two units below the centre
constexpr float kElsewhereX = 40, kElsewhereY = 360;

class Counter : public System::Object
{
public:
    static inline int pressed = 0;
    void Pressed() { ++pressed; }
};

class OverlayTest : public KitPlayerTest
{
protected:
    virtual bool PrefabHasAllChildren() const { return true; }
    bool WriteBundle(const std::string& folder) override
    {
        WriteContentFile(m_Content.Path(), "Resources/Prefabs/OverLayMsg.json", OverlayPrefab(PrefabHasAllChildren()));
        return BuildTextResourceBundle(m_Content.Path(), folder, {}, R"(
            {"class": "GameObject", "name": "Main Camera", "tag": "MainCamera", "components": [
                {"class": "Transform", "fields": {"m_LocalPosition": {"x": 0, "y": 0, "z": -10}}},
                {"class": "Camera", "fields": {"orthographic": true, "orthographic size": 5}}]},
            {"class": "GameObject", "name": "Pause", "components": [
                {"class": "Transform", "fields": {"m_LocalPosition": {"x": -2.75, "y": 4, "z": 0}}},
                {"class": "SpriteRenderer"}, {"class": "BoxCollider2D"},
                {"class": "MonoBehaviour", "script": "ZQUPauseButtonSc"}]})");
    }
    void SetUp() override
    {
        KitPlayerTest::SetUp();
        // The first class's shell, kept by the runtime's state, says whether this ran.
        if (!ScriptRuntime::ClassOf<Counter>()->registered)
        {
            ScriptRuntime::ClassBuilder<Counter>(ScriptRuntime::CreateImage("GameKitTests.dll"))
                .Name("KitTests", "OverlayCounter")
                .Method<&Counter::Pressed>("Pressed");
        }
        Counter::pressed = 0;
        GetScreenManager().SetScreenSize(kOverlayScreenWidth, kOverlayScreenHeight);
        GetRenderManager().SetWindowRect(Rectf{0, 0, kOverlayScreenWidth, kOverlayScreenHeight});
        StepFrames(1);
    }
    // A tap: pressed for one frame, released the next.
    void Tap(float x, float y)
    {
        for (const bool held : {true, false})
        {
            GetInputManager().SetMousePosition({x, y});
            GetInputManager().SetKeyState(kOverlayMouseButton0, held ? 1 : 0);
            StepFrames(1);
        }
        GetInputManager().SetMousePosition({-1, -1});
        StepFrames(1);
    }
    static bool ViewShows(ZQUOverLayMsg& box) { return box.view->activeSelf(); }
    TempFolder m_Content;
};
} // namespace

TEST_F(OverlayTest, ATapOnOkHidesTheBoxThenRaisesTheEventOnce)
{
    Ref<ZQUOverLayMsg> box = ZQUOverLayMsg::Instance();
    EXPECT_FALSE(ViewShows(*box));
    EXPECT_FALSE(ZQUOverLayMsg::showed);
    box->add_onButtonPressedEvent(DivivUvozev::Events::RuvovAction::New<&Counter::Pressed>(MakeRef<Counter>()));
    ClearLog();
    box->Show(String::New("Saved!"), true, true);
    StepFrames(1);
    EXPECT_TRUE(ViewShows(*box));
    EXPECT_TRUE(ZQUOverLayMsg::showed);
    EXPECT_EQ(box->_msgTxt->text()->ToUTF8(), "Saved!");
    EXPECT_TRUE(box->_okBtn->activeSelf());
    EXPECT_FALSE(box->_yesBtn->activeSelf());
    const std::string name = box->gameObject()->name()->ToUTF8();
    EXPECT_EQ(Messages().front(), name + " Show(Saved!,True)");  // the font-less text then warns

    // Placed two units before the camera, its trigger over the whole screen.
    const DivivUvozev::Vector3 at = box->view->transform()->position();
    EXPECT_EQ(at.x, 0);
    EXPECT_EQ(at.y, 0);
    EXPECT_EQ(at.z, -8);
    EXPECT_NE(box->view->GetComponent<DivivUvozev::BoxCollider2D>(), nullptr);

    Tap(kElsewhereX, kElsewhereY);  // the pause button below does not get the tap
    EXPECT_TRUE(ViewShows(*box));
    EXPECT_EQ(DivivUvozev::Time::timeScale(), 1.0f);
    EXPECT_EQ(Counter::pressed, 0);
    ClearLog();
    Tap(kOkX, kOkY);
    EXPECT_FALSE(ViewShows(*box));
    EXPECT_FALSE(ZQUOverLayMsg::showed);
    EXPECT_EQ(Counter::pressed, 1);
    EXPECT_EQ(Messages().front(), name + " HideOverLay()");
    EXPECT_TRUE(box->IsVisible());  // the holder stays active
    Tap(kOkX, kOkY);                // hidden: no second press
    EXPECT_EQ(Counter::pressed, 1);
    Tap(kElsewhereX, kElsewhereY);  // hidden: the scene below takes taps again
    EXPECT_EQ(DivivUvozev::Time::timeScale(), 0.0f);
    DivivUvozev::Time::set_timeScale(1);
}

TEST_F(OverlayTest, OkWithoutNotifyAndTheBackButtonOnlyHide)
{
    Ref<ZQUOverLayMsg> box = ZQUOverLayMsg::Instance();
    box->add_onButtonPressedEvent(DivivUvozev::Events::RuvovAction::New<&Counter::Pressed>(MakeRef<Counter>()));
    box->Show(String::New("no notify"), true, false);
    Tap(kOkX, kOkY);
    EXPECT_FALSE(ViewShows(*box));

    box->Show(String::New("back"), true, true);
    EventManager::backButtonPressed.Invoke();
    EXPECT_FALSE(ViewShows(*box));
    EXPECT_EQ(Counter::pressed, 0);

    box->Show(String::New("text only"));  // no OK: the back button leaves it
    EventManager::backButtonPressed.Invoke();
    EXPECT_TRUE(ViewShows(*box));
    box->Hide();
    EXPECT_FALSE(ViewShows(*box));
}

TEST_F(OverlayTest, QuitQuestionAndInvisibleOverlayShowTheirPartsOnly)
{
    Ref<ZQUOverLayMsg> box = ZQUOverLayMsg::Instance();
    box->ShowQuitPopup();
    EXPECT_EQ(box->_msgTxt->text()->ToUTF8(), "Quit the game?");
    EXPECT_TRUE(box->_yesBtn->activeSelf());
    EXPECT_TRUE(box->_noBtn->activeSelf());
    EXPECT_FALSE(box->_okBtn->activeSelf());
    EXPECT_FALSE(box->_loadingAnim->activeSelf());
    EventManager::backButtonPressed.Invoke();  // no OK shown: stays
    EXPECT_TRUE(ViewShows(*box));

    box->Show(String::New("later"));
    EXPECT_FALSE(box->_yesBtn->activeSelf());
    EXPECT_FALSE(box->_noBtn->activeSelf());
    EXPECT_FALSE(box->_loadingAnim->activeSelf());

    box->ShowInvisibleOverlay();
    EXPECT_EQ(box->_msgTxt->text()->ToUTF8(), "");
    EXPECT_FALSE(box->view->renderer()->enabled());
    EXPECT_TRUE(ViewShows(*box));
    box->Show(String::New("seen"));
    EXPECT_TRUE(box->view->renderer()->enabled());

    // Destroyed: the back-button listener is gone with it.
    DivivUvozev::Object::DestroyImmediate(box->gameObject());
    EventManager::backButtonPressed.Invoke();
}

namespace
{
class OverlayWithoutNoButtonTest : public OverlayTest
{
protected:
    bool PrefabHasAllChildren() const override { return false; }
};
} // namespace

TEST_F(OverlayWithoutNoButtonTest, AMissingChildFailsAwakeWithTheNullErrorAndNothingCrashes)
{
    ClearLog();
    Ref<ZQUOverLayMsg> box = ZQUOverLayMsg::Instance();
    bool reported = false;
    for (const std::string& message : Messages())
        reported |= message.find("NullReferenceException") != std::string::npos;
    EXPECT_TRUE(reported);
    ASSERT_NE(box.Get(), nullptr);
    EXPECT_NE(box->view, nullptr);
    EXPECT_EQ(box->_noBtn, nullptr);
    StepFrames(2);
}
