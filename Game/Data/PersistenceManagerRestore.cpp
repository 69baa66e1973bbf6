// The one-time restore of the older version's progress from its local
// database: the legacy user and its visited levels, combined, merged into
// the current progress without losing any of it.
#include <algorithm>
#include "Game/Data/DatabaseManager.h"
#include "Game/Data/PersistenceManagerDbUser.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/PlayerPrefs.h"

namespace
{
void RestoreLog(const std::string& text) { DivivUvozev::Debug::Log(System::String::New(text)); }

// The presence of this key is what counts; its value is not read here.
constexpr const char* kRestoredKey = "Restored";

// The visited rows first, then the generated ones; per index the lowest
// highscore (the first on ties), sorted by index.
std::vector<Ref<Level>> CombinedLevels(const Ref<PersistenceManager::LevelList>& visited, const std::vector<Ref<Level>>& finished)
{
    std::vector<Ref<Level>> kept;
    // The generated records carry a highscore of 4, so a visited level with 6 gives way to its
    // generated twin, while one with 2 stays. A visited level beyond the generated range keeps its
    // own record.
    auto keep = [&kept](const Ref<Level>& level) {
        auto same = std::find_if(kept.begin(), kept.end(), [&](const Ref<Level>& k) { return k->Index() == level->Index(); });
        if (same == kept.end())
            kept.push_back(level);
        else if (level->Highscore() < (*same)->Highscore())
            *same = level;
    };
    for (const Ref<Level>& level : *visited)
        keep(level);
    for (const Ref<Level>& level : finished)
        keep(level);
    std::stable_sort(kept.begin(), kept.end(), [](const Ref<Level>& a, const Ref<Level>& b) { return a->Index() < b->Index(); });
    return kept;
}
} // namespace

// The column aliases of the user query in RestoreLegacyData are spelled like these properties;
// change the two together.
void PersistenceManager::dbUser::DescribeScriptClass(ScriptRuntime::ClassBuilder<dbUser>& b)
{
    b.Name("", "PersistenceManager/dbUser")
        .Field("m_Username", &dbUser::m_Username, ScriptRuntime::kFieldPrivate)
        .Field("m_FacebookId", &dbUser::m_FacebookId, ScriptRuntime::kFieldPrivate)
        .Field("m_MaxLevel", &dbUser::m_MaxLevel, ScriptRuntime::kFieldPrivate)
        .Method<&dbUser::Username>("get_Username")
        .Method<&dbUser::set_Username>("set_Username")
        .Method<&dbUser::FacebookId>("get_FacebookId")
        .Method<&dbUser::set_FacebookId>("set_FacebookId")
        .Method<&dbUser::MaxLevel>("get_MaxLevel")
        .Method<&dbUser::set_MaxLevel>("set_MaxLevel");
}

// The early returns after the key check leave the key unset, so a failed read or an empty user
// table is tried again on a later call.
bool PersistenceManager::RestoreLegacyData()
{
    RestoreLog("=== Trying to restore legacy data");
    if (DivivUvozev::PlayerPrefs::HasKey(System::String::New(kRestoredKey)))
        return false;
    DatabaseManager::Init();
    // The legacy column holds the open level, so one is subtracted to get the last finished one: 8
    // open means 7 finished.
    auto users = DatabaseManager::ExecuteQuery<dbUser>(System::String::New(
        "SELECT ObjectID AS Username, FacebookID AS FacebookId, MaxOpenNoneFinishedLevel - 1 AS MaxLevel FROM BrenvikUser"));
    // Null means that the query failed, an empty list that it ran and found no user.
    if (!users.Get())
    {
        RestoreLog("=== The legacy database cannot be read, nothing merges.");
        return false;
    }
    if (users->Count() == 0)
    {
        RestoreLog("=== No user found, nothing merges.");
        return false;
    }
    const Ref<dbUser> legacy = (*users)[0];
    // Each level up to the last finished one gets a record, even when the visited table has none
    // for it; a MaxLevel of 0 generates nothing.
    std::vector<Ref<Level>> finished;
    for (int32_t i = 1; i <= legacy->MaxLevel(); ++i)
        finished.push_back(MakeRef<Level>(i, 1, 4, 0));
    auto parameters = SqliteDatabase::Parameters::New(1);
    parameters[0] = legacy->Username().Get() ? legacy->Username() : System::String::Empty();
    // Gives one row per level: the number of visited rows becomes the tries, the best score the
    // highscore. "Index" is quoted because it is an SQL keyword.
    auto visited = DatabaseManager::ExecuteQuery<Level>(
        System::String::New("SELECT Level AS \"Index\", COUNT(*) AS Tries, MAX(Score) AS Highscore, 0 AS Stars "
                            "FROM MapPersistentLevel WHERE Visited = 1 AND MapPlayer = ? GROUP BY Level ORDER BY Level"),
        parameters);
    if (!visited.Get())
    {
        RestoreLog("=== The legacy levels cannot be read, nothing merges.");
        return false;
    }
    const std::vector<Ref<Level>> combined = CombinedLevels(visited, finished);
    auto restoredLevels = LevelArray::New(combined.size());
    for (size_t i = 0; i < combined.size(); ++i)
        restoredLevels[i] = combined[i];
    Ref<::User> restored = ::User::NewPlayer();
    restored->set_FacebookId(legacy->FacebookId());
    // The current extra levels are passed as the other side's too, so the merge sees equal counts
    // and the same records there and keeps them.
    auto extra = LevelArray::New(size_t(ExtraLevels->Count()));
    for (int32_t i = 0; i < ExtraLevels->Count(); ++i)
        extra[size_t(i)] = (*ExtraLevels)[i];
    MergeData(restored, restoredLevels, extra, false, true);
    // Written after the merge has saved its files; an exception from MergeData leaves the key
    // unset, so the restore can run again.
    DivivUvozev::PlayerPrefs::SetString(System::String::New(kRestoredKey), System::String::New("true"));
    return true;
}
