// The selectable base: its default look, the four states from touches and
// selection, the tint with its multiplier and fade, the canvas-group gate,
// navigation by links and by geometry, and missing or destroyed parts.
#include "Runtime/ScriptBindings/Core/ScriptingObjectConversion.h"
#include "Runtime/UI/CanvasGroup.h"
#include "ScriptAPI/EventSystems/ExecuteEvents.h"
#include "ScriptAPI/UI/Controls/Selectable.h"
#include "ScriptAPI/UI/Controls/Tests/ControlsTestFixture.h"
#include "ScriptAPI/UI/Core/Testing/TextureDeviceScope.h"
#include "ScriptAPI/Rendering/Texture2D.h"

namespace UITesting
{
namespace
{
using DivivUvozev::Color;
using DivivUvozev::Vector2;
using DivivUvozev::Vector3;
using DivivUvozev::EventSystems::AxisEventData;
using DivivUvozev::EventSystems::ExecuteEvents;
using DivivUvozev::EventSystems::MoveDirection;
using DivivUvozev::EventSystems::PointerEventData;
using DivivUvozev::UI::ColorBlock;
using DivivUvozev::UI::Navigation;
using DivivUvozev::UI::Selectable;

// Gives the tests the edge-point helper.
struct EdgeProbe : Selectable
{
    using Selectable::GetPointOnRectEdge;
};

// Frames enough for a 0.1 s fade at the fixed step, and one more.
constexpr uint32_t kFadeFrames = 4;
} // namespace

// Holds one control S at the bottom-left and sends it events in two ways: scripted touches pass
// through the event system, while Pointer and Move data go straight to the handlers.
class SelectableTest : public ControlsTest
{
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        // A touch on empty canvas makes the touch module the active one.
        PlayTouches("touch 0 9 began 399 1\ntouch 1 9 ended 399 1\n", 2);
        control = AddControl<Selectable>("S", 0, 0, 100, 100);
        // Kept apart from the control, because the tests read the tint from this graphic.
        graphic = control->targetGraphic();
    }
    // Makes pointer data that carries only a button, for tests that call the handlers directly.
    Ref<PointerEventData> Pointer(PointerEventData::InputButton button)
    {
        Ref<PointerEventData> data = MakeRef<PointerEventData>(system);
        data->button = button;
        return data;
    }
    // Sends a move event to the given control, whether or not it is the selected one.
    void Move(const Ref<Selectable>& from, MoveDirection direction)
    {
        Ref<AxisEventData> data = MakeRef<AxisEventData>(system);
        data->set_moveDir(direction);
        ExecuteEvents::Execute(from->gameObject(), data, ExecuteEvents::moveHandler());
    }
    Ref<DivivUvozev::CanvasGroup> AddGroup(const Ref<DivivUvozev::GameObject>& object, bool interactable, bool ignoreParents)
    {
        Ref<DivivUvozev::CanvasGroup> group = object->AddComponent<DivivUvozev::CanvasGroup>();
        // The ignore flag is set on the native group behind the script object, before the
        // interactable flag is changed.
        ScriptingObjectToChecked<::UI::CanvasGroup>(group.Get()).SetIgnoreParentGroups(ignoreParents);
        group->set_interactable(interactable);
        return group;
    }

    Ref<Selectable> control;
    Ref<DivivUvozev::UI::Graphic> graphic;
};

TEST_F(SelectableTest, ANewSelectableHasTheDefaultBlockTintAndNavigation)
{
    ColorBlock block = control->colors();
    EXPECT_EQ(block.normalColor().r, 1.0f);
    EXPECT_EQ(block.normalColor().a, 1.0f);
    // The default colours are byte values over 255, so the exact comparison needs the same
    // division here.
    EXPECT_EQ(block.highlightedColor().r, 245.0f / 255.0f);
    EXPECT_EQ(block.highlightedColor().b, 245.0f / 255.0f);
    EXPECT_EQ(block.highlightedColor().a, 1.0f);
    EXPECT_EQ(block.pressedColor().g, 200.0f / 255.0f);
    EXPECT_EQ(block.pressedColor().a, 1.0f);
    EXPECT_EQ(block.disabledColor().r, 200.0f / 255.0f);
    EXPECT_EQ(block.disabledColor().a, 128.0f / 255.0f);
    EXPECT_EQ(block.colorMultiplier(), 1.0f);
    EXPECT_EQ(block.fadeDuration(), 0.1f);
    EXPECT_EQ(control->transition(), Selectable::Transition::ColorTint);
    EXPECT_EQ(control->navigation().mode(), Navigation::Mode::Automatic);
    EXPECT_TRUE(control->interactable());
    EXPECT_EQ(control->animationTriggers()->pressedTrigger()->ToUTF8(), "Pressed");
    // The target graphic is the image found on awake.
    EXPECT_EQ(control->image().Get(), graphic.Get());
    // The list is static and shared by all tests, so a count of 1 also requires that no earlier
    // test left an enabled selectable behind.
    EXPECT_EQ(Selectable::allSelectables()->Count(), 1);
}

TEST_F(SelectableTest, ATouchPressesHoldsAndReleasesIntoTheSelectedLook)
{
    ColorBlock block = control->colors();
    // Loads the script with 0 frames to play; the loop below then advances it in three blocks of
    // five frames.
    PlayTouches("touch 0 0 began 50 250\n"
                "touch 6 0 moved 60 240\n"
                "touch 10 0 ended 60 240\n",
                0);
    struct Step
    {
        const char* name;
        uint32_t frames;
        Color expected;
    };
    // Press at frame 0, move at frame 6 and release at frame 10 each fall inside their own block.
    // At least four frames follow each change, enough for the 0.1 s fade to finish.
    const Step steps[] = {
        {"pressed", 5, block.pressedColor()},
        {"held and moved", 5, block.pressedColor()},
        // Released on the control: the press selected it, so it stays highlighted.
        {"released", 5, block.highlightedColor()},
    };
    for (const Step& step : steps)
    {
        PlayFrames(step.frames);
        EXPECT_TRUE(SameColor(step.expected, Tint(graphic))) << step.name;
    }
    EXPECT_EQ(system->currentSelectedGameObject().Get(), control->gameObject().Get());
    // Selecting something else takes the highlight away.
    system->SetSelectedGameObject(nullptr);
    PlayFrames(kFadeFrames);
    EXPECT_TRUE(SameColor(block.normalColor(), Tint(graphic)));
}

TEST_F(SelectableTest, TheTintFadesOnUnscaledTimeAlsoWhileTheGameIsPaused)
{
    // Stops scaled time, so a fade that depended on it would never leave the starting colour.
    SetTimeScale(0);
    control->set_interactable(false);
    Color disabled = control->colors().disabledColor();
    PlayFrames(1);
    Color halfway = Tint(graphic);
    // After one frame the alpha must lie strictly between 1 and 128 / 255. That proves a running
    // fade, not a jump to the end.
    EXPECT_GT(halfway.a, disabled.a);
    EXPECT_LT(halfway.a, 1.0f);
    PlayFrames(kFadeFrames);
    EXPECT_TRUE(SameColor(disabled, Tint(graphic)));
    SetTimeScale(1);
}

TEST_F(SelectableTest, SettingTheSameInteractableAgainStartsNoTween)
{
    control->set_interactable(false);
    PlayFrames(kFadeFrames);
    // Red is painted directly on the renderer as a marker. A new tween towards the disabled colour
    // would overwrite it within the frames below.
    graphic->canvasRenderer()->SetColor(Color::red());
    control->set_interactable(false);
    PlayFrames(kFadeFrames);
    EXPECT_TRUE(SameColor(Color::red(), Tint(graphic)));
}

TEST_F(SelectableTest, TheMultiplierScalesEveryStateColourAlphaIncluded)
{
    ColorBlock block = control->colors();
    // The multiplier applies to all four channels without clamping: normal white becomes (2, 2, 2,
    // 2), and the highlighted 0.5 becomes 1, alpha included.
    block.set_colorMultiplier(2);
    block.set_highlightedColor(Color(0.5f, 0.5f, 0.5f, 0.5f));
    control->set_colors(block);
    PlayFrames(kFadeFrames);
    EXPECT_TRUE(SameColor(Color(2, 2, 2, 2), Tint(graphic)));
    // Selecting is enough to show the highlighted colour; no pointer is involved.
    control->Select();
    PlayFrames(kFadeFrames);
    EXPECT_TRUE(SameColor(Color(1, 1, 1, 1), Tint(graphic)));
}

TEST_F(SelectableTest, CanvasGroupsAboveGateInteraction)
{
    struct Case
    {
        const char* name;
        bool grandparentInteractable;
        bool withShield;  // a group between that ignores its parents
        bool shieldInteractable;
        bool expected;
    };
    // The last two rows show both sides of a shield: it cuts off a closed group above it, but its
    // own closed state still counts.
    const Case cases[] = {
        {"open grandparent", true, false, true, true},
        {"closed grandparent", false, false, true, false},
        {"shielded from a closed grandparent", false, true, true, true},
        {"closed shield", true, true, false, false},
    };
    for (const Case& c : cases)
    {
        Ref<DivivUvozev::GameObject> grandparent = PlacedRect("G", 0, 0, 400, 300);
        Ref<DivivUvozev::GameObject> parent = PlacedRect("P", 0, 0, 400, 300, grandparent);
        Ref<Selectable> child = AddControl<Selectable>("C", 0, 0, 50, 50, parent);
        // The groups are added after the child exists, so the child has to notice a change above
        // it and not just read the state at creation.
        AddGroup(grandparent, c.grandparentInteractable, false);
        if (c.withShield)
            AddGroup(parent, c.shieldInteractable, true);
        // The answer is right at once, while the tint needs the frames below to fade to it.
        EXPECT_EQ(child->IsInteractable(), c.expected) << c.name;
        PlayFrames(kFadeFrames);
        Color expected = c.expected ? child->colors().normalColor() : child->colors().disabledColor();
        EXPECT_TRUE(SameColor(expected, Tint(child->targetGraphic()))) << c.name;
        // Switches off this case's tree, so its controls take no part in the next one.
        grandparent->SetActive(false);
    }
}

TEST_F(SelectableTest, DisablingAPressedControlClearsItsLookAtOnceAndItComesBackNormal)
{
    ColorBlock block = control->colors();
    // A grey normal colour can be told from the plain white that a disabled control is reset to.
    block.set_normalColor(Color(0.5f, 0.5f, 0.5f, 1));
    control->set_colors(block);
    // The script has no release, so the finger is still down when the control is disabled.
    PlayTouches("touch 0 0 began 50 250\ntouch 1 0 stationary 50 250\n", 2);
    PlayFrames(kFadeFrames);
    EXPECT_TRUE(SameColor(block.pressedColor(), Tint(graphic)));

    control->set_enabled(false);
    // Checked without playing a frame: the tint is reset immediately and not faded.
    EXPECT_TRUE(SameColor(Color::white(), Tint(graphic)));
    // A disabled control leaves the shared list, so navigation cannot find it.
    EXPECT_EQ(Selectable::allSelectables()->Count(), 0);
    control->set_enabled(true);
    // The flags were cleared: the normal look at once, no fade.
    EXPECT_TRUE(SameColor(block.normalColor(), Tint(graphic)));
}

TEST_F(SelectableTest, ARightPressNeitherSelectsNorPresses)
{
    // Called directly, with no touch, because the button has to be the right one.
    ExecuteEvents::Execute(control->gameObject(), Pointer(PointerEventData::InputButton::Right),
                           ExecuteEvents::pointerDownHandler());
    EXPECT_EQ(system->currentSelectedGameObject(), nullptr);
    ExecuteEvents::Execute(control->gameObject(), Pointer(PointerEventData::InputButton::Right),
                           ExecuteEvents::pointerEnterHandler());
    PlayFrames(kFadeFrames);
    // Entered but not down: highlighted, not pressed.
    EXPECT_TRUE(SameColor(control->colors().highlightedColor(), Tint(graphic)));
}

TEST_F(SelectableTest, WithNavigationNoneAPressDoesNotSelect)
{
    Navigation navigation = control->navigation();
    // Mode None only keeps the press from selecting. The pressed look, checked at the end, still
    // appears.
    navigation.set_mode(Navigation::Mode::None);
    control->set_navigation(navigation);
    PlayTouches("touch 0 0 began 50 250\ntouch 1 0 stationary 50 250\n", 2);
    PlayFrames(kFadeFrames);
    EXPECT_EQ(system->currentSelectedGameObject(), nullptr);
    EXPECT_TRUE(SameColor(control->colors().pressedColor(), Tint(graphic)));
}

TEST_F(SelectableTest, WithoutACurrentEventSystemSelectAndPressDoNothingHarmful)
{
    system->gameObject()->SetActive(false);
    // The event system is deactivated first and then cleared as the current one, so the control
    // finds none to select through.
    DivivUvozev::EventSystems::EventSystem::set_current(nullptr);
    control->Select();
    ExecuteEvents::Execute(control->gameObject(), Pointer(PointerEventData::InputButton::Left),
                           ExecuteEvents::pointerDownHandler());
    // The pressed look needs the pointer both down and inside, so the enter event completes what
    // the press began.
    ExecuteEvents::Execute(control->gameObject(), Pointer(PointerEventData::InputButton::Left),
                           ExecuteEvents::pointerEnterHandler());
    // Four frames, as many as kFadeFrames, let the tint reach the pressed colour.
    RunFrame();
    RunFrame();
    RunFrame();
    RunFrame();
    EXPECT_TRUE(SameColor(control->colors().pressedColor(), Tint(graphic)));
    EXPECT_EQ(ConsoleCount("Exception"), 0u);
}

TEST_F(SelectableTest, ADestroyedTargetGraphicIsSkipped)
{
    DivivUvozev::Object::DestroyImmediate(graphic);
    // A reference to a destroyed graphic reads as null, which the control has to check before each
    // tint.
    EXPECT_EQ(control->targetGraphic(), nullptr);
    control->set_interactable(false);
    // Runs a full press and release after the interactable change, so several state changes meet
    // the missing graphic.
    PlayTouches("touch 0 0 began 50 250\ntouch 1 0 stationary 50 250\ntouch 3 0 ended 50 250\n", 4);
    control->set_enabled(false);
    control->set_enabled(true);
    // The whole console must be empty, which is stricter than counting exceptions: a mere warning
    // would fail too.
    EXPECT_EQ(Console(), "");
}

TEST_F(SelectableTest, TheSpriteSwapShowsEachStatesSpriteAndClearsItOnDisable)
{
    // Declared before the texture and sprites, so it is in place when they are created and is torn
    // down after these locals.
    TextureDeviceScope device;
    Ref<DivivUvozev::Texture2D> texture = DivivUvozev::Texture2D::New(4, 4);
    // Each call makes a separate sprite from the same texture, so comparing pointers shows which
    // state's sprite is set.
    auto sprite = [&] {
        DivivUvozev::Rect rect(0, 0, 4, 4);
        Vector2 pivot(0.5f, 0.5f);
        DivivUvozev::Vector4 border;
        return DivivUvozev::Sprite::INTERNAL_CALL_Create(texture, rect, pivot, 100, 0, DivivUvozev::SpriteMeshType::FullRect,
                                                         border);
    };
    DivivUvozev::UI::SpriteState sprites;
    sprites.set_highlightedSprite(sprite());
    sprites.set_pressedSprite(sprite());
    sprites.set_disabledSprite(sprite());
    control->set_spriteState(sprites);
    control->set_transition(Selectable::Transition::SpriteSwap);
    Ref<DivivUvozev::UI::Image> image = control->image();
    // The normal state has no sprite of its own, so the image shows its usual one.
    EXPECT_EQ(image->overrideSprite(), nullptr);
    PlayTouches("touch 0 0 began 50 250\ntouch 1 0 stationary 50 250\n", 2);
    // Sprites switch at once; no fade frames are needed as they are for the tint.
    EXPECT_EQ(image->overrideSprite().Get(), sprites.pressedSprite().Get());
    // The finger is still down, but the disabled state outranks the pressed one.
    control->set_interactable(false);
    EXPECT_EQ(image->overrideSprite().Get(), sprites.disabledSprite().Get());
    control->set_enabled(false);
    EXPECT_EQ(image->overrideSprite(), nullptr);
    control->set_enabled(true);
    control->set_interactable(true);
    // The press selected it; selecting it again would send nothing.
    system->SetSelectedGameObject(nullptr);
    control->Select();
    EXPECT_EQ(image->overrideSprite().Get(), sprites.highlightedSprite().Get());
    // A destroyed image is skipped.
    DivivUvozev::Object::DestroyImmediate(image);
    // A state change after the image is gone must not try to set its sprite.
    control->set_interactable(false);
    EXPECT_EQ(ConsoleCount("Exception"), 0u) << Console();
}

TEST_F(SelectableTest, AMissingAnimatorLeavesTheAnimationTransitionSilent)
{
    control->set_transition(Selectable::Transition::Animation);
    // The object has no Animator, so each state change below has nothing to trigger and must not
    // log anything.
    EXPECT_EQ(control->animator(), nullptr);
    PlayTouches("touch 0 0 began 50 250\ntouch 1 0 stationary 50 250\ntouch 3 0 ended 50 250\n", 4);
    control->set_interactable(false);
    control->set_enabled(false);
    EXPECT_EQ(Console(), "");
}

TEST_F(SelectableTest, TheEdgePointOfARectInADirection)
{
    Ref<DivivUvozev::GameObject> object = NewRectObject("Edge");
    Ref<DivivUvozev::RectTransform> rect = As<DivivUvozev::RectTransform>(object->transform());
    rect->set_sizeDelta({100, 40});
    struct Case
    {
        Vector2 dir;
        Vector3 expected;
    };
    // The direction is divided by its larger component and then scaled by half the size, (50, 20).
    // So (1, 0.5) gives (50, 10), and (-2, 0) becomes (-1, 0) and gives (-50, 0). A zero direction
    // has nothing to divide by and stays at the centre.
    const Case cases[] = {
        {{1, 0.5f}, {50, 10, 0}},
        {{-2, 0}, {-50, 0, 0}},
        {{0, 0}, {0, 0, 0}},
        {{0.5f, -1}, {25, -20, 0}},
    };
    for (const Case& c : cases)
    {
        Vector3 point = EdgeProbe::GetPointOnRectEdge(rect, c.dir);
        EXPECT_EQ(point.x, c.expected.x);
        EXPECT_EQ(point.y, c.expected.y);
    }
    // A null rect gives the zero point and does not fail.
    EXPECT_EQ(EdgeProbe::GetPointOnRectEdge(nullptr, {1, 0}).x, 0.0f);
}

// Adds three neighbours to S. All stay in automatic mode unless a test changes them, and the order
// of creation decides ties.
class SelectableNavigationTest : public SelectableTest
{
protected:
    void SetUp() override
    {
        SelectableTest::SetUp();
        // S at (0, 0); R right of it, U above it, F far right.
        right = AddControl<Selectable>("R", 150, 0, 100, 100);
        up = AddControl<Selectable>("U", 0, 150, 100, 100);
        far = AddControl<Selectable>("F", 300, 0, 100, 100);
    }
    // Reads the whole navigation, changes the mode and writes it back, so other settings such as
    // links are kept.
    void SetMode(const Ref<Selectable>& s, Navigation::Mode mode)
    {
        Navigation navigation = s->navigation();
        navigation.set_mode(mode);
        s->set_navigation(navigation);
    }
    Ref<Selectable> right, up, far;
};

TEST_F(SelectableNavigationTest, GeometryPrefersTheNearCandidateStraightAhead)
{
    // The search starts at S's right edge point (100, 50). R's centre is 100 units ahead and F's
    // is 250, so R wins; U's centre lies behind that point.
    EXPECT_EQ(control->FindSelectableOnRight().Get(), right.Get());
    EXPECT_EQ(control->FindSelectableOnUp().Get(), up.Get());
    // No centre lies to the left of S or below it, so both searches end with null.
    EXPECT_EQ(control->FindSelectableOnLeft(), nullptr);
    EXPECT_EQ(control->FindSelectableOnDown(), nullptr);
    // Seen from R, U also lies partly to the left, but S is nearer and straight ahead.
    EXPECT_EQ(right->FindSelectableOnLeft().Get(), control.Get());
}

TEST_F(SelectableNavigationTest, CandidatesThatCannotTakeTheSelectionAreSkipped)
{
    right->set_interactable(false);
    // With R out, the search goes on to F instead of stopping at the blocked neighbour.
    EXPECT_EQ(control->FindSelectableOnRight().Get(), far.Get());
    far->set_interactable(false);
    SetMode(right, Navigation::Mode::Automatic);
    EXPECT_EQ(control->FindSelectableOnRight(), nullptr);
    far->set_interactable(true);
    // F is interactable again, but mode None also bars it as a target, so nothing is left on the
    // right.
    SetMode(far, Navigation::Mode::None);
    EXPECT_EQ(control->FindSelectableOnRight(), nullptr);
}

TEST_F(SelectableNavigationTest, EqualScoresKeepTheSelectableEnabledFirst)
{
    // Two candidates at the same place: the first in the list wins.
    Ref<Selectable> twin = AddControl<Selectable>("T", 150, 0, 100, 100);
    EXPECT_EQ(control->FindSelectableOnRight().Get(), right.Get());
    // Enabling again puts R at the end of the list, behind its twin, so the same tie now goes the
    // other way.
    right->set_enabled(false);
    right->set_enabled(true);
    EXPECT_EQ(control->FindSelectableOnRight().Get(), twin.Get());
}

TEST_F(SelectableNavigationTest, ACandidateAtTheStartPointIsNeverChosen)
{
    // Its centre is exactly S's right edge point: a dot product of 0.
    Ref<Selectable> onEdge = AddControl<Selectable>("E", 50, 0, 100, 100);
    // Takes R and F out of the search, so E is the only one left that could be found.
    right->set_interactable(false);
    far->set_interactable(false);
    EXPECT_EQ(control->FindSelectableOnRight(), nullptr);
    (void)onEdge;
}

TEST_F(SelectableNavigationTest, ModesLimitTheAxesAndExplicitLinksAnswerAsSet)
{
    SetMode(control, Navigation::Mode::Horizontal);
    // U is above S and could be chosen, but the horizontal mode does not search this axis.
    EXPECT_EQ(control->FindSelectableOnUp(), nullptr);
    EXPECT_EQ(control->FindSelectableOnRight().Get(), right.Get());
    SetMode(control, Navigation::Mode::Vertical);
    EXPECT_EQ(control->FindSelectableOnRight(), nullptr);

    Navigation links;
    links.set_mode(Navigation::Mode::Explicit);
    // Only the right link is set. It leads to F although R is nearer, and the unset up link gives
    // null although U is there: explicit mode never falls back on geometry.
    links.set_selectOnRight(far);
    control->set_navigation(links);
    EXPECT_EQ(control->FindSelectableOnRight().Get(), far.Get());
    EXPECT_EQ(control->FindSelectableOnUp(), nullptr);

    control->Select();
    // A move without a target leaves the selection where it is.
    Move(control, MoveDirection::Up);
    EXPECT_EQ(system->currentSelectedGameObject().Get(), control->gameObject().Get());
    Move(control, MoveDirection::Right);
    EXPECT_EQ(system->currentSelectedGameObject().Get(), far->gameObject().Get());
}

TEST_F(SelectableNavigationTest, AnExplicitLinkToAnInactiveSelectableLeavesTheSelection)
{
    Navigation links;
    links.set_mode(Navigation::Mode::Explicit);
    links.set_selectOnRight(far);
    control->set_navigation(links);
    // The link still names F, but F can no longer take the selection. The move must keep S
    // selected rather than select an inactive object or nothing.
    far->gameObject()->SetActive(false);
    control->Select();
    Move(control, MoveDirection::Right);
    EXPECT_EQ(system->currentSelectedGameObject().Get(), control->gameObject().Get());
}
} // namespace UITesting
