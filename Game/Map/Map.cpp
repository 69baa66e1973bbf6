/*
 * Turns a tap on a level button into a load, a gate popup or a refusal, using the registered
 * level, player and gate services. LevelButtonPressed is the entry: it checks the services and the
 * load event, then hands extra and regular levels to separate private helpers, which rely on those
 * checks. The helpers write the session and StaticGateData values that the map controller reads
 * when the map scene starts again. Loading itself is left to the subscribers of _loadLevelEvent.
 */
#include "Game/Map/Map.h"

#include "Game/Data/PersistenceManager.h"
#include "Game/Kit/ZQUSessionMng.h"
#include "Game/Map/StaticGateData.h"
#include "Game/Map/YearBookController.h"
#include "Game/Screens/DebugModeButton.h"
#include "Game/Services/FlurryWrapper.h"
#include "Runtime/Base/DecimalText.h"
#include "ScriptAPI/Core/Debug.h"

#include <algorithm>
#include <string_view>

namespace BrenvikRuvov::Map
{
namespace
{
void MapLog(std::string_view text) { DivivUvozev::Debug::LogUTF8(text); }

// Logs the text followed by "number/of", built on the stack: room for the
// text, two 32-bit numbers of up to 11 characters each and the NUL. The
// text is one of this file's ASCII literals, and numbers print as ASCII, so
// the line goes to the log in place.
template <size_t N>
void MapLogPair(const char (&text)[N], int32_t number, int32_t of)
{
    // N counts the literal's NUL, so the longest line takes N - 1 + 11 + 1 + 11 + 1 = N + 23
    // characters and fits with one to spare.
    char line[N + 24];
    char* end = std::copy(text, text + N - 1, line);
    end = DecimalText::Write(end, number, DecimalText::Length(number));
    *end++ = '/';
    end = DecimalText::Write(end, of, DecimalText::Length(of));
    *end = '\0';
    DivivUvozev::Debug::LogBuiltASCII(std::string_view(line, size_t(end - line)));
}
} // namespace

// After ResetStatics the next call makes a new registry whose service pointers are null, so the
// services have to be registered again.
const Ref<Map>& Map::Instance()
{
    if (!s_Instance.Get())
        s_Instance = MakeRef<Map>();
    return s_Instance;
}

bool Map::Initialized()
{
    // The decoration service is not part of this test, so the map accepts taps without it.
    if (_levelService && _playerService && _gateService) [[likely]]
        return true;
    const char* const missing[] = {!_levelService ? "Please register Level Service !!!" : nullptr,
                                   !_playerService ? "Please register Player Service !!!" : nullptr,
                                   !_gateService ? "Please register Gate Service !!!" : nullptr};
    bool initialized = true;
    for (const char* warning : missing)
        if (warning)
        {
            DivivUvozev::Debug::LogWarning(System::String::New(warning));
            initialized = false;
        }
    return initialized;
}

void Map::GatePopUp(int32_t levelNum)
{
    // Starts as null because the service hands the gate back through this reference; a yes without
    // a gate then opens nothing.
    IMapGate* gate = nullptr;
    if (_gateService && _gateService->ShouldOpenGatePopUpForLevel(levelNum, gate) && gate)
        gate->OpenPopUp();
}

void Map::LevelButtonPressed(int32_t levelNum)
{
    if (!Initialized())
        return;
    // The reference stays in scope to the end of the method, since the helpers receive just the
    // bare pointer taken from it.
    ILevelService::LevelRef data = _levelService->GetLevel(levelNum);
    MapLogPair("Level button pressed ", levelNum, _playerService->MaxOpenNoneFinishedLevel());
    // Without a subscriber no level could load, so the method stops before a helper creates or
    // opens a level or changes the session.
    if (!_loadLevelEvent.Delegate().Get())
        return;
    MapLogPair("ExtraLevel button pressed ", levelNum, PersistenceManager::Instance()->LastCompletedExtraLevel());
    // Numbers from 101 up are extra levels, with their own progress count; 100 is still a regular
    // level.
    if (levelNum >= 101)
        ExtraLevelPressed(levelNum, data.Get());
    else
        RegularLevelPressed(levelNum, data.Get());
}

// With lastExtra 103, a tap on 102 or 103 is a revisit and creates the level just when it has no
// record, 104 is created and loaded as the next one, and 105 is counted as locked and loads in
// debug mode alone.
void Map::ExtraLevelPressed(int32_t levelNum, IMapLevel* data)
{
    const int32_t lastExtra = PersistenceManager::Instance()->LastCompletedExtraLevel();
    if (levelNum <= lastExtra)
    {
        MapLog("ExtraLevel revisit ");
        if (!data)
            _levelService->CreateLevel(levelNum);
        _loadLevelEvent.Invoke(levelNum);
    }
    else if (levelNum == lastExtra + 1)
    {
        MapLog("ExtraLevel next level ");
        _levelService->CreateLevel(levelNum);
        _loadLevelEvent.Invoke(levelNum);
    }
    else
    {
        FlurryWrapper::ClickedOnLockedLevel(levelNum);
        MapLog("ExtraLevel lockedLevel ");
        if (DebugModeButton::IsDebugMode())
            _loadLevelEvent.Invoke(levelNum);
    }
}

void Map::RegularLevelPressed(int32_t levelNum, IMapLevel* data)
{
    // Both read as they are now: nothing below sets either before they are last used.
    const Ref<PersistenceManager>& persistence = PersistenceManager::Instance();
    // The revisit test comes first and wins over the later ones. With 12 stored levels and 13 as
    // the highest open unfinished level, 12 is a revisit, 13 goes to NextLevelPressed, and 14
    // opens the gate popup if a gate blocks it, else it is refused.
    if (levelNum <= persistence->Levels->Count())
    {
        const Ref<ZQUSessionMng>& session = ZQUSessionMng::Instance();
        // The session is written before the load event fires, so a subscriber that changes the
        // scene leaves the right values behind for the next map start.
        session->set_LastVisitedLevel(levelNum);
        session->set_WasLastLevelRevisit(true);
        // Declared outside the block below so that the record it holds outlives the bare pointer's
        // last use.
        ILevelService::LevelRef created;
        if (!data)
        {
            created = _levelService->CreateLevel(levelNum);
            data = created.Get();
        }
        if (data && !data->IsOpen())
            _levelService->MarkLevelAsOpen(levelNum);
        _loadLevelEvent.Invoke(levelNum);
    }
    else if (levelNum == _playerService->MaxOpenNoneFinishedLevel())
        NextLevelPressed(levelNum);
    else if (levelNum == _playerService->MaxOpenNoneFinishedLevel() + 1 && persistence->IsLevelBlockedByGate(levelNum))
        GatePopUp(levelNum);
    else
        LockedLevelPressed(levelNum);
}

// The session is marked as no revisit, which lets the map controller move the player's mark on
// return. The previous level must exist and be finished, or the tap is counted as locked. Level 1
// has no predecessor and skips that condition.
void Map::NextLevelPressed(int32_t levelNum)
{
    Ref<ZQUSessionMng> session = ZQUSessionMng::Instance();
    session->set_LastVisitedLevel(levelNum);
    session->set_WasLastLevelRevisit(false);
    MapLog("clicked next level !!!!! ");
    IncrementMaxLevelAndShowMap(false);
    ILevelService::LevelRef prev = _levelService->GetLevel(levelNum - 1);
    if (levelNum != 1 && (!prev || !prev->IsFinished()))
    {
        FlurryWrapper::ClickedOnLockedLevel(levelNum);
        return;
    }
    MapLog("Loading next level !!!!!" + std::to_string(levelNum));
    _levelService->CreateLevel(levelNum);
    _loadLevelEvent.Invoke(levelNum);
    YearBookController::UpdateNewLevel(levelNum);
    // A gate in front of the following level is noted here, so that the next map start knows to
    // offer its popup and for which level.
    if (_gateService->GateForLevel(levelNum + 1))
    {
        StaticGateData::set_ShouldShowGatePopUp(true);
        StaticGateData::set_gateLevel(levelNum + 1);
    }
    const int32_t maxOpen = PersistenceManager::Instance()->MaxOpenNoneFinishedLevel();
    // Ten levels share one gate number: 1 to 10 give 1, 11 gives 2 and 25 gives 3.
    StaticGateData::set_currentGateNumber((maxOpen - 1) / 10 + 1);
}

void Map::LockedLevelPressed(int32_t levelNum)
{
    FlurryWrapper::ClickedOnLockedLevel(levelNum);
    if (DebugModeButton::IsDebugMode())
        _loadLevelEvent.Invoke(levelNum);
}

// Does nothing unless the player's highest open level has a record and is finished. After that the
// show event fires whether or not the gate service lets the player continue; its answer decides
// just the marking. The parameter is unnamed because nothing here depends on it.
void Map::IncrementMaxLevelAndShowMap(bool)
{
    if (!Initialized())
        return;
    ILevelService::LevelRef rec = _levelService->GetLevel(_playerService->MaxOpenNoneFinishedLevel());
    if (!rec || !rec->IsFinished())
        return;
    if (_gateService->CanContinueToLevel(_playerService->MaxOpenNoneFinishedLevel() + 1))
        _levelService->MarkLevelAsOpen(_playerService->MaxOpenNoneFinishedLevel());
    ShowMap();
}

// The events carry the event flag and the services are not registered, so scripts reach the
// services through the IMap interface.
void Map::DescribeScriptClass(ScriptRuntime::ClassBuilder<Map>& b)
{
    b.Name("BrenvikRuvov.Map", "Map")
        .Implements<IMap>()
        .Field("_loadLevelEvent", &Map::_loadLevelEvent, DivivUvozev::kEventField)
        .Field("_showMapEvent", &Map::_showMapEvent, DivivUvozev::kEventField)
        .Method<&Map::LevelButtonPressed>("LevelButtonPressed")
        .Method<&Map::ShowMap>("ShowMap")
        .Method<&Map::IncrementMaxLevelAndShowMap>("IncrementMaxLevelAndShowMap")
        .Method<&Map::GatePopUp>("GatePopUp");
}
} // namespace BrenvikRuvov::Map
