// Styles, skins and the basic controls as OnGUI code meets them: passes
// run through the engine's OnGUI driver with built events.
#include <string>
#include "Platform/ScriptRuntime/Collector.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/ScriptBindings/Core/Tests/GUIFrameTest.h"
#include "ScriptAPI/IMGUI/GUI.h"
#include "ScriptAPI/IMGUI/GUISkin.h"
#include "ScriptAPI/IMGUI/GUIStyle.h"

namespace BindingsTests
{
namespace
{
using S::GUI;
using S::GUISkin;
using S::GUIStyle;

// Raised when a style, offset or style state has lost its engine record, as opposed to the empty
// message for a null object.
constexpr const char* kGetRef = "System.NullReferenceException: GetRef";

// Gives each test its own skin. Passes that need it go through Pass; a test that checks skin
// selection itself calls Run directly.
class GUIControlsTest : public GUIFrameTest
{
protected:
    void SetUp() override
    {
        GUIFrameTest::SetUp();
        skin = S::ScriptableObject::CreateInstance<GUISkin>();
        ASSERT_TRUE(skin.Get());
        skin->Apply();
    }
    void TearDown() override
    {
        // Destroyed while the base fixture is still set up, since the base TearDown ends the log
        // capture and withdraws the clock.
        S::Object::DestroyImmediate(skin);
        skin = nullptr;
        GUIFrameTest::TearDown();
    }
    // One pass of the behaviour with the test skin installed first.
    bool Pass(MonoBehaviour& behaviour, int type, Vector2f mouse, const std::function<void()>& body)
    {
        // The stored closure refers to body by reference and is good only until Pass returns.
        // Tests that call Run directly therefore assign a new body first.
        GUIScript::body = [&] {
            // Must happen inside the pass: the skin cannot be set outside OnGUI, and each pass
            // starts with the default one again.
            GUI::set_skin(skin);
            body();
        };
        return Run(behaviour, type, mouse);
    }
    Ref<GUISkin> skin;
};

// One event sent to a control, with the answer the control should give for it.
struct Step
{
    int type;
    Vector2f mouse;
    bool result;
};
// The control covers x 10 to 50 and y 10 to 30, so (15, 15) lies on it and (150, 15) lies to its
// right.
constexpr Vector2f kInside{15, 15};
constexpr Vector2f kOutside{150, 15};
const S::Rect kControl{10, 10, 40, 20};

TEST_F(GUIControlsTest, AButtonClicksOnceOnAReleaseInsideAfterAPressOnIt)
{
    // The expected changed flag is the one left by the last step, since a pass starts with the
    // flag cleared.
    struct Case
    {
        const char* name;
        std::vector<Step> steps;
        bool changed;
    };
    const Case cases[] = {
        {"press and release inside",
         {{InputEvent::kLayout, kInside, false}, {InputEvent::kMouseDown, kInside, false}, {InputEvent::kMouseUp, kInside, true}},
         true},
        {"press inside, release outside",
         {{InputEvent::kMouseDown, kInside, false}, {InputEvent::kMouseDrag, kOutside, false}, {InputEvent::kMouseUp, kOutside, false}},
         false},
        {"press outside, release inside", {{InputEvent::kMouseDown, kOutside, false}, {InputEvent::kMouseUp, kInside, false}}, false},
        {"release without a press", {{InputEvent::kMouseUp, kInside, false}}, false},
    };
    for (const Case& c : cases)
    {
        // A new behaviour per case, so that a case does not build on the one before.
        MonoBehaviour& behaviour = NewGUIScript();
        for (const Step& step : c.steps)
        {
            // Starts as the opposite of the expected answer, so the check also fails when the body
            // did not run.
            bool clicked = !step.result;
            Pass(behaviour, step.type, step.mouse, [&] { clicked = GUI::Button(kControl, Str("OK")); });
            EXPECT_EQ(clicked, step.result) << c.name << " at event " << step.type;
        }
        EXPECT_EQ(GetGUIState().changed, c.changed) << c.name;
        // The press makes the button hot; the release must give that up even when it happens
        // outside, or the next control could not be pressed.
        EXPECT_EQ(GetGUIState().GetHotControl(), 0) << c.name;
    }
    EXPECT_EQ(Console(), "");
}

TEST_F(GUIControlsTest, AToggleFlipsOnAClickAndNeverOnLayoutOrRepaint)
{
    MonoBehaviour& behaviour = NewGUIScript();
    bool value = true;
    // The result is fed back as the next input, as script code does, so a flip in the wrong pass
    // would carry over into the later checks.
    auto step = [&](int type, Vector2f mouse) {
        Pass(behaviour, type, mouse, [&] { value = GUI::Toggle(kControl, value, Str("Sound")); });
    };
    step(InputEvent::kLayout, kInside);
    step(InputEvent::kRepaint, kInside);
    EXPECT_TRUE(value);
    step(InputEvent::kMouseDown, kInside);
    // The press alone leaves the value as it is; the flip comes with the release.
    EXPECT_TRUE(value);
    step(InputEvent::kMouseUp, kInside);
    EXPECT_FALSE(value);
    EXPECT_TRUE(GetGUIState().changed);
    step(InputEvent::kLayout, kInside);
    EXPECT_FALSE(value);
    EXPECT_FALSE(GetGUIState().changed);  // every pass starts unchanged
    step(InputEvent::kMouseDown, kInside);
    step(InputEvent::kMouseUp, kInside);
    EXPECT_TRUE(value);
}

TEST_F(GUIControlsTest, ARepeatButtonAnswersEveryRepaintWhileHeldWithThePointerOverIt)
{
    MonoBehaviour& behaviour = NewGUIScript();
    // Leaving the control while held stops the answers without ending the hold: the repaint
    // outside gives false and the next one inside gives true again. The release inside still
    // answers true, and only then do repaints fall back to false.
    const std::vector<Step> steps = {
        {InputEvent::kRepaint, kInside, false},  // not held yet
        {InputEvent::kMouseDown, kInside, false},  {InputEvent::kRepaint, kInside, true},
        {InputEvent::kRepaint, kInside, true},     {InputEvent::kRepaint, kOutside, false},
        {InputEvent::kRepaint, kInside, true},     {InputEvent::kMouseUp, kInside, true},
        {InputEvent::kRepaint, kInside, false},
    };
    int index = 0;
    for (const Step& step : steps)
    {
        // Preset to the wrong answer, so a pass that skips the body is noticed.
        bool answer = !step.result;
        Pass(behaviour, step.type, step.mouse, [&] {
            answer = GUI::DoRepeatButton(kControl, S::GUIContent::Temp(Str("+")), skin->button(), S::FocusType::Passive);
        });
        EXPECT_EQ(answer, step.result) << "step " << index++;
    }
    EXPECT_FALSE(GetGUIState().changed);  // a repeat button does not set changed
}

TEST_F(GUIControlsTest, TheSkinBoxAndRepeatButtonRefuseToRunOutsideOnGUI)
{
    // No pass is running here, so all four calls must raise before they touch any GUI state.
    EXPECT_EQ(Raised([] { GUI::skin(); }), kOutsideOnGUI);
    EXPECT_EQ(Raised([&] { GUI::set_skin(skin); }), kOutsideOnGUI);
    EXPECT_EQ(Raised([&] { GUI::Box(kControl, S::GUIContent::none(), skin->box()); }), kOutsideOnGUI);
    EXPECT_EQ(Raised([&] { GUI::DoRepeatButton(kControl, S::GUIContent::none(), skin->box(), S::FocusType::Passive); }),
              kOutsideOnGUI);
}

TEST_F(GUIControlsTest, EveryPassStartsWithTheDefaultSkinAndANullSkinInstallsIt)
{
    MonoBehaviour& behaviour = NewGUIScript();
    Ref<GUISkin> first, second, afterNull;
    GUIScript::body = [&] {
        GUI::set_skin(skin);
        // Read back within the same pass, where the skin just set must be the active one.
        first = GUI::skin();
    };
    Run(behaviour, InputEvent::kRepaint);
    GUIScript::body = [&] {
        // Read before anything is set, so it shows what the new pass started with.
        second = GUI::skin();
        GUI::set_skin(skin);
        // Replaces the test skin set one line earlier; null means the default skin and is not
        // stored as such.
        GUI::set_skin(nullptr);
        afterNull = GUI::skin();
    };
    Run(behaviour, InputEvent::kRepaint);
    EXPECT_EQ(first.Get(), skin.Get());
    // These tests have no built-in skin: the default is none, never the skin of the last pass.
    EXPECT_EQ(second.Get(), S::GUIUtility::GetDefaultSkin().Get());
    EXPECT_NE(second.Get(), skin.Get());
    EXPECT_EQ(afterNull.Get(), second.Get());
    // The skin of the running pass and the static current skin are separate: resetting the former
    // leaves the latter alone.
    EXPECT_EQ(GUISkin::current().Get(), skin.Get());  // the last skin made current stays so
}

TEST_F(GUIControlsTest, NullContentAndNullTexturesAreReportedAndNothingIsDrawn)
{
    MonoBehaviour& behaviour = NewGUIScript();
    // Sends null through three paths. Label and Draw complain about null content even during
    // Layout, while DrawTexture looks at its texture only during Repaint.
    auto body = [&] {
        GUI::Label(kControl, Ref<S::GUIContent>(), skin->label());
        skin->box()->Draw(kControl, Ref<S::GUIContent>(), 7);
        GUI::DrawTexture(kControl, Ref<S::Texture>());
    };
    Pass(behaviour, InputEvent::kLayout, kInside, body);
    EXPECT_EQ(console->CountContaining("GUIContent is null. Use GUIContent.none."), 1u) << Console();
    EXPECT_EQ(console->CountContaining("Style.Draw may not be called with GUIContent that is null."), 1u) << Console();
    EXPECT_EQ(console->CountContaining("null texture passed to GUI.DrawTexture"), 0u);  // not looked at off Repaint
    // Cleared so that the count below covers the Repaint pass alone.
    console->Clear();
    GUIScript::body = [&] { GUI::DrawTexture(kControl, Ref<S::Texture>()); };
    Run(behaviour, InputEvent::kRepaint);
    EXPECT_EQ(console->CountContaining("null texture passed to GUI.DrawTexture"), 1u) << Console();
}

// --- styles --------------------------------------------------------------------

TEST_F(GUIControlsTest, ANewStyleHasTheRecordDefaultsAndCachesItsViews)
{
    Ref<GUIStyle> style = MakeRef<GUIStyle>();
    EXPECT_EQ(style->name()->ToUTF8(), "");
    EXPECT_EQ(style->ToString()->ToUTF8(), "GUIStyle ''");
    EXPECT_TRUE(style->stretchWidth());
    EXPECT_FALSE(style->stretchHeight());
    EXPECT_FALSE(style->isHeightDependantOnWidth());
    // Word wrap is what makes the height depend on the width: the answer turns true with no other
    // setting changed.
    style->set_wordWrap(true);
    EXPECT_TRUE(style->isHeightDependantOnWidth());
    // Asking twice must give the same view object, while two different states must not share one.
    EXPECT_EQ(style->normal().Get(), style->normal().Get());
    EXPECT_NE(style->normal().Get(), style->onNormal().Get());
    EXPECT_EQ(style->normal()->textColor(), S::Color(0, 0, 0, 1));
    EXPECT_EQ(style->padding().Get(), style->padding().Get());
    style->set_name(Str("panel"));
    EXPECT_EQ(style->ToString()->ToUTF8(), "GUIStyle 'panel'");
}

TEST_F(GUIControlsTest, AssigningPaddingCopiesTheValuesAndViewsReadTheRecord)
{
    Ref<GUIStyle> style = MakeRef<GUIStyle>();
    // Taken before the assignment. It later reads 1, which shows that set_padding writes into the
    // style's record and does not swap the view.
    Ref<S::RectOffset> before = style->padding();
    Ref<S::RectOffset> source = MakeRef<S::RectOffset>(1, 2, 3, 4);
    style->set_padding(source);
    // Must not reach the style, because the values were copied: its left stays 1 and does not
    // become 99.
    source->set_left(99);
    EXPECT_EQ(before->left(), 1);
    EXPECT_EQ(style->padding()->ToString()->ToUTF8(), "RectOffset (l:1 r:2 t:3 b:4)");
    EXPECT_EQ(style->margin()->horizontal(), 0);
    // Writing through the view changes the record, so a freshly asked border gives top 6 + bottom
    // 0 = 6.
    style->border()->set_top(6);
    EXPECT_EQ(style->border()->vertical(), 6);
    // The null offset is refused as a null object, so the message is empty and not the GetRef one.
    EXPECT_EQ(Raised([&] { style->set_padding(nullptr); }), "System.NullReferenceException: ");
    // A view outlives the style object it came from: it keeps the style alive.
    Ref<S::GUIStyleState> hover = style->hover();
    // Drops the test's last direct reference; the hover view is now what keeps the record it
    // writes to alive.
    style = nullptr;
    hover->set_textColor(S::Color(1, 0, 0, 1));
    EXPECT_EQ(hover->textColor(), S::Color(1, 0, 0, 1));
}

TEST_F(GUIControlsTest, AStyleFreedWithItsCachedViewsAsACycleFreesOnlyItsOwnRecord)
{
    // The style caches its views and each view keeps the style: a cycle the
    // collector clears field by field before it frees the objects.
    {
        // The inner block releases the outside references, after which the style and its views are
        // held only by one another.
        Ref<GUIStyle> style = MakeRef<GUIStyle>();
        style->normal()->set_textColor(S::Color(1, 0, 0, 1));
        style->padding()->set_left(3);
    }
    // At least three objects are in the cycle: the style, its normal state view and its padding
    // view.
    EXPECT_GE(ScriptRuntime::CollectCycles(), 3u);
}

TEST_F(GUIControlsTest, StylesAndOffsetsWithoutARecordRaiseGetRef)
{
    // Cleanup is called through its lookup string, which takes the engine record away while the
    // script object stays reachable, so that use without a record can be tested.
    S::InternalCall<void(GUIStyle*)> styleCleanup{"DivivUvozev.GUIStyle::Cleanup()"};
    S::InternalCall<void(S::RectOffset*)> offsetCleanup{"DivivUvozev.RectOffset::Cleanup()"};
    S::InternalCall<void(S::GUIStyleState*)> stateCleanup{"DivivUvozev.GUIStyleState::Cleanup()"};
    Ref<GUIStyle> style = MakeRef<GUIStyle>();
    Ref<S::RectOffset> offset = MakeRef<S::RectOffset>();
    Ref<S::GUIStyleState> state = MakeRef<S::GUIStyleState>();
    styleCleanup(style.Get());
    offsetCleanup(offset.Get());
    stateCleanup(state.Get());
    EXPECT_EQ(Raised([&] { style->set_wordWrap(true); }), kGetRef);
    EXPECT_EQ(Raised([&] { style->name(); }), kGetRef);
    EXPECT_EQ(Raised([&] { style->normal(); }), kGetRef);
    EXPECT_EQ(Raised([&] { offset->left(); }), kGetRef);
    EXPECT_EQ(Raised([&] { state->textColor(); }), kGetRef);
    // Cleanup must be repeatable, so it may not raise GetRef the way the accessors do.
    styleCleanup(style.Get());  // a second cleanup finds no record and does nothing
}

// --- skins ---------------------------------------------------------------------

Ref<GUIStyle> NamedStyle(const char* name)
{
    Ref<GUIStyle> style = MakeRef<GUIStyle>();
    style->set_name(Str(name));
    return style;
}

TEST_F(GUIControlsTest, ANewSkinCachesTheTwentyBuiltinStylesUnderTheirNames)
{
    EXPECT_EQ(Console(), "");  // one null custom entry: Apply logs nothing
    for (int i = 0; i < GUISkin::kBuiltinStyleCount; ++i)
    {
        const char* name = S::GUISkinStyleCacheName(i);
        // The style name and the field pointer share the index i, so this also checks that the two
        // tables are in the same order.
        const Ref<GUIStyle>& field = skin.Get()->*GUISkin::kStyleFields[i];
        EXPECT_EQ(skin->FindStyle(Str(name)).Get(), field.Get()) << name;
        EXPECT_EQ(field->name()->ToUTF8(), name);
    }
    struct Case
    {
        const char* lookup;
        GUIStyle* found;
    };
    // Lookups ignore case but need the whole name: "bOx" finds the box, "boxes" and the empty name
    // find nothing.
    const Case cases[] = {
        {"box", skin->box().Get()},       {"BOX", skin->box().Get()},
        {"bOx", skin->box().Get()},       {"HorizontalScrollbarThumb", skin->horizontalScrollbarThumb().Get()},
        {"TextField", skin->textField().Get()}, {"boxes", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(skin->FindStyle(Str(c.lookup)).Get(), c.found) << c.lookup;
}

TEST_F(GUIControlsTest, CustomStylesReplaceBuiltinNamesInLookupsAndTheLaterOneWins)
{
    Ref<GUIStyle> builtinButton = skin->button();
    auto customs = System::ArrayOf<Ref<GUIStyle>>::New(4);
    customs[0] = NamedStyle("Button");
    // Entries 1 and 3 differ only in case and so share one key; the later one, "DIAL", answers for
    // both. The null between them is passed over.
    customs[1] = NamedStyle("dial");
    customs[2] = nullptr;
    customs[3] = NamedStyle("DIAL");
    skin->set_customStyles(customs);
    EXPECT_EQ(skin->FindStyle(Str("button")).Get(), customs[0].Get());
    // A custom style takes over the name only in lookups; the built-in property keeps its own
    // style.
    EXPECT_EQ(skin->button().Get(), builtinButton.Get());
    EXPECT_EQ(skin->FindStyle(Str("dial")).Get(), customs[3].Get());
    // Setting a property renames the style at once; null gives a new empty style.
    Ref<GUIStyle> mine = NamedStyle("mine");
    // The style passed in is itself renamed, from "mine" to "label", and stays the same object.
    skin->set_label(mine);
    EXPECT_EQ(mine->name()->ToUTF8(), "label");
    skin->set_box(nullptr);
    ASSERT_TRUE(skin->box().Get());
    EXPECT_EQ(skin->box()->name()->ToUTF8(), "box");
    // A null array is reported once, and the lookups for the built-in styles must go on working.
    skin->set_customStyles(nullptr);
    EXPECT_EQ(console->CountContaining("custom styles is null"), 1u) << Console();
    EXPECT_EQ(skin->FindStyle(Str("label")).Get(), mine.Get());
}

TEST_F(GUIControlsTest, AMissingStyleNameWarnsAndAnswersTheErrorStyle)
{
    MonoBehaviour& behaviour = NewGUIScript();
    skin->set_name(Str("Test Skin"));
    Ref<GUIStyle> found, named;
    Pass(behaviour, InputEvent::kRepaint, kInside, [&] {
        found = skin->GetStyle(Str("nothing"));
        // Converting a string to a style looks the name up in the current skin, again without
        // regard to case.
        named = GUIStyle::op_Implicit(Str("TOGGLE"));
    });
    EXPECT_EQ(found.Get(), GUISkin::error().Get());
    // The warning ends with the type of the running event, which is why the pass is a Repaint.
    EXPECT_EQ(console->CountContaining("Unable to find style 'nothing' in skin 'Test Skin' Repaint"), 1u) << Console();
    // The error style is made to stand out: it stretches vertically and has red text.
    EXPECT_TRUE(found->stretchHeight());
    EXPECT_EQ(found->normal()->textColor(), S::Color(1, 0, 0, 1));
    EXPECT_EQ(named.Get(), skin->toggle().Get());
}

TEST_F(GUIControlsTest, ANamedStyleWithoutALiveCurrentSkinIsTheErrorStyle)
{
    Ref<GUISkin> gone = S::ScriptableObject::CreateInstance<GUISkin>();
    gone->MakeCurrent();
    // The current skin now refers to a destroyed object, which must count as having no current
    // skin.
    S::Object::DestroyImmediate(gone);
    EXPECT_EQ(GUIStyle::op_Implicit(Str("button")).Get(), GUISkin::error().Get());
    EXPECT_EQ(console->CountContaining("Unable to use a named GUIStyle without a current skin."), 1u) << Console();
    // The wrapper outlives its engine object, so the call still runs; it logs the problem and
    // answers null where the conversion above gave the error style.
    EXPECT_EQ(gone->FindStyle(Str("button")).Get(), nullptr);
    EXPECT_EQ(console->CountContaining("GUISkin is NULL"), 1u) << Console();
}

TEST_F(GUIControlsTest, OnlyMakeCurrentChangesTheCurrentSkinAndSettingsHaveTheirDefaults)
{
    skin->MakeCurrent();
    EXPECT_EQ(GUISkin::current().Get(), skin.Get());
    // Creating a second skin must not make it current, and neither must changing its font.
    Ref<GUISkin> other = S::ScriptableObject::CreateInstance<GUISkin>();
    other->set_font(nullptr);  // not current: only the field changes
    EXPECT_EQ(GUISkin::current().Get(), skin.Get());
    // These are the values a skin has when nothing was set on it.
    EXPECT_EQ(skin->settings()->cursorFlashSpeed(), -1);
    EXPECT_TRUE(skin->settings()->doubleClickSelectsWord());
    EXPECT_EQ(skin->settings()->selectionColor(), S::Color(0.5f, 0.5f, 1, 1));
    S::Object::DestroyImmediate(other);
}
} // namespace
} // namespace BindingsTests
