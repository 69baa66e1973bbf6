#pragma once
// AchievementsManager: the game service's achievement catalogue: the level
// achievements (levels 1, 5, 10, 20, ..., 100, counted from 1, each earn
// one) and the 22 named ones. The identifiers are settings of the game's
// service account. The level map is filled once, on the first lookup.
#include <map>
#include "Platform/ScriptRuntime/String.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

// All its members are class-wide; it is a behaviour only by its kind.
class AchievementsManager final : public DivivUvozev::MonoBehaviour
{
public:
    static constexpr int32_t kLevelAchievementCount = 12;
    static constexpr int32_t _achievementLevels[kLevelAchievementCount] = {1, 5, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
    static const char* const _achievementIds[kLevelAchievementCount];

    // The named achievements, in the order of their identifiers.
    enum class AchievementNames : int32_t
    {
        Boogie_Down = 0,
        Gettin_Jiggy = 1,
        YOLOSWAG = 2,
        Prom_King = 3,
        Ancient_Answers = 4,
        Party_Pooper = 5,
        Bright_Future = 6,
        Great_Expectations = 7,
        Life_Hacker = 8,
        Cheating_Genius = 9,
        Freedom_Fighter = 10,
        Raising_Heck = 11,
        Persuasive = 12,
        Mad_Dash = 13,
        Marked_Improvement = 14,
        Specialist = 15,
        Power_Master = 16,
        Burn_Book = 17,
        The_Teachonomicon = 18,
        Bear_Baiting = 19,
        Smooth_Talker = 20,
        You_Shall_Not_Pass = 21,
    };
    static constexpr int32_t kNamedAchievementCount = 22;
    static const char* const AchievementIds[kNamedAchievementCount];

    // The identifier of a named achievement; a value outside the table raises an index error.
    static Ref<System::String> GetAchievement(AchievementNames name);

    // Null for a level that earns none.
    static Ref<System::String> GetAchievementByLevel(int32_t level);

    static void ResetStatics();
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<AchievementsManager>& b);

private:
    static std::map<int32_t, const char*>& AchievementIdByLevel();
};
