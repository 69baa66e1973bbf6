#pragma once
// The persistence manager seen as the map's level and player services. It
// holds nothing: every call reads the manager anew.
#include <type_traits>
#include "Game/Data/PersistenceManager.h"
#include "Game/Map/ILevelService.h"
#include "Game/Map/IPlayerService.h"

namespace BrenvikRuvov::Map
{
class PersistenceMapServices : public BrenvikRuvov::Map::ILevelService, public BrenvikRuvov::Map::IPlayerService
{
public:
    DivivUvozev::ScriptEvent<LevelsLoadedHandler>& LevelsLoadedEvent() override { return Pm()->LevelsLoadedEvent; }
    void Init() override { Pm()->Init(); }
    LevelRef GetLevel(int32_t levelNum) override { return LevelRef(Ref<System::Object>(Pm()->GetLevel(levelNum))); }
    LevelRef CreateLevel(int32_t levelNum) override
    {
        return LevelRef(Ref<System::Object>(Pm()->CreateLevel(levelNum)));
    }
    void UpdateLevel(BrenvikRuvov::Map::IMapLevel* levelParams) override { Pm()->UpdateLevel(levelParams); }
    LevelMap Levels() override
    {
        LevelMap levels;
        for (const Ref<Level>& level : *Pm()->Levels)
            levels.emplace(level->Index(), LevelRef(Ref<System::Object>(MakeRef<LevelWrapper>(level))));
        return levels;
    }
    void MarkLevelAsOpen(int32_t level) override { Pm()->MarkLevelAsOpen(level); }
    bool Initialized() const override { return Query()->Initialized(); }
    int32_t MaxOpenNoneFinishedLevel() const override
    {
        // Borrowed: the manager's own fields are read before the gates' code
        // runs, and the gate question touches no manager.
        static_assert(std::is_same_v<decltype(&PersistenceManager::IsLevelBlockedByGate), bool (*)(int32_t)>);
        return Query()->MaxOpenNoneFinishedLevel();
    }
    void set_MaxOpenNoneFinishedLevel(int32_t) override {}
    void Save() override { Pm()->Save(); }

private:
    // A copy, which keeps the manager alive through a call that makes or
    // changes objects.
    static Ref<PersistenceManager> Pm() { return PersistenceManager::Instance(); }
    // The instance read in place, without counting a reference: only for a
    // call that reads the manager's own fields and uses the manager no more
    // once it runs other code, so the manager cannot be released while it is
    // in use.
    static const Ref<PersistenceManager>& Query() { return PersistenceManager::Instance(); }
};
} // namespace BrenvikRuvov::Map
