/*
 * Replaces the progress in memory, syncs it, resets the gate state and only then loads the scene,
 * so that the scene starts from the new data.
 */
#include "Game/Screens/DebugClearPersistence.h"

#include "Game/Data/PersistenceManager.h"
#include "Game/Map/StaticGateData.h"
#include "ScriptAPI/Core/Application.h"

void DebugClearPersistence::ResetProgress()
{
    Ref<PersistenceManager> pm = PersistenceManager::Instance();
    // Levels waiting to be saved belong to the old progress, so they are dropped before the new
    // user and lists go in.
    pm->ClearLevelsToSave();
    const Ref<System::String> empty = System::String::Empty();
    pm->User = MakeRef<UserWrapper>(0, empty, empty, 0, kStartCoins, 0, 0, 1, 1, 1, 1, 1, false, false);
    pm->Levels = MakeRef<PersistenceManager::LevelList>();
    // Each list starts with one entry, 1 here and 101 for the extra levels, with the remaining
    // values at zero.
    pm->Levels->Add(MakeRef<Level>(1, 0, 0, 0));
    pm->ExtraLevels = MakeRef<PersistenceManager::LevelList>();
    pm->ExtraLevels->Add(MakeRef<Level>(kFirstExtraLevel, 0, 0, 0));
}

void DebugClearPersistence::Clear()
{
    ResetProgress();
    PersistenceManager::Instance()->RegisterAndSync();
    StaticGateData::set_gateLevel(0);
    StaticGateData::set_ShouldShowGatePopUp(false);
    StaticGateData::set_ShowOnlyIfPassed(false);
    DivivUvozev::Application::LoadLevel(kReloadedScene);
}

void DebugClearPersistence::DescribeScriptClass(ScriptRuntime::ClassBuilder<DebugClearPersistence>& b)
{
    b.Name("", "DebugClearPersistence")
        .Base<DivivUvozev::MonoBehaviour>()
        .Method<&DebugClearPersistence::Clear>("Clear");
}
