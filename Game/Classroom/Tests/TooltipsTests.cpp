// The tutorial tooltips' rules in the player on a small classroom bundle:
// the level table and its advancing, the level controller's request filter,
// the positions its events give, and the placer's handling of a prefab that
// is missing.
#include <filesystem>
#include <string>

#include "Game/Classroom/AngryTooltipController.h"
#include "Game/Classroom/GameController.h"
#include "Game/Classroom/Mate.h"
#include "Game/Classroom/Testing/ClassroomPlayerTest.h"
#include "Game/Classroom/Testing/ClassroomSeatsContent.h"
#include "Game/Classroom/TooltipManager.h"
#include "Game/Classroom/TooltipController.h"
#include "Game/Classroom/TooltipNewController.h"
#include "Game/Kit/Testing/KitBundles.h"
#include "Game/Screens/TooltipsXButton.h"
#include "ScriptAPI/Core/Casts.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Resources.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Input/Screen.h"
#include "ScriptAPI/Rendering/Material.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Core/Components.h"

namespace
{
using DivivUvozev::GameObject;
using DivivUvozev::Vector3;
using Tip = TooltipManager::TooltipType;

// Deriving from GameController lets the unqualified name reach the controller's own
// s_CurrentLevel; no object of this type is made. The value is static and outlives a test, so
// whoever sets it puts it back to 0.
struct TooltipLevelIndex : GameController
{
    // The index is one less than the level number used by the tooltip table: Set(1) selects level
    // 2.
    static void Set(int32_t index) { s_CurrentLevel = index; }
};

TEST(TooltipManagerTable, EachLevelTeachesItsTooltipAndOnlyTheTimeLimitHasASequel)
{
    // Levels between and beside the teaching ones are listed too, so a tooltip that spreads to a
    // neighbour is caught: 12 and 14 teach the same thing but 13 teaches nothing, and 25 and 27
    // enclose the single level 26.
    const std::pair<int32_t, Tip> levels[] = {
        {0, Tip::None},         {1, Tip::HoldToCheat},       {2, Tip::AngryStudents},     {3, Tip::TimeLimit},
        {4, Tip::AngryStudents}, {5, Tip::None},             {7, Tip::PowerUp},           {11, Tip::None},
        {12, Tip::TapBeforeHeLeaves}, {13, Tip::None},       {14, Tip::TapBeforeHeLeaves}, {25, Tip::None},
        {26, Tip::Principal},   {27, Tip::None},
    };
    for (const auto& [level, tip] : levels)
        EXPECT_EQ(TooltipManager::TooltipForLevel(level), tip) << level;
    // The level that teaches the time limit goes on to the angry classmates within the same level;
    // for the other kinds below the lesson ends at None.
    EXPECT_EQ(TooltipManager::Advanced(Tip::TimeLimit), Tip::AngryStudents);
    for (Tip shown : {Tip::HoldToCheat, Tip::BewareOfTeacher, Tip::AngryStudents, Tip::TapBeforeHeLeaves, Tip::PowerUp,
                      Tip::Principal, Tip::None})
        EXPECT_EQ(TooltipManager::Advanced(shown), Tip::None) << static_cast<int>(shown);
}

class TooltipsTest : public ClassroomPlayerTest
{
protected:
    // The base sets up first because the controller is made in its running player. The placer is
    // then added to the controller's own object and linked through _tooltipController, the route
    // by which the controller's requests reach m_Placer in these tests.
    void SetUp() override
    {
        ClassroomPlayerTest::SetUp();
        m_Controller = MakeControllerInPlay();
        m_Placer = m_Controller->gameObject()->AddComponent<TooltipNewController>();
        m_Controller->_tooltipController = m_Placer;
        m_Tooltips = TooltipManager::Instance();
    }
    // Writes the current tooltip directly, bypassing the level table, so a case can start from a
    // kind without loading its level.
    void SetCurrent(Tip tip) { m_Tooltips->CurrentTooltip = tip; }
    // Gives the name of the placed instance, or an empty string when none is placed. Instantiating
    // adds "(Clone)" to the prefab's name, which is why the expected names end that way.
    std::string Shown() const
    {
        return m_Placer->_currentTooltip != nullptr ? m_Placer->_currentTooltip->name()->ToUTF8() : std::string();
    }
    // An object at `at` whose sprite is 64 x 64.
    Ref<GameObject> Sprite64(Vector3 at)
    {
        Ref<GameObject> object = GameObject::New(System::String::New("Thing"));
        object->transform()->set_position(at);
        object->AddComponent<DivivUvozev::SpriteRenderer>()->set_sprite(DivivUvozev::Resources::Load<DivivUvozev::Sprite>(
            System::String::New("Sprites/YearBook/students/YearBook_geek")));
        return object;
    }
    // Adds the Mate component with its table set, because the angry tooltip's position depends on
    // the table as well as on the place on the screen.
    Ref<GameObject> Classmate(Vector3 at, int32_t table)
    {
        Ref<GameObject> object = Sprite64(at);
        object->AddComponent<Mate>()->_myTableLocation = table;
        return object;
    }
    static float Width() { return static_cast<float>(DivivUvozev::Screen::width()); }

    Ref<GameController> m_Controller;
    Ref<TooltipNewController> m_Placer;
    Ref<TooltipManager> m_Tooltips;
};

TEST_F(TooltipsTest, OnlyTheLevelsTooltipPassesBesidesTheAngryOneOverTheTimeLimit)
{
    // One request put to the controller's filter: the state before it, the kind asked for, and
    // what is shown and current afterwards.
    struct FilterCase
    {
        Tip current;
        bool timeLimitUp;  // the time-limit tooltip shows before the request
        Tip requested;
        const char* shown;  // empty: dropped
        Tip after;
    };
    // The only request that passes without matching the current tooltip is the angry one while the
    // time limit is current. It passes whether or not the time-limit tooltip is up, and in both
    // cases the current tooltip ends as AngryStudents, as Advanced(TimeLimit) gives.
    const FilterCase cases[] = {
        {Tip::HoldToCheat, false, Tip::HoldToCheat, "YouTooltip(Clone)", Tip::HoldToCheat},
        {Tip::HoldToCheat, false, Tip::AngryStudents, "", Tip::HoldToCheat},
        {Tip::None, false, Tip::PowerUp, "", Tip::None},
        {Tip::AngryStudents, false, Tip::TimeLimit, "", Tip::AngryStudents},
        {Tip::TimeLimit, false, Tip::TimeLimit, "TimedTestTooltip(Clone)", Tip::TimeLimit},
        {Tip::TimeLimit, true, Tip::AngryStudents, "AngryTooltip(Clone)", Tip::AngryStudents},
        // An angry classmate before the time limit showed spends its turn too.
        {Tip::TimeLimit, false, Tip::AngryStudents, "AngryTooltip(Clone)", Tip::AngryStudents},
        {Tip::Principal, false, Tip::Principal, "PrincipalTooltip(Clone)", Tip::Principal},
    };
    for (const FilterCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.current) << " " << static_cast<int>(c.requested));
        // A tooltip left from the previous case would make the next request be dropped. Removing
        // comes before SetCurrent, so whatever the removal does to the current tooltip is
        // overwritten.
        m_Placer->RemoveTooltip();
        SetCurrent(c.current);
        if (c.timeLimitUp)
            m_Controller->TriggerToolTip(Tip::TimeLimit, {0, 0, 0});
        m_Controller->TriggerToolTip(c.requested, {10, 20, 30});
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(m_Placer->_isVisible, *c.shown != '\0');
        EXPECT_EQ(m_Tooltips->get_CurrentTooltip(), c.after);
    }
}

TEST_F(TooltipsTest, ASecondRequestWhileOneShowsIsDroppedAndRemovalAdvancesOnce)
{
    // The index has to be set before OnLevelLoaded, which picks the current tooltip from it.
    TooltipLevelIndex::Set(1);  // level 2: the angry classmates
    m_Tooltips->OnLevelLoaded();
    ASSERT_EQ(m_Tooltips->get_CurrentTooltip(), Tip::AngryStudents);
    m_Controller->TriggerToolTip(Tip::AngryStudents, {100, 200, 5});
    // Keeps the instance itself, not its name: a second tooltip made from the same prefab would
    // carry the same name and go unnoticed.
    const Ref<GameObject> first = m_Placer->_currentTooltip;
    m_Controller->TriggerToolTip(Tip::AngryStudents, {300, 400, 5});
    EXPECT_EQ(m_Placer->_currentTooltip, first);
    EXPECT_FLOAT_EQ(m_Placer->_position.y, 200.0f) << "the second request left the first's position";
    // Removing through the controller also advances the current tooltip, here from AngryStudents
    // to None, so a later angry classmate on this level is not explained again.
    m_Controller->RemoveTooltip();
    EXPECT_EQ(m_Placer->_currentTooltip, nullptr);
    EXPECT_FALSE(m_Placer->_isVisible);
    EXPECT_EQ(m_Tooltips->get_CurrentTooltip(), Tip::None);
    m_Controller->RemoveTooltip();  // nothing shown: nothing happens
    EXPECT_EQ(m_Tooltips->get_CurrentTooltip(), Tip::None);
    // The level index is static and would otherwise carry over into the tests that follow.
    TooltipLevelIndex::Set(0);
}

TEST_F(TooltipsTest, EventsPlaceTheirTooltipsBesideTheObjectAndSignalWithZeroComponents)
{
    // Without a camera the screen's x is the world's: the left part lies
    // below width / 1.5 (the player here has no window: a width of 0).
    const float left = Width() / 4 - 300;
    // Lies beyond the right edge at any width, while the left value stays below the border. At a
    // width of 0 they are 300 and -300 around a border of 0; at 1200 they would be 1500 and 0
    // around 800.
    const float right = Width() + 300;
    struct PlaceCase
    {
        const char* what;
        Tip tip;
        Vector3 at;
        int32_t table;
        Vector3 expected;  // the request's position
    };
    // For a 64-unit sprite the power-up's request lies 128 to the left or 64 to the right and 96
    // up, and the blinking one's 32 up. The angry request carries signals instead: x is 0 for a
    // classmate on the left, and z is 0 for tables 5 and 8. With a width of 0, the first case asks
    // for x = -300 - 128 = -428.
    const PlaceCase cases[] = {
        {"power-up on the left", Tip::PowerUp, {left, 100, 7}, 0, {left - 128, 196, 7}},
        {"power-up on the right", Tip::PowerUp, {right, 100, 7}, 0, {right + 64, 196, 7}},
        {"angry on the left, side column", Tip::AngryStudents, {left, 100, 7}, 1, {0, 100, 7}},
        {"angry on the right, middle column", Tip::AngryStudents, {right, 100, 7}, 5, {right, 100, 0}},
        {"angry on the right, table 8", Tip::AngryStudents, {right, 100, 7}, 8, {right, 100, 0}},
        {"blinking", Tip::TapBeforeHeLeaves, {right, 100, 7}, 3, {right, 132, 7}},
    };
    for (const PlaceCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_Placer->RemoveTooltip();
        SetCurrent(c.tip);
        if (c.tip == Tip::PowerUp)
            m_Controller->OnPowerUpShown(Sprite64(c.at));
        else if (c.tip == Tip::AngryStudents)
            m_Controller->OnStudentGettingAngry(Classmate(c.at, c.table));
        else
            m_Controller->OnStudentStartBlink(Classmate(c.at, c.table));
        // Stops here if the request was dropped, since the comparisons below would then read a
        // position this event did not set.
        ASSERT_TRUE(m_Placer->_isVisible);
        // _position is the position as requested. The tooltip's transform can differ from it, as
        // the angry tooltip's does.
        EXPECT_FLOAT_EQ(m_Placer->_position.x, c.expected.x);
        EXPECT_FLOAT_EQ(m_Placer->_position.y, c.expected.y);
        EXPECT_FLOAT_EQ(m_Placer->_position.z, c.expected.z);
    }
    // The side of the power-up picks its prefab.
    m_Placer->RemoveTooltip();
    // The last case had the blinking tooltip current, so without this the filter would drop the
    // power-up's request.
    SetCurrent(Tip::PowerUp);
    m_Controller->OnPowerUpShown(Sprite64({left, 100, 7}));
    EXPECT_EQ(Shown(), "PowerupTooltipL(Clone)");
}

TEST_F(TooltipsTest, TheAngryTooltipTurnsItsArrowAndMovesItForTheMiddleColumn)
{
    // Reads the zero components from the receiving end: an x of 0 makes the tooltip a left one,
    // and a z of 0 moves the arrow.
    struct ArrowCase
    {
        Vector3 request;
        bool isLeft;
        bool arrowMoved;
    };
    for (const ArrowCase& c : {ArrowCase{{0, 50, 4}, true, false}, ArrowCase{{900, 50, 0}, false, true}})
    {
        m_Placer->RemoveTooltip();
        SetCurrent(Tip::AngryStudents);
        m_Controller->TriggerToolTip(Tip::AngryStudents, c.request);
        Ref<GameObject> shown = m_Placer->_currentTooltip;
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->GetComponent<AngryTooltipController>()->isLeft, c.isLeft);
        // The arrow is a child of the tooltip, so its local position is compared; the world
        // position would change with the place of the tooltip.
        const Vector3 arrow = shown->transform()->Find(System::String::New("arrowLeft"))->localPosition();
        // Checked in both directions: the arrow is at (260, 190) when z is 0 and must not be there
        // otherwise.
        EXPECT_EQ(arrow.x == 260 && arrow.y == 190, c.arrowMoved);
        // The request's x, 0 or 900, only picks the side. The tooltip itself is centred on the
        // screen and takes just its height, 50, from the request.
        EXPECT_FLOAT_EQ(shown->transform()->position().x, Width() / 2);
        EXPECT_FLOAT_EQ(shown->transform()->position().y, 50);
    }
}

TEST_F(TooltipsTest, RemovalsCloseOnlyTheTooltipTheyExplain)
{
    // A tooltip being shown, a controller event, and whether that event closes it. The event is a
    // pointer to a member function, so one loop can call them all.
    struct RemovalCase
    {
        Tip tip;
        void (GameController::*event)();
        bool removed;
    };
    // Events are paired with their own tooltip and with a foreign one: finishing the copying
    // closes the hold-to-cheat tooltip but leaves the power-up's open, and a mate who stays closes
    // the blinking one but not hold-to-cheat.
    const RemovalCase cases[] = {
        {Tip::HoldToCheat, &GameController::OnFinishedCopying, true},
        {Tip::PowerUp, &GameController::OnFinishedCopying, false},
        {Tip::TapBeforeHeLeaves, &GameController::OnMateStays, true},
        {Tip::TapBeforeHeLeaves, &GameController::OnMateLeftClass, true},
        {Tip::HoldToCheat, &GameController::OnMateStays, false},
        {Tip::PowerUp, &GameController::onPowerUpGone, true},
        {Tip::HoldToCheat, &GameController::OnTeacherStopLooking, false},
        {Tip::Principal, &GameController::CommonTasksOnGameEnd, true},
    };
    GameObject::New(System::String::New("UIPauseButton"));
    m_Controller->_pauseButton = GameObject::Find(System::String::New("UIPauseButton"));
    for (const RemovalCase& c : cases)
    {
        m_Placer->RemoveTooltip();
        SetCurrent(c.tip);
        m_Controller->TriggerToolTip(c.tip, {5, 5, 5});
        // Needed before the event runs: a dropped request also leaves no tooltip, and would pass
        // for a removal below.
        ASSERT_TRUE(m_Placer->_isVisible) << static_cast<int>(c.tip);
        (m_Controller.Get()->*c.event)();
        EXPECT_EQ(m_Placer->_currentTooltip == nullptr, c.removed) << static_cast<int>(c.tip);
    }
}

TEST_F(TooltipsTest, TimedTooltipsNeedAClassmateAtATable)
{
    SetCurrent(Tip::HoldToCheat);
    m_Controller->HandleTimedTooltips();  // no scene builder, no classmates: nothing asked
    EXPECT_FALSE(m_Placer->_isVisible);
    // The request goes through the same filter as the others, so it is dropped while HoldToCheat
    // is current and passes once Principal is.
    m_Controller->PrincipalTutorialToolTip();
    EXPECT_FALSE(m_Placer->_isVisible) << "not the level's tooltip";
    SetCurrent(Tip::Principal);
    m_Controller->PrincipalTutorialToolTip();
    ASSERT_TRUE(m_Placer->_isVisible);
    // The request carries an x of 1, which is recorded in _position but not applied to the
    // transform.
    EXPECT_FLOAT_EQ(m_Placer->_position.x, 1);
    EXPECT_NE(m_Placer->_currentTooltip->transform()->position().x, 1) << "left where its prefab puts it";
}

// A bundle whose time-limit tooltip prefab is missing.
class MissingTooltipTest : public TooltipsTest
{
protected:
    // Builds the bundle itself because the order matters: the prefab must go after the seats'
    // content is copied in and before the bundle is built from the folder. A failed build is
    // reported with the builder's output and returned as false; a fatal assertion cannot be used
    // in a function that returns a value.
    bool WriteBundle(const std::string& folder) override
    {
        if (!ServicesPlayerTest::WriteBundle(folder))
            return false;
        CopyClassroomSeats(m_Content.Path());
        // Returns false without throwing if there is no such file, so after a move of the prefab
        // this line removes nothing and the test below fails by seeing the tooltip appear.
        std::filesystem::remove(m_Content.Path() + "/Resources/Prefabs/Tooltips/TimedTestTooltip.json");
        AddClassroomManagers(m_Content.Path(), "ClassroomPlayerTests.dll");
        std::string output;
        const bool built = BuildKitBundle(m_Content.Path(), folder, output);
        EXPECT_TRUE(built) << output;
        return built;
    }
};

TEST_F(MissingTooltipTest, AMissingPrefabIsLoggedAndCountsAsShown)
{
    SetCurrent(Tip::TimeLimit);
    m_Controller->TriggerToolTip(Tip::TimeLimit, {0, 10, 0});
    EXPECT_FALSE(m_Placer->_isVisible);
    // The lesson advances although nothing could be shown, so a missing prefab does not block the
    // angry tooltip requested further down.
    EXPECT_EQ(m_Tooltips->get_CurrentTooltip(), Tip::AngryStudents) << "the level's next lesson";
    bool logged = false;
    for (const std::string& message : Messages())
        logged |= message.find("Tooltip prefab not found: Prefabs/Tooltips/TimedTestTooltip") != std::string::npos;
    EXPECT_TRUE(logged);
    m_Controller->TriggerToolTip(Tip::AngryStudents, {0, 10, 0});
    EXPECT_EQ(Shown(), "AngryTooltip(Clone)");
}
} // namespace

namespace
{
// The full-screen tooltip from the game's prefab, its cover 24 x 32 times the 64-pixel sprite.
class FullScreenTooltipTest : public TooltipsTest
{
protected:
    // The tooltip is instantiated from its prefab here, apart from the placer, and m_Full keeps
    // its controller. A fatal failure in SetUp makes the test framework skip the test body, so the
    // tests may use m_Full without checking it.
    void SetUp() override
    {
        TooltipsTest::SetUp();
        m_Full = DivivUvozev::As<GameObject>(DivivUvozev::Object::Instantiate(
                     DivivUvozev::Resources::Load(System::String::New("Prefabs/Tooltips/FullScreenTooltip"))))
                     ->GetComponent<TooltipController>();
        ASSERT_NE(m_Full, nullptr);
    }
    // Looks at the renderer's switch, not at whether the object is active. The named child must
    // exist with a renderer, as neither lookup is checked.
    bool RendererOn(const char* child)
    {
        return m_Full->transform()->Find(System::String::New(child))->GetComponent<DivivUvozev::Renderer>()->enabled();
    }
    Ref<DivivUvozev::Material> CoverMaterial() { return m_Full->cover->GetComponent<DivivUvozev::Renderer>()->material(); }
    // Steps the tweens on in player frames of 1/60 s.
    void Wait(float seconds) { StepFrames(static_cast<int>(seconds * 60) + 1); }

    // Compares equal to nullptr once its object is destroyed, which the tests use to see that the
    // tooltip is gone.
    Ref<TooltipController> m_Full;
};

TEST_F(FullScreenTooltipTest, TheNoteSlidesInThenTheHoleOpensAndItsKindPausesTheGame)
{
    SetCurrent(Tip::PowerUp);
    // The cover measures 24 x 64 = 1536 by 32 x 64 = 2048, so this target lies at 0.5 of it in
    // both directions.
    Ref<GameObject> target = Sprite64({768, 1024, 0});
    // Without a graphics device no shader is parsed, and the cover's
    // material then has no hole values: no hole, said once.
    const bool holeValues = CoverMaterial()->HasProperty(System::String::New("_Center"));
    // Drops earlier messages so that the count further down covers only this tooltip's.
    ClearLog();
    m_Full->ShowTooltip(Tip::PowerUp, target);
    EXPECT_TRUE(m_Full->_isVisible);
    EXPECT_TRUE(RendererOn("Cover"));
    EXPECT_TRUE(RendererOn("PowerupNote"));
    EXPECT_FALSE(RendererOn("HoldToCheatNote"));
    EXPECT_FALSE(RendererOn("xButton")) << "not before the note is in";
    if (holeValues)
    {
        EXPECT_FLOAT_EQ(CoverMaterial()->GetColor(System::String::New("_Center")).r, 0.0f) << "the hole opens last";
    }
    // The hole: 1.5 times the target, its centre the target's place over the cover's size.
    const Vector3 cover = m_Full->cover->GetComponent<DivivUvozev::Renderer>()->bounds().size();
    EXPECT_FLOAT_EQ(m_Full->_highlightRect.width(), 96.0f);
    // The x is the centre as a fraction of the cover less half the width in pixels: 0.5 - 48 =
    // -47.5.
    EXPECT_FLOAT_EQ(m_Full->_highlightRect.x(), 768 / cover.x - 48);
    // Runs 37 frames, enough for both the slide and the opening of the hole to end.
    Wait(0.6f);
    EXPECT_TRUE(RendererOn("xButton"));
    EXPECT_FLOAT_EQ(m_Full->_currentNote->transform()->position().y, 0.0f);
    if (holeValues)
    {
        // The hole's centre is passed to the shader as a colour, x in red and y in green, both 0.5
        // here.
        EXPECT_FLOAT_EQ(CoverMaterial()->GetColor(System::String::New("_Center")).r, 768 / cover.x);
        EXPECT_FLOAT_EQ(CoverMaterial()->GetColor(System::String::New("_Center")).g, 1024 / cover.y);
    }
    else
    {
        size_t said = 0;
        for (const std::string& message : Messages())
            said += message.find("the cover's material has no hole values") != std::string::npos;
        EXPECT_EQ(said, 1u) << "closing and opening the hole say it once";
    }
    EXPECT_TRUE(GameController::IsGamePaused());
    // The game resumes at once, while the tooltip still needs its closing tween before it destroys
    // itself; hence the check before the wait and the other one after it.
    m_Full->RemoveTooltip();
    EXPECT_FALSE(GameController::IsGamePaused());
    Wait(0.4f);
    EXPECT_EQ(m_Full, nullptr) << "it destroys itself once closed";
    EXPECT_EQ(m_Tooltips->get_CurrentTooltip(), Tip::None);
}

TEST_F(FullScreenTooltipTest, KindsWithoutANoteShowTheCoverOnly)
{
    for (Tip kind : {Tip::AngryStudents, Tip::Principal, Tip::None})
        EXPECT_STREQ(TooltipController::NoteName(kind), "") << static_cast<int>(kind);
    SetCurrent(Tip::AngryStudents);
    // Uses the overload that takes the highlighted rectangle directly, without a target object.
    m_Full->ShowTooltip(Tip::AngryStudents, DivivUvozev::Rect(10, 20, 30, 40));
    // Waits as long as the test with a note does, so a missing close button means there is none
    // and not that it is still to come.
    Wait(0.6f);
    EXPECT_TRUE(RendererOn("Cover"));
    EXPECT_FALSE(RendererOn("xButton"));
    EXPECT_EQ(m_Full->_currentNote, nullptr);
    EXPECT_FALSE(GameController::IsGamePaused());
}
TEST_F(FullScreenTooltipTest, ACloseButtonWhoseTooltipIsGoneDoesNothing)
{
    // The button sits on an object of its own, so it survives the destruction of the tooltip it
    // refers to.
    Ref<TooltipsXButton> button =
        GameObject::New(System::String::New("LooseXButton"))->AddComponent<TooltipsXButton>();
    button->tooltipController = m_Full;
    SetCurrent(Tip::PowerUp);
    // Destroys at once and not at the end of the frame, so the button's reference is already dead
    // when the click comes.
    DivivUvozev::Object::DestroyImmediate(m_Full->gameObject());
    // Closing a tooltip resumes the game, so pausing it first makes an unwanted close visible.
    GameController::TogglePauseGame(true);
    EXPECT_NO_THROW(button->OnMouseUpAsButton());
    EXPECT_TRUE(GameController::IsGamePaused()) << "nothing was closed";
    EXPECT_EQ(m_Tooltips->get_CurrentTooltip(), Tip::PowerUp);
    // The pause state is reached through static functions, not through this test's objects, so it
    // is undone for the tests that follow.
    GameController::TogglePauseGame(false);
}
} // namespace
