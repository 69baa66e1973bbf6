/*
 * Translates achievement names and levels into the identifiers of the game service. A name indexes
 * its table directly, while a level goes through a map that is filled on the first lookup and
 * again on the first one after ResetStatics.
 */
#include "Game/Screens/AchievementsManager.h"

#include "Platform/ScriptRuntime/Array.h"

// Entry i belongs to _achievementLevels[i], so both arrays must keep the same order: index 3 pairs
// level 20 with level_achieve_0020.
const char* const AchievementsManager::_achievementIds[kLevelAchievementCount] = {
    "level_achieve_0001", "level_achieve_0005", "level_achieve_0010", "level_achieve_0020",
    "level_achieve_0030", "level_achieve_0040", "level_achieve_0050", "level_achieve_0060",
    "level_achieve_0070", "level_achieve_0080", "level_achieve_0090", "level_achieve_0100"};

// Indexed by the numeric value of AchievementNames, so moving an entry gives a name another
// identifier.
const char* const AchievementsManager::AchievementIds[kNamedAchievementCount] = {
    "named_achieve_0000", "named_achieve_0001", "named_achieve_0002", "named_achieve_0003", "named_achieve_0004",
    "named_achieve_0005", "named_achieve_0006", "named_achieve_0007", "named_achieve_0008", "named_achieve_0009",
    "named_achieve_0010", "named_achieve_0011", "named_achieve_0012", "named_achieve_0013", "named_achieve_0014",
    "named_achieve_0015", "named_achieve_0016", "named_achieve_0017", "named_achieve_0018", "named_achieve_0019",
    "named_achieve_0020", "named_achieve_0021"};

Ref<System::String> AchievementsManager::GetAchievement(AchievementNames name)
{
    const int32_t index = static_cast<int32_t>(name);
    // An enum of this type can hold any 32-bit value, so a cast number may miss the table: 21 is
    // the last accepted, while -1 and 22 raise.
    if (index < 0 || index >= kNamedAchievementCount)
        ScriptRuntime::ThrowIndexOutOfRange();
    return System::String::New(AchievementIds[index]);
}

std::map<int32_t, const char*>& AchievementsManager::AchievementIdByLevel()
{
    static std::map<int32_t, const char*>& byLevel = *new std::map<int32_t, const char*>;  // never destroyed
    return byLevel;
}

Ref<System::String> AchievementsManager::GetAchievementByLevel(int32_t level)
{
    std::map<int32_t, const char*>& byLevel = AchievementIdByLevel();
    // Emptiness is the sign that the map still has to be filled.
    if (byLevel.empty())
        for (int32_t i = 0; i < kLevelAchievementCount; ++i)
            byLevel[_achievementLevels[i]] = _achievementIds[i];
    const auto found = byLevel.find(level);
    // Only exact levels match: 20 has an identifier, 25 gives null.
    return found == byLevel.end() ? nullptr : System::String::New(found->second);
}

void AchievementsManager::ResetStatics() { AchievementIdByLevel().clear(); }

void AchievementsManager::DescribeScriptClass(ScriptRuntime::ClassBuilder<AchievementsManager>& b)
{
    b.Name("", "AchievementsManager")
        .Base<DivivUvozev::MonoBehaviour>()
        .Method<&AchievementsManager::GetAchievementByLevel>("GetAchievementByLevel")
        .Method<&AchievementsManager::GetAchievement>("GetAchievement");
}
