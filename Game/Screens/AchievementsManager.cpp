#include "Game/Screens/AchievementsManager.h"

const char* const AchievementsManager::_achievementIds[kLevelAchievementCount] = {
    "level_achieve_0001", "level_achieve_0005", "level_achieve_0010", "level_achieve_0020",
    "level_achieve_0030", "level_achieve_0040", "level_achieve_0050", "level_achieve_0060",
    "level_achieve_0070", "level_achieve_0080", "level_achieve_0090", "level_achieve_0100"};

std::map<int32_t, const char*>& AchievementsManager::AchievementIdByLevel()
{
    static std::map<int32_t, const char*>& byLevel = *new std::map<int32_t, const char*>;  // never destroyed
    return byLevel;
}

Ref<System::String> AchievementsManager::GetAchievementByLevel(int32_t level)
{
    std::map<int32_t, const char*>& byLevel = AchievementIdByLevel();
    if (byLevel.empty())
        for (int32_t i = 0; i < kLevelAchievementCount; ++i)
            byLevel[_achievementLevels[i]] = _achievementIds[i];
    const auto found = byLevel.find(level);
    return found == byLevel.end() ? nullptr : System::String::New(found->second);
}

void AchievementsManager::ResetStatics() { AchievementIdByLevel().clear(); }

void AchievementsManager::DescribeScriptClass(ScriptRuntime::ClassBuilder<AchievementsManager>& b)
{
    b.Name("", "AchievementsManager");
}
