// The debug-mode switch in the player: hidden until the debug tools show
// it, a tap stores the mode in "DEBUG_MODE_ON", shows the tagged panel's
// children and turns the button red, a second tap undoes all three; without
// the panel's tag the switch still works.
#include "Game/Kit/Testing/KitBundles.h"
#include "Game/Kit/Testing/KitPlayerTest.h"
#include "Game/Screens/DebugModeButton.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/PlayerPrefs.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"

namespace
{
using DivivUvozev::Color;
using DivivUvozev::GameObject;
using System::String;

// Runs the switch in a player whose bundle holds one empty scene, so the tests create the panel
// and the button themselves. The tags are part of that bundle and are fixed when it is built,
// which is why they come from a virtual method.
class DebugModeButtonTest : public KitPlayerTest
{
protected:
    // The managers and the scene must be in the content folder before the build reads it. A failed
    // build is reported with its output and also returned, as ASSERT cannot be used in a function
    // that returns a value.
    bool WriteBundle(const std::string& folder) override
    {
        WriteKitManagers(m_Content.Path(), {"Scenes/Debug.json"}, Tags());
        WriteContentFile(m_Content.Path(), "Scenes/Debug.json", "{\"objects\": []}");
        std::string output;
        const bool built = BuildKitBundle(m_Content.Path(), folder, output);
        EXPECT_TRUE(built) << output;
        return built;
    }
    virtual std::vector<std::string> Tags() const { return {"DebugUI"}; }

    // The switch, shown by the debug tools after it hid itself.
    Ref<DebugModeButton> ShownButton()
    {
        Ref<GameObject> holder = GameObject::New(String::New("DebugButton"));
        // The colour is set before the script is added, so the button can take it as the one to
        // return to when the mode goes off.
        holder->AddComponent<DivivUvozev::SpriteRenderer>()->set_color(kStartColour);
        Ref<DebugModeButton> button = holder->AddComponent<DebugModeButton>();
        EXPECT_FALSE(holder->activeSelf()) << "hidden when it wakes";
        // The button switched its own object off on waking, so it is activated by hand, and one
        // frame is run before a test uses it.
        holder->SetActive(true);
        StepFrames(1);
        return button;
    }
    static Color Colour(const Ref<DebugModeButton>& b) { return b->GetComponent<DivivUvozev::SpriteRenderer>()->color(); }
    // The fallback of -1 tells a mode that was never stored from a stored 0.
    static int StoredMode() { return DivivUvozev::PlayerPrefs::GetInt(String::New("DEBUG_MODE_ON"), -1); }

    // Unlike both red and plain white, so a match after the second tap means this very colour was
    // restored.
    static constexpr Color kStartColour{0.25f, 0.5f, 0.75f, 1};
    TempFolder m_Content;
};

TEST_F(DebugModeButtonTest, TwoTapsStoreOneThenZeroAndSwitchThePanelAndColour)
{
    // The panel, its tag and its child are ready before the button is made, because the button
    // already hides the child as it starts. The panel itself stays active throughout; only the
    // child is switched.
    Ref<GameObject> panel = GameObject::New(String::New("DebugUI"));
    panel->set_tag(String::New("DebugUI"));
    Ref<GameObject> tool = GameObject::New(String::New("Tool"));
    tool->transform()->SetParent(panel->transform());

    Ref<DebugModeButton> button = ShownButton();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FALSE(tool->activeSelf()) << "debug mode off hides the panel's children";
    EXPECT_FALSE(DebugModeButton::IsDebugMode());

    button->OnMouseUpAsButton();
    EXPECT_EQ(StoredMode(), 1);
    EXPECT_TRUE(DebugModeButton::IsDebugMode());
    EXPECT_TRUE(tool->activeSelf());
    EXPECT_EQ(Colour(button), Color::red());

    button->OnMouseUpAsButton();
    EXPECT_EQ(StoredMode(), 0);
    EXPECT_FALSE(DebugModeButton::IsDebugMode());
    EXPECT_FALSE(tool->activeSelf());
    EXPECT_EQ(Colour(button), kStartColour);
}

TEST_F(DebugModeButtonTest, TheStoredModeIsReadAtStartAndTheToggleHandlersSetTheSaveSwitches)
{
    // Stored before the button exists, so the red colour below can only come from reading the
    // stored mode, not from a tap.
    DebugModeButton::SetDebugMode(true);
    Ref<DebugModeButton> button = ShownButton();
    EXPECT_EQ(Colour(button), Color::red());
    button->ToggleLocalSaveHandler(false);
    button->ToggleRemoteSaveHandler(false);
    EXPECT_FALSE(DebugModeButton::SaveLocally);
    EXPECT_FALSE(DebugModeButton::SaveRemotely);
    // Nothing in this test sets the grade, so this checks its starting value.
    EXPECT_EQ(DebugModeButton::GradeToPass, ProgressBarFront::eClassGrade::aPlus);
}

// Overrides only the tag list, so the bundle is built without "DebugUI" and the helpers above work
// unchanged.
class DebugModeButtonWithoutTagTest : public DebugModeButtonTest
{
protected:
    std::vector<std::string> Tags() const override { return {}; }
};

TEST_F(DebugModeButtonWithoutTagTest, AnUnknownPanelTagLeavesThePanelAlone)
{
    // No panel is created either, so both the start and the tap have to cope with a lookup that
    // finds nothing.
    Ref<DebugModeButton> button = ShownButton();
    button->OnMouseUpAsButton();
    EXPECT_EQ(StoredMode(), 1);
    EXPECT_EQ(Colour(button), Color::red());
}
} // namespace
