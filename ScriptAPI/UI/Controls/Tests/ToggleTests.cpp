// Toggles and toggle groups: flipping by tap and submit, the check fade, the
// order of a group's events, switch-off rules, moving between groups and a
// toggle that is not a member.
#include "ScriptAPI/EventSystems/ExecuteEvents.h"
#include "ScriptAPI/UI/Controls/Tests/ControlsTestFixture.h"
#include "ScriptAPI/UI/Controls/Toggle.h"
#include "ScriptAPI/UI/Controls/ToggleGroup.h"

namespace UITesting
{
namespace
{
using DivivUvozev::EventSystems::BaseEventData;
using DivivUvozev::EventSystems::ExecuteEvents;
using DivivUvozev::EventSystems::PointerEventData;
using DivivUvozev::UI::Toggle;
using DivivUvozev::UI::ToggleGroup;
} // namespace

// MakeToggle places its toggles under groupObject and logs their events by label. The place in the
// hierarchy does not make a toggle a member: it joins a group only when one is passed in.
class ToggleTest : public ControlsTest
{
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        PlayTouches("touch 0 9 began 399 1\ntouch 1 9 ended 399 1\n", 2);
        groupObject = PlacedRect("Group", 0, 0, 400, 300);
        group = groupObject->AddComponent<ToggleGroup>();
    }
    // A toggle at (x, 0) with a check image, listened to under its label.
    Ref<Toggle> MakeToggle(const char* label, float x, const Ref<ToggleGroup>& in = nullptr, bool on = false)
    {
        Ref<Toggle> toggle = AddControl<Toggle>(label, x, 0, 100, 100, groupObject);
        Ref<DivivUvozev::GameObject> check = PlacedRect("Check", 10, 10, 80, 80, toggle->gameObject());
        toggle->graphic = check->AddComponent<DivivUvozev::UI::Image>();
        // The graphic is set first so that the value can show on it, and the value comes before
        // the group so that an on toggle joins as one that is on. The listener comes last, which
        // keeps the toggle's own setup out of the log.
        toggle->set_isOn(on);
        if (in != nullptr)
            toggle->set_group(in);
        toggle->onValueChanged->AddListener(Listener(label)->Bind("BoolChanged"));
        return toggle;
    }
    Ref<ControlListener> Listener(const char* label)
    {
        listeners.push_back(NewListener(label));
        // The newest listener stays at the back, where a test can give it an action to run during
        // the event.
        return listeners.back();
    }
    void Click(const Ref<Toggle>& toggle, PointerEventData::InputButton which = PointerEventData::InputButton::Left)
    {
        Ref<PointerEventData> data = MakeRef<PointerEventData>(system);
        data->button = which;
        // Goes directly to the click handler without a touch or a hit test, so a test can choose
        // the button.
        ExecuteEvents::Execute(toggle->gameObject(), data, ExecuteEvents::pointerClickHandler());
    }
    static float CheckAlpha(const Ref<Toggle>& toggle) { return Tint(toggle->graphic).a; }

    Ref<DivivUvozev::GameObject> groupObject;
    Ref<ToggleGroup> group;
    std::vector<Ref<ControlListener>> listeners;
};

TEST_F(ToggleTest, ATapFlipsTheValueAndAnUnchangedValueRaisesNothing)
{
    Ref<Toggle> toggle = MakeToggle("T", 0);
    // The toggle covers x 0 to 100 and the bottom 100 units. Touch y counts down from the top, so
    // y 250 falls inside it.
    PlayTouches("touch 0 0 began 50 250\ntouch 1 0 stationary 50 250\ntouch 2 0 ended 50 250\n", 3);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(ControlListener::log, "T:on ");
    // Set returns early for an equal value, before it reaches the group, the fade or the event.
    toggle->set_isOn(true);
    EXPECT_EQ(ControlListener::log, "T:on ");
    ExecuteEvents::Execute(toggle->gameObject(), MakeRef<BaseEventData>(system), ExecuteEvents::submitHandler());
    EXPECT_EQ(ControlListener::log, "T:on T:off ");
}

TEST_F(ToggleTest, RightClicksAndSwitchedOffTogglesDoNotFlipButScriptsStillCan)
{
    Ref<Toggle> toggle = MakeToggle("T", 0);
    Click(toggle, PointerEventData::InputButton::Right);
    toggle->set_interactable(false);
    Click(toggle);
    EXPECT_EQ(ControlListener::log, "");
    // set_isOn calls Set directly; the interactable check sits in InternalToggle, on the path of
    // clicks and submits.
    toggle->set_isOn(true);
    EXPECT_EQ(ControlListener::log, "T:on ");
}

TEST_F(ToggleTest, TheCheckFadesInATenthOfASecondOfUnscaledTimeOrAtOnceWithoutTransition)
{
    Ref<Toggle> fading = MakeToggle("F", 0);
    Ref<Toggle> instant = MakeToggle("I", 150);
    instant->toggleTransition = Toggle::ToggleTransition::None;
    // Start runs in this frame and applies the off state at once, so the check is at alpha 0
    // before the fade begins.
    PlayFrames(1);
    EXPECT_EQ(CheckAlpha(fading), 0.0f);
    // At time scale 0 a fade on scaled time would never advance, so progress below proves the use
    // of unscaled time.
    SetTimeScale(0);
    fading->set_isOn(true);
    instant->set_isOn(true);
    EXPECT_EQ(CheckAlpha(instant), 1.0f);
    PlayFrames(1);
    EXPECT_GT(CheckAlpha(fading), 0.0f);
    EXPECT_LT(CheckAlpha(fading), 1.0f);
    PlayFrames(3);
    EXPECT_EQ(CheckAlpha(fading), 1.0f);
    SetTimeScale(1);
}

TEST_F(ToggleTest, TurningOnAMemberRaisesTheOthersEventsFirst)
{
    Ref<Toggle> a = MakeToggle("A", 0, group, true);
    Ref<Toggle> b = MakeToggle("B", 150, group);
    ControlListener::log.clear();
    // B stores its on value before it notifies the group, so A finds a member on and may go off.
    // A's event is raised within that notification, before B raises its own.
    b->set_isOn(true);
    EXPECT_EQ(ControlListener::log, "A:off B:on ");
    EXPECT_FALSE(a->isOn());
    std::string on;
    for (const Ref<Toggle>& t : group->ActiveToggles())
        on += t->name()->ToUTF8();
    EXPECT_EQ(on, "B");
}

TEST_F(ToggleTest, TheLastOnMemberCannotBeSwitchedOffUnlessAllowed)
{
    Ref<Toggle> a = MakeToggle("A", 0, group, true);
    MakeToggle("B", 150, group);
    ControlListener::log.clear();
    // The tap sets A off for a moment. With no member on and switching off not allowed, Set turns
    // it on again and still raises the event, so the log gains A:on although the value ends as it
    // was.
    PlayTouches("touch 0 0 began 50 250\ntouch 1 0 stationary 50 250\ntouch 2 0 ended 50 250\n", 3);
    EXPECT_TRUE(a->isOn());
    EXPECT_EQ(ControlListener::log, "A:on ");

    group->set_allowSwitchOff(true);
    ControlListener::log.clear();
    a->set_isOn(false);
    EXPECT_EQ(ControlListener::log, "A:off ");
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(ToggleTest, SetAllTogglesOffSwitchesEveryMemberOffAndKeepsTheRule)
{
    MakeToggle("A", 0, group, true);
    Ref<Toggle> b = MakeToggle("B", 150, group);
    ControlListener::log.clear();
    // Under the active rule, Set would turn A straight back on. The call has to get past that and
    // still leave allowSwitchOff false.
    group->SetAllTogglesOff();
    EXPECT_EQ(ControlListener::log, "A:off ");
    EXPECT_FALSE(group->AnyTogglesOn());
    EXPECT_FALSE(group->allowSwitchOff());
    // The rule holds again afterwards.
    b->set_isOn(true);
    // B is the last member on, so Set turns it back on.
    b->set_isOn(false);
    EXPECT_TRUE(b->isOn());
}

TEST_F(ToggleTest, MovingAnOnToggleToAnotherGroupSwitchesThatGroupsOthersOff)
{
    Ref<ToggleGroup> other = PlacedRect("Other", 0, 0, 10, 10)->AddComponent<ToggleGroup>();
    other->set_allowSwitchOff(true);
    Ref<Toggle> mover = MakeToggle("M", 0, group, true);
    Ref<Toggle> resident = MakeToggle("R", 150, other, true);
    ControlListener::log.clear();
    // Joining while on notifies the new group, which switches R off. M keeps its value and so
    // raises no event itself.
    mover->set_group(other);
    EXPECT_EQ(ControlListener::log, "R:off ");
    EXPECT_FALSE(group->AnyTogglesOn());
    EXPECT_EQ(mover->group().Get(), other.Get());
    EXPECT_FALSE(resident->isOn());
}

TEST_F(ToggleTest, ADisabledMemberLeavesTheListButKeepsItsGroup)
{
    Ref<Toggle> a = MakeToggle("A", 0, group, true);
    Ref<Toggle> b = MakeToggle("B", 150, group);
    // OnDisable unregisters A but leaves m_Group set, so that enabling can join the same group
    // again. Off the list, A is neither counted by AnyTogglesOn nor switched off when B goes on,
    // and both end up on.
    a->set_enabled(false);
    EXPECT_EQ(a->group().Get(), group.Get());
    EXPECT_FALSE(group->AnyTogglesOn());
    ControlListener::log.clear();
    b->set_isOn(true);
    EXPECT_EQ(ControlListener::log, "B:on ");
    EXPECT_TRUE(a->isOn());
}

TEST_F(ToggleTest, NotifyingAToggleOutsideTheGroupRaisesAndSwitchesNothing)
{
    Ref<Toggle> a = MakeToggle("A", 0, group, true);
    Ref<Toggle> stranger = MakeToggle("S", 150);
    ControlListener::log.clear();
    std::string raised = Raised([&] { group->NotifyToggleOn(stranger); });
    // rfind with position 0 can match only at the start of the text, so it serves as a prefix
    // test.
    EXPECT_EQ(raised.rfind("System.ArgumentException: Toggle S", 0), 0u) << raised;
    EXPECT_NE(raised.find(" is not part of ToggleGroup Group"), std::string::npos) << raised;
    // A null toggle adds no name to the message, which leaves two spaces in a row.
    EXPECT_EQ(Raised([&] { group->NotifyToggleOn(nullptr); }).rfind("System.ArgumentException: Toggle  is not part", 0), 0u);
    EXPECT_TRUE(a->isOn());
    EXPECT_EQ(ControlListener::log, "");
}

TEST_F(ToggleTest, AListenerThatDisablesOrDestroysItsToggleEndsCleanly)
{
    Ref<Toggle> a = MakeToggle("A", 0);
    // Set raises the event as its last step, so the value is already stored when the listener
    // disables the toggle.
    listeners.back()->during = [&] { a->set_enabled(false); };
    Click(a);
    EXPECT_TRUE(a->isOn());
    Ref<Toggle> b = MakeToggle("B", 150);
    listeners.back()->during = [&] { DivivUvozev::Object::DestroyImmediate(b->gameObject()); };
    Click(b);
    // The Ref variable still exists, but it compares equal to null once its object is destroyed.
    EXPECT_EQ(b, nullptr);
    EXPECT_EQ(ConsoleCount("Exception"), 0u);
}
} // namespace UITesting
