// The push button: a click from a touch, the submit with its pressed flash on
// unscaled time, and the clicks it must ignore.
#include "ScriptAPI/EventSystems/ExecuteEvents.h"
#include "ScriptAPI/UI/Controls/Button.h"
#include "ScriptAPI/UI/Controls/Tests/ControlsTestFixture.h"

namespace UITesting
{
namespace
{
using DivivUvozev::Color;
using DivivUvozev::EventSystems::BaseEventData;
using DivivUvozev::EventSystems::ExecuteEvents;
using DivivUvozev::EventSystems::PointerEventData;
using DivivUvozev::UI::Button;
using DivivUvozev::UI::ColorBlock;

constexpr const char* kTapOnButton = "touch 0 0 began 50 250\ntouch 1 0 stationary 50 250\ntouch 2 0 ended 50 250\n";
} // namespace

class ButtonTest : public ControlsTest
{
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        PlayTouches("touch 0 9 began 399 1\ntouch 1 9 ended 399 1\n", 2);
        button = AddControl<Button>("B", 0, 0, 100, 100);
        listener = NewListener("L");
        button->onClick()->AddListener(listener->Bind("Clicked"));
    }
    void Submit() { ExecuteEvents::Execute(button->gameObject(), MakeRef<BaseEventData>(system), ExecuteEvents::submitHandler()); }
    void Click(PointerEventData::InputButton which)
    {
        Ref<PointerEventData> data = MakeRef<PointerEventData>(system);
        data->button = which;
        ExecuteEvents::Execute(button->gameObject(), data, ExecuteEvents::pointerClickHandler());
    }

    Ref<Button> button;
    Ref<ControlListener> listener;
};

TEST_F(ButtonTest, ATapRaisesOneClick)
{
    PlayTouches(kTapOnButton, 3);
    EXPECT_EQ(ControlListener::log, "L:click ");
    PlayFrames(3);
    EXPECT_EQ(ControlListener::log, "L:click ");
}

TEST_F(ButtonTest, ClicksThatMustBeIgnored)
{
    Click(PointerEventData::InputButton::Right);
    Click(PointerEventData::InputButton::Middle);
    EXPECT_EQ(ControlListener::log, "");
    button->set_interactable(false);
    PlayTouches(kTapOnButton, 3);
    Click(PointerEventData::InputButton::Left);
    Submit();
    EXPECT_EQ(ControlListener::log, "");
    button->set_interactable(true);
    button->set_enabled(false);
    Click(PointerEventData::InputButton::Left);
    EXPECT_EQ(ControlListener::log, "");
}

TEST_F(ButtonTest, ASubmitFlashesThePressedLookForTheFadeTimeEvenWhilePaused)
{
    for (float scale : {1.0f, 0.0f})
    {
        SetTimeScale(scale);
        ControlListener::log.clear();
        Ref<DivivUvozev::UI::Graphic> graphic = button->targetGraphic();
        ColorBlock block = button->colors();
        Submit();
        EXPECT_EQ(ControlListener::log, "L:click ");
        // The pressed tint fades in over 0.1 s, then the coroutine restores the normal look.
        PlayFrames(2);
        Color during = Tint(graphic);
        EXPECT_LT(during.r, 1.0f) << scale;
        PlayFrames(6);
        EXPECT_TRUE(SameColor(block.normalColor(), Tint(graphic))) << scale;
    }
    SetTimeScale(1);
}

TEST_F(ButtonTest, WithAFadeOfZeroTheRestoreHappensInTheSubmitFrame)
{
    ColorBlock block = button->colors();
    block.set_fadeDuration(0);
    block.set_normalColor(Color(0.25f, 0.25f, 0.25f, 1));
    button->set_colors(block);
    Submit();
    EXPECT_TRUE(SameColor(block.normalColor(), Tint(button->targetGraphic())));
}

TEST_F(ButtonTest, AListenerThatSwitchesTheButtonOffGetsOneClickAndNoFlash)
{
    listener->during = [this] { button->set_interactable(false); };
    Submit();
    EXPECT_EQ(ControlListener::log, "L:click ");
    PlayFrames(5);
    EXPECT_TRUE(SameColor(button->colors().disabledColor(), Tint(button->targetGraphic())));
    Submit();
    EXPECT_EQ(ControlListener::log, "L:click ");
}

TEST_F(ButtonTest, AListenerThatDestroysItsButtonEndsTheTapCleanly)
{
    listener->during = [this] { DivivUvozev::Object::Destroy(button->gameObject()); };
    PlayTouches(kTapOnButton, 3);
    EXPECT_EQ(ControlListener::log, "L:click ");
    PlayFrames(3);
    EXPECT_EQ(button, nullptr);
    EXPECT_EQ(ConsoleCount("Exception"), 0u);
}
} // namespace UITesting
