// The persistence manager as the world map's level service: level copies,
// creation within the playable range, results, and the repair of the
// regular list.
#include <algorithm>
#include "Game/Data/PersistenceManager.h"
#include "Game/Map/Map.h"
#include "Game/Screens/DebugModeButton.h"
#include "Game/Screens/InternetVerifier.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptAPI/Core/Debug.h"

namespace
{
void LevelServiceLog(const std::string& text) { DivivUvozev::Debug::Log(System::String::New(text)); }

Ref<LevelWrapper> CopyOfLevel(const Ref<Level>& level) { return MakeRef<LevelWrapper>(level); }
} // namespace

Ref<System::Collections::Generic::SortedDictionary<int32_t, Ref<LevelWrapper>>> PersistenceManager::LevelsMap() const
{
    auto map = MakeRef<System::Collections::Generic::SortedDictionary<int32_t, Ref<LevelWrapper>>>();
    for (const Ref<Level>& level : *Levels)
        map->Add(level->Index(), CopyOfLevel(level));
    return map;
}

// Levels are found by position, not by searching for their index, so both lists must run without
// gaps: 7 is read from Levels[6], 105 from ExtraLevels[4]. A level its list does not hold yet
// gives null.
Ref<LevelWrapper> PersistenceManager::GetLevel(int32_t levelNum) const
{
    if (levelNum < 101)
        return levelNum >= 1 && levelNum <= Levels->Count() ? CopyOfLevel((*Levels)[levelNum - 1]) : nullptr;
    return levelNum - 100 <= ExtraLevels->Count() ? CopyOfLevel((*ExtraLevels)[levelNum - 101]) : nullptr;
}

// A level whose position is already filled is returned as it is, so a repeated call adds nothing.
// A new record stays in memory: no file is written here and nothing is marked for the server.
Ref<LevelWrapper> PersistenceManager::CreateLevel(int32_t levelNum)
{
    if (levelNum >= 101)
    {
        if (levelNum - 100 <= ExtraLevels->Count())
            return CopyOfLevel((*ExtraLevels)[levelNum - 101]);
        ExtraLevels->Add(MakeRef<Level>(levelNum, 0, 0, 0));
        return CopyOfLevel((*ExtraLevels)[ExtraLevels->Count() - 1]);
    }
    if (levelNum >= 1 && Levels->Count() >= levelNum)
        return CopyOfLevel((*Levels)[levelNum - 1]);
    const int32_t maxOpen = MaxOpenNoneFinishedLevel();
    // One level past the highest open one is still accepted: with 10 open, 11 passes and 12
    // raises.
    if (maxOpen + 1 < levelNum)
        ScriptRuntime::Raise<System::ArgumentOutOfRangeException>("Cant create level " + std::to_string(levelNum) +
                                                                  " when max open level is only " +
                                                                  std::to_string(maxOpen));
    // A closed gate is a normal state, not an error, hence null instead of an exception; callers
    // must check for it.
    if (IsLevelBlockedByGate(levelNum))
        return nullptr;
    Levels->Add(MakeRef<Level>(levelNum, 0, 0, 0));
    User->set_MaxLevel(Levels->Count());
    return CopyOfLevel((*Levels)[Levels->Count() - 1]);
}

// An unfinished level has its score zeroed in the caller's own object. Grade 0 then still counts
// as a try, while the maximum taken in SaveLevelScore leaves an earlier highscore alone.
void PersistenceManager::UpdateLevel(BrenvikRuvov::Map::IMapLevel* levelParams, bool saveRemotely)
{
    if (!levelParams)
        ScriptRuntime::ThrowNullReference();
    if (!levelParams->IsFinished())
        levelParams->set_Score(0);
    SaveLevelScore(levelParams->Level(), levelParams->Score(), saveRemotely);
}

// The number is checked before the first change, so a rejected level leaves the lists and files as
// they were.
void PersistenceManager::SaveLevelScore(int32_t levelNumber, int32_t grade, bool saveRemotely)
{
    const bool regular = levelNumber <= 100;
    if (regular && MaxOpenNoneFinishedLevel() < levelNumber)
        ScriptRuntime::Raise<System::IO::InvalidDataException>("Tried to create level " + std::to_string(levelNumber) +
                                                               " when max reached level is " +
                                                               std::to_string(Levels->Count()));
    const Ref<LevelList>& list = regular ? Levels : ExtraLevels;
    // Levels 1 and 101 both map to position 0 of their list, while level 0 gives -1 and is refused
    // below.
    const int32_t position = levelNumber - (regular ? 1 : 101);
    if (position < 0)
        ScriptRuntime::Raise<System::ArgumentOutOfRangeException>("Level " + std::to_string(levelNumber) +
                                                                  " does not exist");
    if (list->Count() <= position)
    {
        // Just the next free position may be filled, which keeps position and index in step: with
        // five extra levels, 106 is appended and 107 raises.
        if (list->Count() < position)
            ScriptRuntime::Raise<System::ArgumentOutOfRangeException>(
                "Level " + std::to_string(levelNumber) + " is more than one past the last level");
        list->Add(MakeRef<Level>(levelNumber, 1, grade, 0));
    }
    else
    {
        Level& level = *(*list)[position];
        level.set_Tries(level.Tries() + 1);
        level.set_Highscore(std::max(level.Highscore(), grade));
    }
    Mark(regular ? LevelsToSave : ExtraLevelsToSave, (*list)[position]);
    // Runs before the files are written so that a repaired list is what gets stored. Its script
    // errors are logged there and do not stop the saving.
    ValidateData();
    SaveLocally(ExtraLevels.Get(), ExtraLevelsFilePath());
    SaveLocally(Levels.Get(), LevelsFilePath());
    SaveLocally(User.Get(), UserFilePath());
    // The files are already written, so the result survives being offline, and the level keeps its
    // mark for a later synchronisation.
    if (InternetVerifier::HasInternetConnection() && saveRemotely)
        SyncData();
    LogData("Saved the following data: ", Levels, User);
}

// Changes no state: which levels are open is worked out from the regular list by
// MaxOpenNoneFinishedLevel.
void PersistenceManager::MarkLevelAsOpen(int32_t level) { LevelServiceLog("Mark as open " + std::to_string(level)); }

// Derived from the last record: level 20 unfinished gives 20, finished gives 21, and a closed gate
// at 21 brings it back to 20. An empty or unloaded list gives 1, and a finished level 100 stays at
// 100.
int32_t PersistenceManager::MaxOpenNoneFinishedLevel() const
{
    if (!Levels.Get() || Levels->Count() == 0)
        return 1;
    const Level& last = *(*Levels)[Levels->Count() - 1];
    int32_t n = last.Index() + (last.Highscore() != 0 ? 1 : 0);
    if (IsLevelBlockedByGate(n))  // last: the gates' code may release this manager
        --n;
    return std::min(n, 100);
}

// Counts the finished extra levels instead of looking for the highest one: three finished give 103
// wherever they stand, none gives 100, and the result stops at 120.
int32_t PersistenceManager::LastCompletedExtraLevel() const
{
    int32_t finished = 0;
    for (const Ref<Level>& level : *ExtraLevels)
        finished += level->Highscore() > 0 ? 1 : 0;
    return std::clamp(100 + finished, 100, 120);
}

// A missing gate service, or a level without a gate, counts as not blocked.
bool PersistenceManager::IsLevelBlockedByGate(int32_t lvlNumber)
{
    BrenvikRuvov::Map::IGateService* gates = BrenvikRuvov::Map::Map::Instance()->GateService();
    BrenvikRuvov::Map::IMapGate* gate = gates ? gates->GateForLevel(lvlNumber) : nullptr;
    return gate && !gate->IsOpen();
}

void PersistenceManager::ValidateData()
{
    try
    {
        if (Levels->Count() == 0)
            return;
        const int32_t maxIndex = (*Levels)[Levels->Count() - 1]->Index();
        const int32_t lastHighscore = (*Levels)[Levels->Count() - 1]->Highscore();
        // 64 bits keep the sum and the product below from overflowing when the list holds huge
        // indexes.
        int64_t sum = 0;
        for (const Ref<Level>& level : *Levels)
            sum += level->Index();
        // The indexes 1 to n add up to n(n+1)/2. Indexes 1, 2, 4 give 7 where 10 is expected, so
        // the list is rebuilt with level 3 filled in.
        if (sum != int64_t(maxIndex) * (int64_t(maxIndex) + 1) / 2)
        {
            // This index decides how many records are created. The raise ends in the outer catch,
            // which logs it and leaves Levels as it was.
            if (maxIndex < 1 || maxIndex > 100)
                ScriptRuntime::Raise<System::ArgumentOutOfRangeException>("The last level's index " +
                                                                          std::to_string(maxIndex) +
                                                                          " is outside the regular levels");
            auto rebuilt = MakeRef<LevelList>();
            // Placeholders for levels without a surviving record; the next loop overwrites the
            // others with their own highscore and tries.
            for (int32_t i = 1; i <= maxIndex; ++i)
                rebuilt->Add(MakeRef<Level>(i, 1, 4, 0));
            for (const Ref<Level>& level : *Levels)
            {
                try
                {
                    Level& target = *(*rebuilt)[level->Index() - 1];
                    target.set_Highscore(level->Highscore());
                    target.set_Tries(level->Tries());
                }
                catch (const ScriptRuntime::ScriptException& e)
                {
                    LevelServiceLog("Exception while fixing broken levels. " +
                                    ScriptRuntime::ToUTF8(e.GetException()->Message().Get()));
                }
            }
            (*rebuilt)[maxIndex - 1]->set_Highscore(lastHighscore);
            Levels = rebuilt;
            // The rebuilt records are new objects and marks go by identity, so each one has to be
            // marked.
            for (const Ref<Level>& level : *Levels)
                Mark(LevelsToSave, level);
        }
        // Levels before the last one count as finished, so a highscore of 0 becomes 1 there. The
        // last record is left out because it may still be unplayed: with a last index of 4 the
        // loop covers positions 0 to 2.
        for (int32_t i = 0; i <= maxIndex - 2; ++i)
        {
            Level& level = *(*Levels)[i];
            if (level.Highscore() == 0)
            {
                Mark(LevelsToSave, (*Levels)[i]);
                level.set_Highscore(1);
            }
        }
    }
    catch (const ScriptRuntime::ScriptException& e)
    {
        DivivUvozev::Debug::LogError(System::String::New("PersistenceManager: Exception While Validating Data: "));
        DivivUvozev::Debug::LogException(e.GetException());
    }
}

// Searches backwards, so unfinished levels at the end are skipped; 0 remains when no regular level
// is finished.
void PersistenceManager::FindLastVanquishedLevel()
{
    lastVanquishedLevel = 0;
    for (int32_t i = Levels->Count() - 1; i >= 0; --i)
        if ((*Levels)[i]->Highscore() > 0)
        {
            lastVanquishedLevel = (*Levels)[i]->Index();
            return;
        }
}

// Replaces the regular list in memory and sends it. maxLevel must be at least 1, because
// SaveRemoteLevels reads the first level.
void PersistenceManager::DebugSaveLevels(int32_t levelGrade, int32_t maxLevel)
{
    if (!DebugModeButton::IsDebugMode())
        return;
    auto levels = MakeRef<LevelList>();
    for (int32_t i = 1; i <= maxLevel; ++i)
        levels->Add(MakeRef<Level>(i, 1, levelGrade, 0));
    Levels = levels;
    LevelServiceLog(User->ToString()->ToUTF8());
    if (!LevelsToSave)
        LevelsToSave.emplace();
    if (!ExtraLevelsToSave)
        ExtraLevelsToSave.emplace();
    SaveRemoteLevels();
}
