/*
 * Answers questions about levels, gates and the camera through static methods that keep no state:
 * each call fetches Map, PersistenceManager or the main camera again. Camera clamping runs from
 * AdjustCenterToBounds, which looks up the collider and camera, to AdjustCenterToCollider, which
 * applies KeepInsideBounds to each axis. The gate questions build on the level questions, since a
 * gate blocks only behind a finished level. A missing service either throws a null reference or
 * gives null, depending on the method.
 */
#include "Game/Map/MapUtils.h"

#include "Game/Data/PersistenceManager.h"
#include "Game/Map/IGateService.h"
#include "Game/Map/IMapGateKey.h"
#include "Game/Map/Map.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Input/Screen.h"

namespace BrenvikRuvov::Map
{
namespace
{
void LogMapUtils(const std::string& text)
{
    DivivUvozev::Debug::Log(System::String::New(text));
}
} // namespace

Ref<DivivUvozev::Camera> MapUtils::MainCamera()
{
    Ref<DivivUvozev::Camera> camera = DivivUvozev::Camera::main();
    if (!camera.Get())
        ScriptRuntime::ThrowNullReference();
    return camera;
}

Ref<DivivUvozev::Collider> MapUtils::ColliderOf(DivivUvozev::GameObject& go)
{
    Ref<DivivUvozev::Collider> collider = go.GetComponent<DivivUvozev::Collider>();
    if (!collider.Get())
        ScriptRuntime::ThrowNullReference();
    return collider;
}

DivivUvozev::Vector3 MapUtils::GetScreenCenterInWorldPoint()
{
    return ScreenCenterInWorldPoint(*MainCamera());
}

// Subtracting the two world points cancels the camera's own position, so the result is a half
// extent and not a place: corners at (18, 15) and (2, 5) give (8, 5).
DivivUvozev::Vector3 MapUtils::ScreenCenterInWorldPoint(DivivUvozev::Camera& camera)
{
    // The screen's far corner and origin, each turned in place into its world point.
    DivivUvozev::Vector3 worldCorner(float(DivivUvozev::Screen::width()), float(DivivUvozev::Screen::height()), 0);
    DivivUvozev::Vector3 worldOrigin(0, 0, 0);
    camera.ScreenToWorldPoints(worldCorner, worldOrigin);
    return (worldCorner - worldOrigin) / 2.0f;
}

// The low edge is tested first and wins. With low 0, high 10 and e 3, a v of 1 becomes 3, 9
// becomes 7, and 5 stays.
float MapUtils::KeepInsideBounds(float v, float e, float low, float high)
{
    if (low + e > v)
        return low + e;
    if (high - e < v)
        return high - e;
    return v;
}

DivivUvozev::Vector2 MapUtils::AdjustCenterToBounds(Ref<DivivUvozev::GameObject> go, float x, float y)
{
    if (!go.Get())
        ScriptRuntime::ThrowNullReference();
    const Ref<DivivUvozev::Collider> collider = ColliderOf(*go);
    const Ref<DivivUvozev::Camera> camera = MainCamera();
    return AdjustCenterToCollider(*collider, *camera, x, y);
}

DivivUvozev::Vector2 MapUtils::AdjustCenterToCollider(DivivUvozev::Collider& collider, DivivUvozev::Camera& camera,
                                                      float x, float y)
{
    // The half view is the margin for both axes: a centre this far from an edge puts the view's
    // border exactly on that edge.
    const DivivUvozev::Vector3 half = ScreenCenterInWorldPoint(camera);
    const DivivUvozev::Bounds bounds = collider.bounds();
    y = KeepInsideBounds(y, half.y, bounds.min().y, bounds.max().y);
    x = KeepInsideBounds(x, half.x, bounds.min().x, bounds.max().x);
    return DivivUvozev::Vector2(x, y);
}

ILevelService::LevelRef MapUtils::GetCurrLevelData()
{
    ILevelService* levels = GetLevelService();
    if (!levels)
        ScriptRuntime::ThrowNullReference();
    const Ref<PersistenceManager> persistence = PersistenceManager::Instance();
    // A missing list counts as no saved levels, so level 0 is asked for; callers must be ready for
    // an empty result, as GetBlockingGateData is.
    const int32_t reached = persistence->Levels.Get() ? persistence->Levels->Count() : 0;
    return levels->GetLevel(reached);
}

ILevelService* MapUtils::GetLevelService()
{
    return Map::Instance()->LevelService();
}

// Null has three causes here: no player service, no gate at the next level, or a current level
// that is absent or unfinished. A missing gate service throws instead, but only once a player
// service exists.
IMapGate* MapUtils::GetBlockingGateData()
{
    Ref<Map> map = Map::Instance();
    if (!map->PlayerService())
        return nullptr;
    if (!map->GateService())
        ScriptRuntime::ThrowNullReference();
    // The gate is looked up by the level it guards: with level 20 open, the question is about
    // level 21.
    IMapGate* gate = map->GateService()->GateForLevel(map->PlayerService()->MaxOpenNoneFinishedLevel() + 1);
    if (!gate)
        return nullptr;
    const ILevelService::LevelRef current = GetCurrLevelData();
    return current && current->IsFinished() ? gate : nullptr;
}

// Looks a gate up by its own number, whereas GetBlockingGateData goes by level; the same rules for
// missing services apply.
IMapGate* MapUtils::GetGateData(int32_t gateNum)
{
    Ref<Map> map = Map::Instance();
    if (!map->PlayerService())
        return nullptr;
    if (!map->GateService())
        ScriptRuntime::ThrowNullReference();
    return map->GateService()->GetGate(gateNum);
}

// Call this only while a gate blocks the player: with no blocking gate, or no key command of this
// name, it throws rather than returning false.
bool MapUtils::IsGateOpenedUsingFacebook()
{
    IMapGate* blocking = GetBlockingGateData();
    IGateService* gates = Map::Instance()->GateService();
    IMapGateKey* key = gates ? gates->GetKeyCommand(System::String::New("ConnectToFacebookKey")) : nullptr;
    if (!blocking || !key)
        ScriptRuntime::ThrowNullReference();
    return key->IsOpen(blocking->Gate(), 0, nullptr);
}

// Gives the highest finished level as seen from the open one. With level 7 open, a finished record
// gives 7, and a missing or unfinished one gives 6.
int32_t MapUtils::GetCurrLevel()
{
    IPlayerService* player = Map::Instance()->PlayerService();
    if (!player)
        ScriptRuntime::ThrowNullReference();
    const int32_t open = player->MaxOpenNoneFinishedLevel();
    const Ref<LevelWrapper> record = PersistenceManager::Instance()->GetLevel(open);
    if (record.Get() && record->IsFinished())
        return record->Level();
    // Level 1 has no predecessor, so it stands for itself and the result does not drop to 0.
    return open == 1 ? 1 : open - 1;
}

int32_t MapUtils::NumOfLevels()
{
    return Map::Instance()->Levels();
}

// Writes the index to the log and changes no player state; the next two methods likewise only log.
void MapUtils::UpdatePlayerServiceWithCurrentGateIndex(int32_t gateIndex)
{
    LogMapUtils("UpdatePlayerServiceWithCurrentGateIndex called with " + std::to_string(gateIndex));
}

void MapUtils::ClearPlayerServiceGateIndex()
{
    LogMapUtils("ClearPlayerServiceGateIndex called with");
}

void MapUtils::IncrementPlayerLevel()
{
    LogMapUtils("IncrementPlayerLevel called with ");
}

void MapUtils::DescribeScriptClass(ScriptRuntime::ClassBuilder<MapUtils>& b)
{
    using U = MapUtils;
    b.Name("BrenvikRuvov.Map", "MapUtils")
        .Method<&U::DoesRemoteParseUserExist>("DoesRemoteParseUserExist")
        .Method<&U::GetScreenCenterInWorldPoint>("GetScreenCenterInWorldPoint")
        .Method<&U::AdjustCenterToBounds>("AdjustCenterToBounds")
        .Method<&U::GetCurrLevel>("GetCurrLevel")
        .Method<&U::NumOfLevels>("NumOfLevels")
        .Method<&U::IsFinishedAllLevels>("IsFinishedAllLevels")
        .Method<&U::UpdatePlayerServiceWithCurrentGateIndex>("UpdatePlayerServiceWithCurrentGateIndex")
        .Method<&U::ClearPlayerServiceGateIndex>("ClearPlayerServiceGateIndex")
        .Method<&U::IncrementPlayerLevel>("IncrementPlayerLevel");
}
} // namespace BrenvikRuvov::Map
