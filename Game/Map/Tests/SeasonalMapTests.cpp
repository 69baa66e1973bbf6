// The seasonal map in the engine's frames: the entry button's lock, the
// extra-level buttons' looks, the pin placed on the saved progress on a
// run's first visit and walking the difference on later visits (a spot every
// 0.8 s), the win popup only when a walk reaches the track's last level,
// and the win popup's prize.
#include <climits>
#include <filesystem>

#include "Game/Data/PersistenceManager.h"
#include "Game/Kit/KitText.h"
#include "Game/Kit/Testing/KitPlayerTest.h"
#include "Game/Map/MapLevelButtonView.h"
#include "Game/Map/MapLevelItemView.h"
#include "Game/Map/PinMovementHandler.h"
#include "Game/Map/ToXmasButtonController.h"
#include "Game/Map/XmasButtonView.h"
#include "Game/Map/XmasWonPopup.h"
#include "ScriptAPI/Rendering/Texture2D.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Time.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Rendering/Sprite.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/UI/Controls/Button.h"
#include "ScriptAPI/UI/Core/Image.h"
#include "ScriptAPI/UI/Core/Text.h"

namespace
{
using DivivUvozev::GameObject;
using DivivUvozev::Vector3;
using System::String;

// Every call makes a new sprite on its own texture, so the tests can tell sprites apart by pointer
// although they look the same.
Ref<DivivUvozev::Sprite> SeasonalSprite()
{
    return DivivUvozev::Sprite::Create(DivivUvozev::Texture2D::New(4, 4), DivivUvozev::Rect(0, 0, 4, 4), {0.5f, 0.5f}, 100);
}

// Spot k stands at height 2k, so the pin's y alone tells which spot it is on: 6 means spot 3.
constexpr float kSpotGap = 2.0f;

class SeasonalMapTest : public KitPlayerTest
{
protected:
    // The persistence manager is reached through a shared instance, so user and level lists are
    // replaced here to keep progress from an earlier test out of this one.
    void SetUp() override
    {
        KitPlayerTest::SetUp();
        pm = PersistenceManager::Instance();
        pm->User = MakeRef<UserWrapper>();
        pm->Levels = MakeRef<PersistenceManager::LevelList>();
        pm->ExtraLevels = MakeRef<PersistenceManager::LevelList>();
    }
    // Regular levels 1..n passed (and n + 1 open), extra levels 101..100 + k passed.
    void SetProgress(int32_t regularPassed, int32_t extraPassed)
    {
        // Only passed levels get a record. The open level has none and is still expected to be
        // found as the number after the last passed one.
        pm->Levels->Clear();
        for (int32_t i = 1; i <= regularPassed; ++i)
            pm->Levels->Add(MakeRef<Level>(i, 1, 2, 0));
        pm->ExtraLevels->Clear();
        for (int32_t i = 1; i <= extraPassed; ++i)
            pm->ExtraLevels->Add(MakeRef<Level>(100 + i, 1, 3, 0));
    }
    // A seasonal map with a pin over spots 0..count-1, the last carrying level 100 + count - 1.
    Ref<PinMovementHandler> Visit(int32_t spots)
    {
        // The objects of the previous visit go at once, not at the end of a frame, so two pins
        // never run side by side. What carries over to the next visit is static state such as
        // pinPosition, not the pin object.
        for (const Ref<GameObject>& old : visit)
            DivivUvozev::Object::DestroyImmediate(old);
        visit.clear();
        Ref<GameObject> pinObject = GameObject::New(String::New("Pin"));
        visit.push_back(pinObject);
        // 9 is not a multiple of the spot gap, so a pin still at this height has not been placed
        // on any spot.
        pinObject->transform()->set_position({9, 9, 0});
        // The pin stays inactive until its spots are filled in, so its start-up code does not run
        // on an unset LevelLocations.
        pinObject->SetActive(false);
        Ref<PinMovementHandler> pin = pinObject->AddComponent<PinMovementHandler>();
        pin->LevelLocations = System::ArrayOf<Ref<DivivUvozev::Transform>>::New(std::size_t(spots));
        for (int32_t k = 0; k < spots; ++k)
        {
            Ref<GameObject> spot = GameObject::New(String::New("Spot" + std::to_string(k)));
            spot->transform()->set_position({float(k), kSpotGap * float(k), 0});
            // Spot 0 is the place before level 101, and spot k belongs to level 100 + k. Only the
            // last spot carries its number: with 6 spots that is 105. With 0 spots the loop is
            // skipped and the pin gets an empty array.
            if (k == spots - 1)
                spot->AddComponent<BrenvikRuvov::Map::MapLevelItemView>()->levelNumber = 100 + k;
            pin->LevelLocations[std::size_t(k)] = spot->transform();
            visit.push_back(spot);
        }
        pinObject->SetActive(true);
        return pin;
    }
    static float PinY(const Ref<PinMovementHandler>& pin) { return pin->transform()->position().y; }
    // Only whole messages that match exactly are counted, over everything still in the log, so a
    // test that counts afresh has to call ClearLog first.
    int Count(const std::string& message) const
    {
        int n = 0;
        for (const std::string& line : Messages())
            n += line == message ? 1 : 0;
        return n;
    }

    Ref<PersistenceManager> pm;
    std::vector<Ref<GameObject>> visit;
};

TEST_F(SeasonalMapTest, TheEntryOpensOnlyOnceTheOpenLevelIsPastLevel15)
{
    Ref<DivivUvozev::Sprite> locked = SeasonalSprite();
    struct Case { int32_t passed; bool open; };
    // 14 and 15 sit on both sides of the limit: 14 passed levels leave level 15 open and the entry
    // locked, 15 leave level 16 open and unlock it.
    for (const Case c : {Case{14, false}, Case{15, true}, Case{0, false}, Case{99, true}})
    {
        SetProgress(c.passed, 0);  // the open, unfinished level is passed + 1
        Ref<GameObject> object = GameObject::New(String::New("ToXmas"));
        Ref<DivivUvozev::UI::Image> image = object->AddComponent<DivivUvozev::UI::Image>();
        object->AddComponent<DivivUvozev::UI::Button>();
        Ref<ToXmasButtonController> entry = object->AddComponent<ToXmasButtonController>();
        entry->lockedSprite = locked;
        StepFrames(1);
        EXPECT_EQ(pm->MaxOpenNoneFinishedLevel(), c.passed + 1);
        EXPECT_EQ(entry->button->interactable(), c.open) << "open level " << c.passed + 1;
        EXPECT_EQ(image->sprite().Get() == locked.Get(), !c.open) << "open level " << c.passed + 1;
    }
}

TEST_F(SeasonalMapTest, ExtraLevelButtonsShowTheNextLevelAndThePlayedOnes)
{
    Ref<DivivUvozev::Sprite> on = SeasonalSprite(), passed = SeasonalSprite(),
                             scene = SeasonalSprite();
    struct Case { int32_t extraPassed; int32_t level; DivivUvozev::Sprite* shown; };
    // With no extra level passed, 101 is next and shows the active sprite, while 102 keeps the
    // scene's. With two passed, 101 and 102 show the passed sprite, 103 is next, and 120 is still
    // out of reach.
    const Case cases[] = {{0, 101, on.Get()},     {0, 102, scene.Get()},  {2, 101, passed.Get()},
                          {2, 102, passed.Get()}, {2, 103, on.Get()},     {2, 120, scene.Get()}};
    for (const Case& c : cases)
    {
        SetProgress(20, c.extraPassed);
        Ref<GameObject> object = GameObject::New(String::New("Xmas" + std::to_string(c.level)));
        Ref<DivivUvozev::SpriteRenderer> renderer = object->AddComponent<DivivUvozev::SpriteRenderer>();
        renderer->set_sprite(scene);
        Ref<BrenvikRuvov::Map::MapLevelButtonView> old =
            GameObject::New(String::New("old"))->AddComponent<BrenvikRuvov::Map::MapLevelButtonView>();
        old->levelNumber = c.level;
        old->activeSprite = on;
        old->noneActiveSprite = passed;
        // The old view is switched off and serves as the source of the level number and the two
        // sprites; the passed look comes from its noneActiveSprite.
        old->set_enabled(false);
        object->AddComponent<XmasButtonView>()->oldView = old;
        StepFrames(1);
        EXPECT_EQ(renderer->sprite().Get(), c.shown) << c.level << " after " << c.extraPassed;
    }
}

TEST_F(SeasonalMapTest, TheFirstVisitOfARunPlacesThePinWithoutWalking)
{
    struct Case { int32_t extraPassed; int32_t spots; int32_t spot; };
    for (const Case c : {Case{0, 6, 0}, Case{3, 6, 3}, Case{20, 6, 5}})
    {
        // Makes each case a first visit again. Without it the second case would count as a later
        // one and walk from spot 0 to spot 3 instead of being placed there. In the last case 20
        // passed levels are held to spot 5, the last of six.
        PinMovementHandler::ResetStatics();
        SetProgress(20, c.extraPassed);
        Ref<PinMovementHandler> pin = Visit(c.spots);
        StepFrames(1);
        EXPECT_EQ(PinMovementHandler::pinPosition, c.spot) << c.extraPassed;
        EXPECT_FLOAT_EQ(PinY(pin), kSpotGap * float(c.spot)) << c.extraPassed;
        EXPECT_EQ(pin->movementCounter, 0);
        // Sixty frames last longer than one step of 0.8 s, so a walk that had started by mistake
        // would show in the pin's height.
        StepFrames(60);
        EXPECT_FLOAT_EQ(PinY(pin), kSpotGap * float(c.spot)) << "no walk on a first visit";
    }
    EXPECT_EQ(Count("Finished LastLevel!!!"), 0) << "a first visit never shows the win popup";
}

TEST_F(SeasonalMapTest, CompletingTwoLevelsBetweenVisitsWalksThePinTwoSpotsIn1point6Seconds)
{
    SetProgress(20, 0);
    Visit(21);
    StepFrames(2);
    SetProgress(20, 2);  // 101 and 102 played meanwhile
    Ref<PinMovementHandler> pin = Visit(21);
    StepFrames(1);
    // The clock is read after the new pin's first frame, so the times below count from the
    // beginning of the walk.
    const float start = DivivUvozev::Time::time();
    EXPECT_NEAR(PinY(pin), 0, 0.2f) << "the walk starts on the spot the pin last showed";
    std::vector<std::pair<float, float>> seen;  // (seconds since start, y)
    // 120 frames are about 2 s. The walk should end near frame 96, which leaves some frames to
    // show that the pin does not move on.
    for (int i = 0; i < 120; ++i)
    {
        StepFrames(1);
        seen.emplace_back(DivivUvozev::Time::time() - start, PinY(pin));
    }
    // Takes the first moment the pin is on spot 2. If it never gets there, the value stays -1 and
    // the check below fails.
    float arrived = -1;
    for (const auto& [t, y] : seen)
        if (arrived < 0 && std::abs(y - 2 * kSpotGap) < 1e-4f)
            arrived = t;
    EXPECT_NEAR(arrived, 1.6f, 2.0f / 60) << "two steps of 0.8 s";
    for (const auto& [t, y] : seen)
    {
        // Half a frame to either side picks the sample nearest to 0.8 s, about frame 48, when the
        // first of the two steps ends.
        if (std::abs(t - 0.8f) < 0.5f / 60)
        {
            EXPECT_NEAR(y, kSpotGap, 0.1f) << "on spot 1 after the first step";
        }
    }
    EXPECT_EQ(PinMovementHandler::pinPosition, 2);
    EXPECT_FLOAT_EQ(seen.back().second, 2 * kSpotGap) << "and it stays there";
    EXPECT_EQ(Count("Finished LastLevel!!!"), 0);
}

TEST_F(SeasonalMapTest, OnlyAWalkThatReachesTheLastSpotsLevelShowsTheWinPopup)
{
    SetProgress(20, 4);
    Visit(6);  // spots 0..5, the last for level 105
    StepFrames(1);
    SetProgress(20, 5);
    Ref<PinMovementHandler> pin = Visit(6);
    StepFrames(1);
    // The message is expected after a single frame, long before the 0.8 s step ends: the popup
    // depends on where the walk leads, not on the pin's arrival.
    EXPECT_EQ(Count("Finished LastLevel!!!"), 1);
    StepFrames(60);
    EXPECT_FLOAT_EQ(PinY(pin), 5 * kSpotGap);

    // Visiting again without new progress walks nothing and shows nothing.
    ClearLog();
    Visit(6);
    StepFrames(60);
    EXPECT_EQ(Count("Finished LastLevel!!!"), 0);
}

TEST_F(SeasonalMapTest, ProgressBeyondTheTrackKeepsThePinOnTheLastSpot)
{
    SetProgress(20, 1);
    Visit(3);
    StepFrames(1);
    // Six passed levels would mean spot 6, but the track ends at spot 2. The target must be held
    // to the last index, or the pin would read past the end of its three locations.
    SetProgress(20, 6);
    Ref<PinMovementHandler> pin = Visit(3);
    StepFrames(200);
    EXPECT_EQ(PinMovementHandler::pinPosition, 2);
    EXPECT_FLOAT_EQ(PinY(pin), 2 * kSpotGap);
}

TEST_F(SeasonalMapTest, APinWithoutSpotsLogsAndStaysWhereTheSceneHasIt)
{
    SetProgress(20, 2);
    Ref<PinMovementHandler> pin = Visit(0);
    StepFrames(2);
    // One message over two frames: the empty track is reported once, not on each frame.
    EXPECT_EQ(Count("Please assign levels to the PinMovmentHandler"), 1);
    EXPECT_FLOAT_EQ(PinY(pin), 9);
}

TEST_F(SeasonalMapTest, TheWinPopupShowsThePrizeAndSavesItWithoutWrapping)
{
    struct Case { int32_t coins; int32_t after; };
    // 40 + 3000 gives 3040. INT_MAX - 1000 has room for only 1000 more, so the sum must stop at
    // INT_MAX instead of overflowing to a negative balance.
    for (const Case c : {Case{40, 3040}, Case{INT_MAX - 1000, INT_MAX}})
    {
        pm->User->set_Coins(c.coins);
        // The file is removed after the coins are set and before the popup opens, so finding it
        // later proves that the popup's run wrote it.
        std::filesystem::remove(KitText::Of(PersistenceManager::UserFilePath()));
        Ref<GameObject> popup = GameObject::New(String::New("XmasWonPopup"));
        // Kept inactive until winText is assigned, since the popup writes the prize into it once
        // it is shown.
        popup->SetActive(false);
        Ref<XmasWonPopup> won = popup->AddComponent<XmasWonPopup>();
        won->winText = GameObject::New(String::New("WinText"))->AddComponent<DivivUvozev::UI::Text>();
        popup->SetActive(true);
        StepFrames(1);
        EXPECT_EQ(won->winText->text()->ToUTF8(), "+3000");
        EXPECT_EQ(pm->User->Coins(), c.after);
        EXPECT_TRUE(std::filesystem::exists(KitText::Of(PersistenceManager::UserFilePath()))) << "saved";
    }
}
} // namespace
