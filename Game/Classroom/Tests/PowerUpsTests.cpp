// The power-up schedule and the power-ups on a level held in play, stepping
// the player's frames: the appearance plan, the catalogue with its store
// durations, the choice of the classmate, the ticker and its blink, and the
// start and end of each kind's effect.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/Classroom/GameController.h"
#include "Game/Classroom/Mate.h"
#include "Game/Classroom/MateChunksManager.h"
#include "Game/Classroom/Player.h"
#include "Game/Classroom/PowerUpManagementSc.h"
#include "Game/Classroom/PowerUpSc.h"
#include "Game/Classroom/TeacherViewSc.h"
#include "Game/Classroom/Testing/ClassroomPlayerTest.h"
#include "Game/Data/PersistenceManager.h"
#include "Game/Kit/KitText.h"
#include "ScriptAPI/Core/Casts.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Resources.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Math/Random.h"
#include "Sdk/Scripts/PropertyListReader.h"

namespace
{
using Brenvik::Plugins::ZOLT::PropertyListDictionary;
using Brenvik::Plugins::ZOLT::PropertyListReader;
using DivivUvozev::GameObject;

Ref<System::String> PText(const std::string& text) { return System::String::New(text); }

// The body is spliced in as raw XML, so it must hold complete key and value pairs. They become the
// entries of the root dictionary, which is the form UpdateFromXml reads.
Ref<PropertyListDictionary> Plist(const std::string& body)
{
    return DivivUvozev::As<PropertyListDictionary>(PropertyListReader::Parse(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>" + body + "</dict></plist>"));
}

// Each test builds its objects by hand around the one controller and then steps frames itself. The
// component under test is driven either by direct calls or by those frames, and its fields are set
// and read without going through accessors.
class PowerUpsTest : public ClassroomPlayerTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes first, since the controller is built on it. The controller is in
        // play before the two frames are stepped, so the objects of the level meet a running level
        // in them.
        ClassroomPlayerTest::SetUp();
        m_Controller = MakeControllerInPlay();
        // The appearance plan is drawn from this length. With 60 seconds the latest second a test
        // accepts is 55.
        m_Controller->levelTimer = 60;
        PersistenceManager::Instance()->Init();
        StepFrames(2);
    }
    Ref<PowerUpManagementSc> MakeSchedule()
    {
        Ref<GameObject> holder = GameObject::New(PText("PowerUpManagement"));
        Ref<PowerUpManagementSc> schedule = holder->AddComponent<PowerUpManagementSc>();
        // Disabled before a frame is stepped, so the schedule does not act on its own while a test
        // calls its methods. A test that wants its frame steps enables it again after planning.
        // The controller is handed over directly because no start-up step has looked it up.
        schedule->set_enabled(false);
        schedule->_gameController = m_Controller;
        return schedule;
    }
    // A classmate at a table that never starts (no level around it): seen,
    // not copying, without a power-up unless a test changes that.
    Ref<Mate> MakeMate(int32_t table, const char* name = "mate")
    {
        Ref<GameObject> object = GameObject::New(PText(name));
        object->set_tag(PText("Mate"));
        // The renderer is what makes the classmate count as seen: the choice test hides a
        // classmate by disabling it.
        object->AddComponent<DivivUvozev::SpriteRenderer>();
        Ref<Mate> mate = object->AddComponent<Mate>();
        mate->set_enabled(false);
        mate->_myTableLocation = table;
        return mate;
    }
    // The kind's prefab from the resources, configured as the schedule does.
    Ref<PowerUpSc> PlacePowerUp(const std::string& type, float effectiveTime, float showTime, Ref<Mate> mate = nullptr)
    {
        Ref<GameObject> object = DivivUvozev::As<GameObject>(DivivUvozev::Object::Instantiate(
            DivivUvozev::Resources::Load(PText("Prefabs/PowerUps/PowerUp-" + type))));
        // EXPECT rather than ASSERT, because gtest's fatal assertions can only be used in
        // functions that return void. The null return lets the caller stop the test itself.
        EXPECT_TRUE(object.Get()) << type;
        if (!object.Get())
            return nullptr;
        Ref<PowerUpSc> powerUp = object->GetComponent<PowerUpSc>();
        // Configuring links both sides: the power-up gets its classmate, and the classmate then
        // reports a power-up on it. The remaining time starts as showTime, the wait on the board,
        // and becomes effectiveTime on activation.
        powerUp->ConfigurePowerUp(mate, PText(type), effectiveTime, showTime);
        return powerUp;
    }
    // The log lines holding the fragment.
    size_t Logged(const std::string& fragment) const
    {
        // Counts log lines, not occurrences, so a line that holds the fragment twice counts once.
        // The log also keeps lines from earlier steps of the test unless ClearLog is called.
        const std::vector<std::string> messages = Messages();
        return static_cast<size_t>(std::count_if(messages.begin(), messages.end(), [&](const std::string& m) {
            return m.find(fragment) != std::string::npos;
        }));
    }
    // Static, so that the captureless lambdas in the table of kinds can call it without a fixture
    // object.
    static Ref<Brenvik::Player> Hero() { return Brenvik::Player::GetInstance(); }
    // Seconds here are stepped time at 60 frames each, rounded to the nearest frame: 1 / 1.135 +
    // 0.05 is 0.931 s, or 55.9 frames, and steps 56. A power-up's own clock runs 1.135 times as
    // fast, which is why waits are divided by that factor.
    void StepSeconds(float seconds) { StepFrames(static_cast<int>(std::lround(seconds * 60))); }

    // The controller's stand-in classmate would count in every draw: a test of the draws drops its tag.
    static void UntagStandIn() { GameObject::Find(PText("ClassmateInClass"))->set_tag(PText("Untagged")); }

    Ref<GameController> m_Controller;
};

// Checks bounds that hold for any draw instead of fixed values, over 300 seeds, so the test does
// not depend on the generator's sequence.
TEST_F(PowerUpsTest, ThreePowerUpsOfAMinuteComeInWholeSecondsFiveApartBetweenFiveAndFiftyFive)
{
    Ref<PowerUpManagementSc> schedule = MakeSchedule();
    schedule->powerUpNumber = 3;
    // The usable 55 seconds are shared among the three power-ups, which gives each draw a span of
    // 18.33 seconds above its earliest second.
    const float step = 55.0f / 3;
    for (int32_t seed = 0; seed < 300; ++seed)
    {
        SCOPED_TRACE(seed);
        DivivUvozev::Random::set_seed(seed);
        schedule->CreatePowerUpDistributionArray();
        const std::deque<float>& plan = schedule->powerUpLocationInSeconds;
        ASSERT_EQ(plan.size(), 3u);
        float previous = 0;
        for (size_t i = 0; i < plan.size(); ++i)
        {
            EXPECT_EQ(plan[i], std::trunc(plan[i]));
            // The earliest second is 5 for the first entry and five after the previous one for the
            // rest. A first entry at 20 allows the second from 25 to 43.33. Even the latest draws
            // fit: 23, then 46, then 51 to 55, so the lower bound never passes the cap.
            EXPECT_GE(plan[i], i == 0 ? 5.0f : previous + 5);
            EXPECT_LE(plan[i], std::min((i == 0 ? 5.0f : previous + 5) + step, 55.0f));
            previous = plan[i];
        }
    }
}

// Zero and a negative number must behave alike: the plan stays empty, and stepping the enabled
// schedule must cope with an empty plan instead of reading its first entry.
TEST_F(PowerUpsTest, NoPowerUpNumberPlansNothingAndLeavesTheStepsIdle)
{
    for (int32_t number : {0, -2})
    {
        SCOPED_TRACE(number);
        Ref<PowerUpManagementSc> schedule = MakeSchedule();
        schedule->powerUpNumber = number;
        schedule->CreatePowerUpDistributionArray();
        EXPECT_TRUE(schedule->powerUpLocationInSeconds.empty());
        schedule->set_enabled(true);
        StepFrames(3);
        EXPECT_TRUE(schedule->powerUpLocationInSeconds.empty());
        // -1 is the value for no appearance pending. It must survive the stepped frames, since a
        // second of 0 or more would stand for a planned appearance.
        EXPECT_EQ(schedule->nextPowerUpInSeconds, -1);
        EXPECT_EQ(GameObject::FindWithTag(PText("PowerUp")), nullptr);
    }
}

TEST_F(PowerUpsTest, TheCatalogueTakesItsDurationsFromTheStoreByTheUpgradeLevel)
{
    Ref<UserWrapper> user = PersistenceManager::Instance()->User;
    // The levels are set before the data is read, because UpdateFromXml picks the store's duration
    // key by them. Level 2 of the skates selects duration2 for the teleport, so its 5 seconds
    // become 9.5.
    user->set_SkatesUpgradeLevel(2);
    user->set_CandyUpgradeLevel(1);
    Ref<PowerUpManagementSc> schedule = MakeSchedule();
    // The weights come once as an integer and once as a string, and both forms must be read. The
    // store lists a duration for the magnet too, yet the magnet has no upgrade level to choose by,
    // so its own 3 seconds stand and the 7 is ignored.
    schedule->UpdateFromXml(Plist(
        "<key>powerUpNumber</key><integer>2</integer>"
        "<key>powerUpProbability</key><dict><key>teleport</key><integer>3</integer>"
        "<key>magnet</key><string>0</string></dict>"
        "<key>powerUpStore</key><dict>"
        "  <key>teleport</key><dict><key>duration0</key><real>4</real><key>duration2</key><real>9.5</real></dict>"
        "  <key>candy</key><dict><key>duration0</key><real>4</real></dict>"
        "  <key>magnet</key><dict><key>duration0</key><real>7</real></dict></dict>"
        "<key>powerUps</key><dict>"
        "  <key>teleport</key><dict><key>type</key><string>teleport</string><key>effectiveTime</key><real>5</real>"
        "    <key>showTime</key><real>6</real><key>maxPerLevel</key><integer>1</integer></dict>"
        "  <key>candy</key><dict><key>type</key><string>candy</string><key>effectiveTime</key><real>8</real></dict>"
        "  <key>magnet</key><dict><key>type</key><string>magnet</string><key>effectiveTime</key><real>3</real></dict>"
        "  <key>broken</key><string>not a dictionary</string></dict>"));
    EXPECT_EQ(schedule->powerUpNumber, 2);
    // Fatal on a wrong count, because the lookups below use at(), which throws for a missing name.
    ASSERT_EQ(schedule->_powerUpsTypesHT.size(), 3u) << "the entry that is not a dictionary is skipped";
    const PowerUpItem& teleport = schedule->_powerUpsTypesHT.at("teleport");
    EXPECT_FLOAT_EQ(teleport.effectiveTime, 9.5f) << "the skates level picks duration2";
    EXPECT_FLOAT_EQ(teleport.showTime, 6);
    EXPECT_EQ(teleport.maxPerLevel, 1);
    EXPECT_FLOAT_EQ(schedule->_powerUpsTypesHT.at("candy").effectiveTime, 8) << "no duration1: kept";
    EXPECT_FLOAT_EQ(schedule->_powerUpsTypesHT.at("magnet").effectiveTime, 3) << "a kind without upgrades";
    // The kind's name follows the message without a space. One line is expected for the magnet;
    // the candy's missing duration1 is a different case and keeps its 8 seconds.
    EXPECT_EQ(Logged("POWER UP DURATION SCREWED UP YOmagnet"), 1u);
    // Only the teleport has a weight above 0: every draw names it.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(KitText::Of(schedule->_myProbablity->GetNextState()), "teleport");
}

// The repair looks the given type up among the names of the kinds, not among their type entries. A
// kind named speedy with type skates is therefore not found when skates is asked for.
TEST_F(PowerUpsTest, TheRepairFindsItsKindOnlyWhereTheKindsNameIsItsType)
{
    Ref<PowerUpManagementSc> schedule = MakeSchedule();
    schedule->UpdateFromXml(Plist(
        "<key>powerUps</key><dict>"
        "  <key>ghost</key><dict><key>type</key><string>ghost</string><key>effectiveTime</key><real>3</real>"
        "    <key>showTime</key><real>7</real></dict>"
        "  <key>speedy</key><dict><key>type</key><string>skates</string><key>effectiveTime</key><real>4</real></dict>"
        "</dict>"));
    Ref<Mate> mate = MakeMate(4);
    Ref<PowerUpSc> found = GameObject::New(PText("Powerup-ghost"))->AddComponent<PowerUpSc>();
    schedule->ReconfigurePowerUp(mate, found, PText("ghost"));
    EXPECT_FLOAT_EQ(found->_effectiveTime, 3);
    // The repaired power-up is back in its waiting phase, so its remaining time is the showTime of
    // 7 and not the effect's 3.
    EXPECT_FLOAT_EQ(found->_remainingTime, 7);
    EXPECT_EQ(found->_mateSc, mate);
    // "skates" is no kind's name: linked again as it is, and the miss logged.
    Ref<PowerUpSc> lost = GameObject::New(PText("Powerup-skates"))->AddComponent<PowerUpSc>();
    // A marker that differs from the 4 seconds of speedy, so a wrong match by type would show as
    // an overwritten value.
    lost->_effectiveTime = 1.5f;
    schedule->ReconfigurePowerUp(mate, lost, PText("skates"));
    EXPECT_FLOAT_EQ(lost->_effectiveTime, 1.5f);
    EXPECT_EQ(KitText::Of(lost->_type), "skates");
    // A failed lookup must still restore the link on both sides, otherwise the classmate would
    // count as free while the power-up stands on it.
    EXPECT_EQ(lost->_mateSc, mate);
    EXPECT_TRUE(mate->IsPowerUpOnMe());
    EXPECT_EQ(Logged("ReconfigurePowerUp: no power-up kind skates"), 1u);
}

// Filled by position in the case table, so the order of the fields matters: {5, false, true} is a
// visible classmate at table 5 that already carries a power-up. A new field belongs at the end.
struct MateSetup
{
    int32_t table;
    bool hidden = false;
    bool carrying = false;
    bool copying = false;
    bool withoutMate = false;
};

// One classroom for the draw. The allowed indices refer to the mates in the order listed, and an
// empty list means that no seed may produce a choice.
struct ChoiceCase
{
    const char* name;
    std::vector<MateSetup> mates;
    int32_t lastTable;
    // Indices of mates that may be chosen; none when empty.
    std::vector<size_t> allowed;
};

TEST_F(PowerUpsTest, TheClassmateChoiceRefusesTheLastTableTheBusyTheHiddenAndTheCarriers)
{
    // The last table is allowed again when one classmate is all there is. In the final case that
    // exception does not apply: three are present, so the one at table 3 stays barred although the
    // other two are hidden or carrying.
    const ChoiceCase cases[] = {
        {"a single classmate may get two in a row", {{3}}, 3, {0}},
        {"with two, the last table is skipped", {{3}, {4}}, 3, {1}},
        {"hidden", {{3, true}}, 0, {}},
        {"already carrying", {{3, false, true}}, 0, {}},
        {"in a copy session", {{3, false, false, true}}, 0, {}},
        {"an object without a classmate", {{3, false, false, false, true}, {4}}, 0, {1}},
        {"none qualifies", {{3}, {4, true}, {5, false, true}}, 3, {}},
    };
    UntagStandIn();
    for (const ChoiceCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<Ref<GameObject>> objects;
        for (const MateSetup& setup : c.mates)
        {
            if (setup.withoutMate)
            {
                // Tagged like a classmate but without the component, so a search by tag finds it
                // and the choice has to skip it without failing.
                objects.push_back(GameObject::New(PText("bare")));
                objects.back()->set_tag(PText("Mate"));
                continue;
            }
            Ref<Mate> mate = MakeMate(setup.table);
            objects.push_back(mate->gameObject());
            mate->GetComponent<DivivUvozev::SpriteRenderer>()->set_enabled(!setup.hidden);
            if (setup.carrying)
                mate->_powerUpSc = GameObject::New(PText("held"))->AddComponent<PowerUpSc>();
            if (setup.copying)
            {
                mate->_mateChunkManager = MateChunksManager::New(nullptr, mate->gameObject(), 4, 2, 1, 1, 1, 7, true, nullptr);
                // The session flag is set directly on a new chunk manager, so no copying has to be
                // played to make the classmate busy.
                mate->_mateChunkManager->_inCopySession = true;
            }
        }
        bool chosenOnce = false;
        for (int32_t seed = 0; seed < 40; ++seed)
        {
            DivivUvozev::Random::set_seed(seed);
            Ref<Mate> chosen = PowerUpManagementSc::SelectRandomMate(c.lastTable);
            // A draw may come back empty, so a null is not a failure by itself. Whether it was
            // right is settled after the loop: a case with allowed mates must have chosen at least
            // once, and a case without them never.
            if (chosen == nullptr)
                continue;
            chosenOnce = true;
            // A classmate from outside this case gives the index one past the end, which is in no
            // allowed list, so a leftover in the scene also fails the check below.
            const size_t at = static_cast<size_t>(
                std::find_if(objects.begin(), objects.end(), [&](const Ref<GameObject>& o) { return o.Get() == chosen->gameObject().Get(); }) -
                objects.begin());
            EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), at), c.allowed.end()) << at;
        }
        EXPECT_EQ(chosenOnce, !c.allowed.empty());
        // Removed at once, because no frame is stepped between the cases and the next draw would
        // still find these classmates by their tag.
        for (const Ref<GameObject>& object : objects)
            DivivUvozev::Object::DestroyImmediate(object);
    }
}

// The power-up's 10 seconds run down at 1.135 times the stepped time, so they last 10 / 1.135 =
// 8.81 s. The loop follows the wait frame by frame to time the blink.
TEST_F(PowerUpsTest, ATenSecondPowerUpExpiresAfterAboutEightPointEightSecondsAndBlinksAtTheEnd)
{
    Ref<Mate> mate = MakeMate(2);
    Ref<PowerUpSc> powerUp = PlacePowerUp("ghost", 5, 10, mate);
    ASSERT_TRUE(powerUp.Get());
    EXPECT_TRUE(mate->IsPowerUpOnMe());
    Ref<DivivUvozev::Renderer> look = powerUp->renderer();
    int toggles = 0;
    bool shown = look->enabled();
    float firstToggle = -1;
    for (int frame = 1; frame <= 60 * 8 + 45 && powerUp != nullptr; ++frame)
    {
        StepFrames(1);
        // The comparison with null turns true once the object is destroyed, even though the
        // reference is still held. It has to come first, since the renderer goes away with its
        // object.
        if (powerUp != nullptr && look->enabled() != shown)
        {
            shown = look->enabled();
            ++toggles;
            if (firstToggle < 0)
                firstToggle = static_cast<float>(frame) / 60;
        }
        if (frame == 60 * 8 + 40)
        {
            ASSERT_NE(powerUp, nullptr) << "still on the board at 8.67 s";
        }
    }
    // Brings the total to 533 frames, or 8.88 s. At the faster clock that is 10.08 s, just past
    // the 10 it was given; frame 520 stood at 9.84.
    StepFrames(8);
    EXPECT_EQ(powerUp, nullptr) << "gone by 8.9 s";
    EXPECT_FALSE(mate->IsPowerUpOnMe());
    // The blink starts once less than 2 s are left (at 8 / 1.135 s) and flips every 0.2 s.
    EXPECT_NEAR(firstToggle, 8 / 1.135f, 0.05f);
    // The last 2 seconds last 1.76 s of stepped time. One flip at the start and one every 0.2 s
    // after it make nine, and the range allows one either way for frame rounding.
    EXPECT_GE(toggles, 8);
    EXPECT_LE(toggles, 10);
}

// The same field holds the wait and then the effect, so the beam has to hold both phases. Each is
// given 1 second and then stepped for 3, far longer than the 0.88 s it would last with the beam
// shut.
TEST_F(PowerUpsTest, WhileTheTeachersBeamIsOpenNeitherTheWaitNorTheEffectRunsDown)
{
    Ref<GameObject> teacher = GameObject::New(PText("Teacher"));
    teacher->set_tag(PText("Teacher"));
    Ref<GameObject> beamObject = GameObject::New(PText("TeacherView"));
    beamObject->transform()->set_parent(teacher->transform());
    Ref<TeacherViewSc> beam = beamObject->AddComponent<TeacherViewSc>();
    // Disabled so that the beam's own frame steps do not alter the flag that the test opens and
    // closes by hand.
    beam->set_enabled(false);
    beam->_viewActive = true;
    Ref<GameObject> object = GameObject::New(PText("Powerup-none"));
    object->AddComponent<DivivUvozev::SpriteRenderer>();
    Ref<PowerUpSc> waiting = object->AddComponent<PowerUpSc>();
    waiting->ConfigurePowerUp(nullptr, PText("none"), 1, 1);
    StepSeconds(3);
    ASSERT_NE(waiting, nullptr);
    EXPECT_FLOAT_EQ(waiting->_remainingTime, 1) << "the wait stands still";
    m_Controller->PowerupPickedOrExpired();
    waiting->ActivatePowerUp();
    StepSeconds(3);
    ASSERT_NE(waiting, nullptr);
    EXPECT_FLOAT_EQ(waiting->_remainingTime, 1) << "so does the effect";
    beam->_viewActive = false;
    // With the beam shut the untouched second runs out in 0.88 s, and the extra 0.05 s covers
    // frame rounding. That it ends so soon also shows that no time was lost or stored up while the
    // beam was open.
    StepSeconds(1 / 1.135f + 0.05f);
    EXPECT_EQ(waiting, nullptr);
}

// A second activation of a running power-up sets the remaining time back to the full effect. Each
// half undoes the effect by hand between the two calls, so that a restarted effect can be told
// from a restarted clock.
TEST_F(PowerUpsTest, TakingAPowerUpRestartsItsTimeOnlyCandyRestartsItsEffect)
{
    struct RetakeCase
    {
        const char* type;
        int expectedShownReports;
    };
    Ref<Brenvik::Player> hero = Hero();
    Ref<PowerUpSc> ghost = PlacePowerUp("ghost", 4, 20);
    StepFrames(1);
    ghost->SendPowerUpToUpperBar();
    ghost->ActivatePowerUp();
    EXPECT_EQ(PowerUpSc::get_activatedPowerUp(), ghost);
    EXPECT_TRUE(hero->IsInvisable());
    StepSeconds(2);
    // Makes the hero visible while the ghost still runs. If the second activation began the effect
    // again, he would turn invisible once more.
    hero->SetVisible();
    ghost->ActivatePowerUp();
    EXPECT_FLOAT_EQ(ghost->_remainingTime, 4);
    EXPECT_FALSE(hero->IsInvisable()) << "taken again: only the time restarts";
    // The 2 s before the retake used 2.27 of the 4 seconds, so without a restart the ghost would
    // be gone 1.5 s from here. After 3.4 s it has used 3.86 and still exists; 0.3 s later the
    // count reaches 4.2 and it is gone.
    StepSeconds(3.4f);
    ASSERT_NE(ghost, nullptr);
    StepSeconds(0.3f);
    EXPECT_EQ(ghost, nullptr) << "4 s of effect end at 3.52 s";

    Ref<PowerUpSc> candy = PlacePowerUp("candy", 6, 20);
    StepFrames(1);
    candy->ActivatePowerUp();
    hero->DeactivateCandyPowerUp();
    Ref<DivivUvozev::Renderer> halo = hero->haloRenderer;
    candy->ActivatePowerUp();
    // A hero without a halo renderer skips the look, and the candy is then checked by its time
    // alone.
    if (halo.Get())
    {
        EXPECT_TRUE(halo->enabled()) << "candy taken again starts its effect again";
    }
    EXPECT_FLOAT_EQ(candy->_remainingTime, 6);
}

// Each kind's start and end as the hero, the classmates and the saved user show them.
struct KindCase
{
    const char* type;
    bool (*started)(PowerUpsTest&);
    bool (*ended)(PowerUpsTest&);
};

// All kinds pass through one sequence: configured, stepped once, picked, activated and run out. A
// kind whose checks just return true is covered by what the loop tests for all: removal, the freed
// classmate and the log line.
TEST_F(PowerUpsTest, EachKindStartsAndEndsItsEffectAndAnUnknownTypeOnlyExpires)
{
    Ref<Brenvik::Player> hero = Hero();
    const int32_t excusesBefore = PersistenceManager::Instance()->User->Excuses();
    const KindCase cases[] = {
        {"ghost", [](PowerUpsTest&) { return Hero()->IsInvisable(); }, [](PowerUpsTest&) { return !Hero()->IsInvisable(); }},
        {"teleport", [](PowerUpsTest&) { return Hero()->_teleport; }, [](PowerUpsTest&) { return !Hero()->_teleport; }},
        {"skates", [](PowerUpsTest&) { return Hero()->_movementMultiplier == Brenvik::Player::kSkatesMultiplier; },
         [](PowerUpsTest&) { return Hero()->_movementMultiplier == 1; }},
        {"electric", [](PowerUpsTest&) { return true; }, [](PowerUpsTest&) { return true; }},
        {"time", [](PowerUpsTest&) { return true; }, [](PowerUpsTest&) { return true; }},
        {"excuse", [](PowerUpsTest&) { return true; }, [](PowerUpsTest&) { return true; }},
        {"nothing", [](PowerUpsTest&) { return true; }, [](PowerUpsTest&) { return true; }},
    };
    for (const KindCase& c : cases)
    {
        SCOPED_TRACE(c.type);
        // Cleared for each kind, so the line found at the end comes from this run.
        ClearLog();
        Ref<Mate> mate = MakeMate(4);
        // The object's name is the start of the expected log line: a ghost must log "Powerup-ghost
        // Deactivate ghost PowerUp !".
        Ref<GameObject> object = GameObject::New(PText(std::string("Powerup-") + c.type));
        object->set_tag(PText("PowerUp"));
        object->AddComponent<DivivUvozev::SpriteRenderer>();
        Ref<PowerUpSc> powerUp = object->AddComponent<PowerUpSc>();
        powerUp->ConfigurePowerUp(mate, PText(c.type), 2, 20);
        StepFrames(1);
        // Picking hides the power-up and marks it but does not start its effect; that takes the
        // separate call to ActivatePowerUp below.
        m_Controller->PowerupPickedOrExpired();
        EXPECT_TRUE(powerUp->picked);
        EXPECT_FALSE(powerUp->renderer()->enabled());
        powerUp->ActivatePowerUp();
        StepFrames(1);
        EXPECT_TRUE(c.started(*this));
        // The 2 seconds of effect last 1.76 s. The margin gives 112 frames, which is 2.12 s on the
        // power-up's clock.
        StepSeconds(2.0f / 1.135f + 0.1f);
        EXPECT_EQ(powerUp, nullptr) << "ended and removed";
        EXPECT_TRUE(c.ended(*this));
        EXPECT_FALSE(mate->IsPowerUpOnMe());
        const std::string line = std::string("Powerup-") + c.type + " Deactivate " + c.type + " PowerUp !";
        EXPECT_GE(Logged(line), 1u) << line;
        DivivUvozev::Object::DestroyImmediate(mate->gameObject());
    }
    // Compared after all seven kinds, so it also proves that none of the other six adds an excuse
    // and that the excuse kind does not add a second one when it ends.
    EXPECT_EQ(PersistenceManager::Instance()->User->Excuses(), excusesBefore + 1) << "one excuse, saved once";
    (void)hero;
}

// The magnet finds no target here, so its walk has nowhere to go. It must neither hold up a frame
// nor outlive the effect that it belongs to.
TEST_F(PowerUpsTest, AMagnetWithNoOtherClassmateWaitsFramesAndEndsWithItsObject)
{
    // The carrier is skipped and the other object tagged "Mate" has no classmate.
    Ref<Mate> carrier = MakeMate(2);
    UntagStandIn();
    GameObject::New(PText("bare"))->set_tag(PText("Mate"));
    Ref<PowerUpSc> magnet = PlacePowerUp("magnet", 2, 20, carrier);
    StepFrames(1);
    m_Controller->PowerupPickedOrExpired();
    magnet->ActivatePowerUp();
    StepFrames(5);
    ASSERT_NE(magnet, nullptr) << "the walk waits frames instead of spinning within one";
    EXPECT_FALSE(magnet->renderer()->enabled());
    // With the 5 frames before it this makes 125 frames, or 2.36 s on the power-up's clock, which
    // is past the 2 seconds of effect.
    StepSeconds(2.0f);
    EXPECT_EQ(magnet, nullptr) << "its two seconds of effect bound the walk";
}
} // namespace
