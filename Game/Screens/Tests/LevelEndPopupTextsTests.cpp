// What the level's end popups write and pay, case by case: the level
// number of the two completed popups, the grade coins of grades reached for
// the first time, the line of credits left, the lose layouts and the mode
// goals of the failed popup. Coin sums never wrap.
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/Classroom/GameController.h"
#include "Game/Screens/BustedPopUp.h"
#include "Game/Screens/CompletePopUp.h"
#include "Game/Screens/CompletedPopUp.h"

namespace
{
TEST(LevelEndPopupTexts, ExtraLevelsCountAgainFromOneAfterLevel)
{
    const std::pair<int32_t, int32_t> cases[] = {{1, 1}, {100, 100}, {101, 1}, {105, 5}, {120, 20}};
    for (const auto& [level, shown] : cases)
        EXPECT_EQ(CompletedPopUp::ShownLevelNumber(level), shown) << level;
}

TEST(LevelEndPopupTexts, OnlyGradesReachedForTheFirstTimePay)
{
    const std::vector<int32_t> perGrade = {1000, 5, 10, 20, 40};
    const struct
    {
        int32_t previous, now, coins;
    } cases[] = {
        {20, 35, 20 + 40},         // B before, A+ now: A and A+
        {0, 10, 5},                // a first C
        {0, 35, 5 + 10 + 20 + 40}, // everything at once; index 0 never pays
        {35, 35, 0},               // equal
        {30, 20, 0},               // lower
        {15, 30, 5 + 10 + 20},     // an odd previous value counts as no grade
        {10, 25, 0},               // an odd new value too
    };
    for (const auto& c : cases)
        EXPECT_EQ(CompletedPopUp::GradeCoins(perGrade, c.previous, c.now), c.coins) << c.previous << " -> " << c.now;
    EXPECT_EQ(CompletedPopUp::GradeCoins({0, 1}, 0, 35), 1) << "a short table pays what it has";
}

TEST(LevelEndPopupTexts, CoinSumsStopAtTheLargestCountInsteadOfWrapping)
{
    EXPECT_EQ(CompletedPopUp::AddCoins(INT_MAX, 5), INT_MAX);
    EXPECT_EQ(CompletedPopUp::AddCoins(int64_t(INT_MAX) * 3, 0), INT_MAX);
    EXPECT_EQ(CompletedPopUp::AddCoins(40, 2), 42);
    EXPECT_EQ(CompletedPopUp::GradeCoins({0, INT_MAX, INT_MAX, INT_MAX, INT_MAX}, 0, 35), INT_MAX);
}

TEST(LevelEndPopupTexts, TheLineOfCreditsLeftAndTheGatePassOverIt)
{
    const struct
    {
        int32_t left;
        bool gatePass;
        const char* text;
    } cases[] = {
        {0, false, "Student of the month!"},
        {-12, false, "Student of the month!"},
        {1, false, "(1 left to beat Ruz!)"},
        {265, false, "(265 left to beat Ruz!)"},
        {0, true, "All Gates Open!"},
        {80, true, "All Gates Open!"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CompletedPopUp::CreditsLeftText(c.left, c.gatePass), c.text) << c.left << " " << c.gatePass;
    EXPECT_EQ(CompletePopUp::CreditsLeftText(0), "Next year is now open!");
    EXPECT_EQ(CompletePopUp::CreditsLeftText(7), "7 credits left till next year! ");
}

TEST(LevelEndPopupTexts, OnlyLoseTypeTwoHidesTheRetryButton)
{
    for (int32_t type : {-1, 0, 1, 3, 99})
        EXPECT_TRUE(BustedPopUp::ShowsRetry(type)) << type;
    EXPECT_FALSE(BustedPopUp::ShowsRetry(2));
}

TEST(LevelEndPopupTexts, TheModeGoalOfTheFailedPopup)
{
    using Mode = GameController::GameModes;
    const std::pair<Mode, std::string> cases[] = {{Mode::Normal, ""},
                                                  {Mode::Chair, ""},
                                                  {Mode::Anger, "Make all students angry"},
                                                  {Mode::First, "Finish before any student leaves"},
                                                  {Mode::Angel, "Don't anger anyone"}};
    for (const auto& [mode, text] : cases)
        EXPECT_EQ(BustedPopUp::ModeObjectiveText(static_cast<int32_t>(mode)), text) << static_cast<int>(mode);
}
} // namespace
