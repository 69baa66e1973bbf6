// The map scene's plain rules, case by case: badge index and lit stars,
// the new-power-up badge and popup choices, the gate number reported to
// analytics, the flick's inertia, the zoom limits of the three camera
// controls and the push on a dragged body.
#include <cmath>
#include <optional>

#include <gtest/gtest.h>

#include "Game/Map/CameraGestureMovment.h"
#include "Game/Map/CameraPinchZoom.h"
#include "Game/Map/Dragable2D.h"
#include "Game/Map/MapCameraGestureMovment.h"
#include "Game/Map/MapController.h"
#include "Game/Map/MapGateEnrollButton.h"
#include "Game/Map/MapLevelButtonView.h"
#include "Game/Map/MapLevelScoreView.h"
#include "Game/Map/MapLevelStarsView.h"
#include "Game/Map/PinchZoom.h"

namespace
{
using namespace BrenvikRuvov::Map;
using DivivUvozev::Touch;
using DivivUvozev::TouchPhase;
using DivivUvozev::Vector2;

TEST(MapLevelViewRules, NumbersBadgesAndStars)
{
    // The shown number repeats within each hundred: 104 shows 4. The round hundred is the edge
    // case, because a plain remainder would show 0 for level 100, where 100 is expected.
    EXPECT_EQ(MapLevelButtonView::ShownNumber(104), 4);
    EXPECT_EQ(MapLevelButtonView::ShownNumber(100), 100);
    EXPECT_EQ(MapLevelButtonView::ShownNumber(7), 7);

    // A badge exists for scores from 1 up to the number of sprites, at index score - 1, so score 4
    // of 4 gives 3. Everything else gives -1 for no badge, including an empty sprite set.
    struct BadgeCase { int32_t score, sprites, index; } badges[] = {
        {2, 4, 1}, {4, 4, 3}, {5, 4, -1}, {0, 4, -1}, {-1, 4, -1}, {1, 0, -1}};
    for (const BadgeCase& c : badges)
        EXPECT_EQ(MapLevelScoreView::BadgeIndex(c.score, c.sprites), c.index) << c.score << " of " << c.sprites;

    using Lit = std::array<bool, 3>;
    // The row does not fill from the left: one star lights the middle, two light the left and
    // middle. Counts outside 1 to 3 light nothing and are not clamped, so 4 stars must not show as
    // 3.
    struct StarCase { int32_t stars; Lit lit; } stars[] = {
        {1, {false, true, false}}, {2, {true, true, false}}, {3, {true, true, true}},
        {0, {false, false, false}}, {4, {false, false, false}}, {-1, {false, false, false}}};
    for (const StarCase& c : stars)
        EXPECT_EQ(MapLevelStarsView::LitStars(c.stars), c.lit) << c.stars;
}

// Upgrades in the controller's order with the store's default prices and unlock levels.
std::array<MapController::Upgrade, 5> RulesDefaultUpgrades(std::array<int32_t, 5> levels)
{
    // Each entry holds type, current level, price and unlock level. The order counts, because the
    // badge and popup rules both take the first entry that fits, and the levels argument follows
    // the same order.
    return {{{PowerUpType::Abduction, levels[0], 2500, 1},
             {PowerUpType::Candy, levels[1], 2500, 2},
             {PowerUpType::FreezeTime, levels[2], 2500, 1},
             {PowerUpType::Ghost, levels[3], 2000, 1},
             {PowerUpType::Teleport, levels[4], 2500, 5}}};
}

TEST(MapControllerRules, TheBadgeTakesTheFirstAffordableUnlockedUpgradeNotAtItsLastLevel)
{
    struct Case
    {
        const char* what;
        std::array<int32_t, 5> levels;
        int32_t coins, openLevel;
        // Empty when no upgrade may show on the badge.
        std::optional<PowerUpType> badge;
    } cases[] = {
        {"open level 1: every unlock level must lie below it", {1, 1, 1, 1, 1}, 99999, 1, std::nullopt},
        {"abduction first", {1, 1, 1, 1, 1}, 2500, 2, PowerUpType::Abduction},
        {"only the ghost is affordable", {1, 1, 1, 1, 1}, 2000, 2, PowerUpType::Ghost},
        {"a price equal to the coins passes", {5, 5, 5, 1, 5}, 2000, 2, PowerUpType::Ghost},
        {"upgrades at level 5 never show", {5, 5, 5, 5, 1}, 99999, 9, PowerUpType::Teleport},
        {"skates need an open level above 5", {5, 5, 5, 5, 1}, 99999, 5, std::nullopt},
        {"candy waits for level 3", {5, 1, 5, 5, 5}, 99999, 2, std::nullopt},
        {"too few coins", {1, 1, 1, 1, 1}, 1999, 9, std::nullopt},
    };
    // Take 2000 coins at open level 2: abduction costs 2500, candy's unlock level 2 is not below
    // 2, freeze time costs 2500 too, so the ghost at exactly 2000 is the first that passes.
    for (const Case& c : cases)
        EXPECT_EQ(MapController::BadgeUpgrade(RulesDefaultUpgrades(c.levels), c.coins, c.openLevel), c.badge) << c.what;
}

TEST(MapControllerRules, ThePopupNamesThePowerUpThatUnlocksAtTheOpenLevel)
{
    // Unlike the badge, this rule wants the unlock level to equal the open level. Open level 3
    // therefore gives nothing, although four upgrades unlocked earlier.
    const auto upgrades = RulesDefaultUpgrades({1, 1, 1, 1, 1});
    struct Case { int32_t openLevel; std::optional<PowerUpType> unlocked; } cases[] = {
        {1, PowerUpType::Abduction},  // before freeze and ghost, which share level 1
        {2, PowerUpType::Candy},
        {5, PowerUpType::Teleport},
        {3, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MapController::NewlyUnlocked(upgrades, c.openLevel), c.unlocked) << c.openLevel;
}

TEST(MapGateButtonRules, TheGateNumberReportedForTheCurrentLevel)
{
    // The cases agree with (level + 1) / 10 in whole numbers: 19 gives 20 / 10 = 2, 8 gives 9 / 10
    // = 0, and 9 is the first level to report gate 1.
    struct Case { int32_t level, gate; } cases[] = {{19, 2}, {8, 0}, {9, 1}, {0, 0}, {99, 10}};
    for (const Case& c : cases)
        EXPECT_EQ(MapGateEnrollButton::GateNumberForLevel(c.level), c.gate) << c.level;
}

TEST(CameraGestureRules, AFlickGivesInertiaThatDecaysUntilHalfAUnitASecond)
{
    // Pressed 3 units above the release point, 0.2 s long.
    float speed = CameraGestureMovment::SwipeSpeed(3.0f, 0.0f, 0.2f);
    // 3 units in 0.2 s is 15 units a second, and the flick's inertia starts at 1.5 times that,
    // 22.5.
    EXPECT_FLOAT_EQ(speed, 22.5f);
    EXPECT_FLOAT_EQ(CameraGestureMovment::SwipeSpeed(0.0f, 3.0f, 0.2f), -22.5f) << "downward flick";
    // The duration is a divisor, so zero must give no speed instead of an infinite one.
    EXPECT_EQ(CameraGestureMovment::SwipeSpeed(3.0f, 0.0f, 0.0f), 0.0f) << "a gesture of no duration";

    const float frame = 1.0f / 30;
    float moved = 0, expected = 22.5f;
    int frames = 0;
    while (speed != 0)
    {
        // InertiaStep changes the speed it is given, so the value from before the call is kept to
        // check the decay.
        const float before = speed;
        moved += CameraGestureMovment::InertiaStep(speed, frame);
        // Bounds the loop: a speed that never reached zero would otherwise hang the test.
        ASSERT_LT(++frames, 100);
        // The stopping step sets the speed straight to 0, so the 0.85 factor holds just for the
        // frames that move.
        if (speed != 0)
        {
            EXPECT_FLOAT_EQ(speed, before * 0.85f);
        }
        // After the loop this holds the speed that the stopping frame began with, about 0.455.
        expected = before;
    }
    // 22.5 x 0.85^n first at or below 0.5 at n = 24: 24 frames move, the 25th stops.
    EXPECT_EQ(frames, 25);
    EXPECT_LE(expected, 0.5f);
    // Each frame moves by the speed it began with, so the path is a geometric sum of 24 terms: the
    // first is 22.5 / 30 = 0.75, and the total comes to about 4.9 units.
    EXPECT_NEAR(moved, 22.5f * frame * (1 - std::pow(0.85f, 24)) / 0.15f, 1e-3);

    // Far above the stopping speed, so nothing but the zero frame time can end the inertia here.
    speed = 10;
    EXPECT_EQ(CameraGestureMovment::InertiaStep(speed, 0), 0.0f);
    EXPECT_EQ(speed, 0.0f) << "a frame of no time stops the inertia";
    // The limit applies to the size of the speed and includes 0.5 itself, so a downward movement
    // stops just like an upward one.
    speed = -0.5f;
    EXPECT_EQ(CameraGestureMovment::InertiaStep(speed, frame), 0.0f);
    EXPECT_EQ(speed, 0.0f);
}

TEST(CameraGestureRules, APinchKeepsTheSizeBetweenHalfAndFullStartSize)
{
    // A smaller size is a closer view. The change is the loss in finger distance times the factor
    // 3: from size 5, fingers going from 1 to 1.5 apart give 5 - 0.5 x 3 = 3.5. The result is then
    // held between 2.5 and 5.
    const float start = 5;
    struct Case
    {
        const char* what;
        float size;
        Vector2 p0, p1, q0, q1;  // now, a frame ago
        float expected;
    } cases[] = {
        {"apart zooms in", 5, {0, 0}, {0, 1.5f}, {0, 0}, {0, 1}, 3.5f},
        {"together zooms out, up to the start size", 4, {0, 0}, {0, 1}, {0, 0}, {0, 3}, 5},
        {"no closer than half", 3, {0, 0}, {0, 10}, {0, 0}, {0, 1}, 2.5f},
        {"still fingers change nothing", 4, {1, 1}, {2, 2}, {1, 1}, {2, 2}, 4},
    };
    for (const Case& c : cases)
    {
        const float size = PinchZoom::PinchedSize(c.size, start, 3.0f, c.p0, c.p1, c.q0, c.q1);
        EXPECT_FLOAT_EQ(size, c.expected) << c.what;
        // The same limits seen as a zoom factor: start size over current size stays between 1 and
        // 2.
        EXPECT_GE(start / size, 1.0f) << c.what;
        EXPECT_LE(start / size, 2.0f) << c.what;
    }
}

Touch RulesMovingTouch(Vector2 at, Vector2 delta, float seconds)
{
    Touch touch;
    // The position is where the finger is now and the delta is how it got there, so the previous
    // position is the difference. In the "together" case the fingers at 40 and 60 came from 30 and
    // 70.
    touch.m_Position = at;
    touch.m_PositionDelta = delta;
    touch.m_TimeDelta = seconds;
    touch.m_Phase = TouchPhase::Moved;
    return touch;
}

TEST(CameraGestureRules, StepZoomNeedsBothFingersFastAndNeverDividesByNoTime)
{
    struct Case
    {
        const char* what;
        Touch t0, t1;
        // 0 means that no zoom step is taken.
        int32_t direction;  // +1 out, -1 in
    } cases[] = {
        {"apart, fast", RulesMovingTouch({0, 0}, {0, -10}, 0.1f), RulesMovingTouch({0, 100}, {0, 10}, 0.1f), -1},
        {"together, fast", RulesMovingTouch({0, 40}, {0, 10}, 0.1f), RulesMovingTouch({0, 60}, {0, -10}, 0.1f), 1},
        {"one finger slow", RulesMovingTouch({0, 0}, {0, -10}, 0.1f), RulesMovingTouch({0, 100}, {0, 0.4f}, 0.1f), 0},
        {"both at the speed limit", RulesMovingTouch({0, 0}, {0, -0.5f}, 0.1f), RulesMovingTouch({0, 100}, {0, 0.5f}, 0.1f), 0},
        {"no time passed", RulesMovingTouch({0, 0}, {0, -10}, 0), RulesMovingTouch({0, 100}, {0, 10}, 0.1f), 0},
    };
    // A finger's speed is its delta over its time and must exceed the limit of 5: 10 in 0.1 s is
    // 100, 0.4 is just 4, and 0.5 is exactly 5 and does not count. One touch without elapsed time
    // is enough to give 0.
    for (const Case& c : cases)
        EXPECT_EQ(CameraPinchZoom::PinchDirection(c.t0, c.t1, 5.0f, 5.0f), c.direction) << c.what;
}

TEST(CameraGestureRules, ThePerspectivePanGoesAgainstTheFingerWithinItsLimit)
{
    struct Case
    {
        const char* what;
        float y;
        Touch touch;
        float expected;
    } cases[] = {
        {"finger up pans down", 0, RulesMovingTouch({0, 0}, {0, 30}, 0.1f), -20},
        {"finger down pans up", 0, RulesMovingTouch({0, 0}, {0, -30}, 0.1f), 20},
        {"no further than the bottom", -4280, RulesMovingTouch({0, 0}, {0, 300}, 0.1f), -4290},
        {"no further than the top", 4280, RulesMovingTouch({0, 0}, {0, -300}, 0.1f), 4290},
        {"a touch of no duration", 7, RulesMovingTouch({0, 0}, {0, 30}, 0), 7},
    };
    // At 0.1 s the pan is two thirds of the finger's movement, reversed: 30 gives -20. A movement
    // of 300 from -4280 would reach -4480 and is held at -4290. A touch of no duration leaves the
    // height as it was.
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(MapCameraGestureMovment::PannedY(c.y, c.touch), c.expected) << c.what;
}
TEST(CameraGestureRules, ADraggedBodyIsPushedAlongTheFloorWithinItsLimit)
{
    using DivivUvozev::Vector3;
    struct Case
    {
        const char* what;
        Vector3 target, at;
        bool crowded;
        Vector3 push;
    } cases[] = {
        {"a short way: all of it, height dropped", {0.3f, 5, 0}, {0, 0, 0}, false, {0.3f, 0, 0}},
        {"a long way: the limit", {4, 0, 3}, {0, 0, 0}, false, {0.4f, 0, 0.3f}},
        {"crowded: the crowded factor", {4, 0, 3}, {0, 0, 0}, true, {0.008f, 0, 0.006f}},
    };
    for (const Case& c : cases)
    {
        // The last two arguments are the normal and the crowded limit on the push's length. The
        // offset (4, 0, 3) is 5 long, so it shrinks to 0.5 as (0.4, 0, 0.3), or to 0.01 as (0.008,
        // 0, 0.006) when crowded.
        const Vector3 push = Dragable2D::Push(c.target, c.at, c.crowded, 0.5f, 0.01f);
        EXPECT_NEAR(push.x, c.push.x, 1e-5) << c.what;
        // Height has to go before the length is measured: counting the 5 units of height in the
        // first case would make the offset too long and shrink its 0.3 sideways push.
        EXPECT_EQ(push.y, 0) << c.what;
        EXPECT_NEAR(push.z, c.push.z, 1e-5) << c.what;
    }
}
} // namespace
