#pragma once
// AchievementsManager: the game service's achievement catalogue. Here only
// the level achievements: levels 1, 5, 10, 20, ..., 100 (counted from 1)
// each earn one; the identifiers are settings of the game's service account.
// The level map is filled once, on the first lookup.
#include <map>
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/String.h"

class AchievementsManager final : public System::Object
{
public:
    static constexpr int32_t kLevelAchievementCount = 12;
    static constexpr int32_t _achievementLevels[kLevelAchievementCount] = {1, 5, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
    static const char* const _achievementIds[kLevelAchievementCount];

    // Null for a level that earns none.
    static Ref<System::String> GetAchievementByLevel(int32_t level);

    static void ResetStatics();
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<AchievementsManager>& b);

private:
    static std::map<int32_t, const char*>& AchievementIdByLevel();
};
