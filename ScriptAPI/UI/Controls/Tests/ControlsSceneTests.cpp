// A small screen of the game's kind, a button and a toggle on an overlay
// canvas, played from a recorded touch file read through the input layer:
// the listener a script adds hears one click, and the toggle flips.
#include "Platform/Application/Testing/TempFolder.h"
#include "ScriptAPI/UI/Controls/Button.h"
#include "ScriptAPI/UI/Controls/Tests/ControlsTestFixture.h"
#include "ScriptAPI/UI/Controls/Toggle.h"
#include "ScriptAPI/UI/Controls/ToggleGroup.h"

namespace UITesting
{
namespace
{
using DivivUvozev::UI::Button;
using DivivUvozev::UI::Toggle;

// Screen pixels from the bottom-left: the button spans (20, 20) to (120, 80),
// the toggle (200, 20) to (260, 80); the file counts y from the top.
constexpr const char* kSceneTouches =
    "# a tap on the button, then one on the toggle, then one beside both\n"
    "touch 1 0 began 70 250\n"
    "touch 2 0 stationary 70 250\n"
    "touch 3 0 ended 70 250\n"
    "touch 6 1 began 230 250\n"
    "touch 7 1 ended 231 251\n"
    "touch 10 0 began 350 150\n"
    "touch 11 0 ended 350 150\n";
} // namespace

class ControlsSceneTest : public ControlsTest
{
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        button = AddControl<Button>("Play", 20, 20, 100, 60);
        toggle = AddControl<Toggle>("Sound", 200, 20, 60, 60);
        toggle->graphic = PlacedRect("Check", 10, 10, 40, 40, toggle->gameObject())->AddComponent<DivivUvozev::UI::Image>();
        clicks = NewListener("play");
        button->onClick()->AddListener(clicks->Bind("Clicked"));
        sound = NewListener("sound");
        toggle->onValueChanged->AddListener(sound->Bind("BoolChanged"));
        touchFile = folder.Write("touches.txt", kSceneTouches);
    }

    TempFolder folder;
    std::string touchFile;
    Ref<Button> button;
    Ref<Toggle> toggle;
    Ref<ControlListener> clicks, sound;
};

TEST_F(ControlsSceneTest, ARecordedTapClicksTheButtonOnceAndFlipsTheToggle)
{
    PlayTouchFile(touchFile, 14);
    EXPECT_EQ(ControlListener::log, "play:click sound:on ");
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(Tint(toggle->graphic).a, 1.0f);
    // The tap beside both lands on nothing selectable and clears the selection.
    EXPECT_EQ(system->currentSelectedGameObject(), nullptr);
    EXPECT_TRUE(SameColor(toggle->colors().normalColor(), Tint(toggle->targetGraphic())));
}

TEST_F(ControlsSceneTest, ScriptsSwitchTheButtonOffAndReadItsImage)
{
    // What the game's scripts do: read the button's image, switch it off.
    EXPECT_EQ(button->image().Get(), button->targetGraphic().Get());
    button->set_interactable(false);
    toggle->set_isOn(true);
    ControlListener::log.clear();
    PlayTouchFile(touchFile, 14);
    EXPECT_EQ(ControlListener::log, "sound:off ");
    PlayFrames(4);
    EXPECT_TRUE(SameColor(button->colors().disabledColor(), Tint(button->targetGraphic())));
}
} // namespace UITesting
