/*
 * Runs the map scene: it places the player's mark and camera, moves the mark on after a finished
 * level, opens requested gate popups and shows power-up news. Start does this in a fixed order, as
 * later steps read fields and static values set by earlier ones. _from and _to hold the mark's
 * present place and its goal; ProgressFrom and MovePastGate set them before MoveMark, and
 * OnPlayerAnimComplete reads them afterwards. Power-up decisions go through Upgrades, which joins
 * the user's levels with the store's static prices and unlock levels.
 */
#include "Game/Map/MapController.h"

#include <string>

#include "Game/Classroom/SceneBuilderSc.h"
#include "Game/Data/PersistenceManager.h"
#include "Game/Kit/ZQUSessionMng.h"
#include "Game/Map/MapExtensions.h"
#include "Game/Map/MapGateView.h"
#include "Game/Map/MapLevelButtonView.h"
#include "Game/Map/MapUtils.h"
#include "Game/Map/StaticGateData.h"
#include "Game/Screens/CurrentScene.h"
#include "Game/Screens/InstantiateGUIPrefab.h"
#include "Game/Screens/NewUpgradePopup.h"
#include "Game/Screens/UpgradeStoreController.h"
#include "Game/Services/DeltaDNAHelper.h"
#include "Game/Services/ZOLTWrapper.h"
#include "Platform/ScriptRuntime/Boxed.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Transform.h"

using namespace BrenvikRuvov::Map;
using DivivUvozev::Debug;

namespace
{
Ref<System::String> MapControllerText(const std::string& text) { return System::String::New(text); }

int32_t ControllerOpenLevel() { return PersistenceManager::Instance()->MaxOpenNoneFinishedLevel(); }

// The map's services; a missing one raises the null-reference error, as a
// call through a null reference does.
IPlayerService& ControllerPlayerService()
{
    IPlayerService* player = Map::Instance()->PlayerService();
    if (!player)
        ScriptRuntime::ThrowNullReference();
    return *player;
}

ILevelService& ControllerLevelService()
{
    ILevelService* levels = MapUtils::GetLevelService();
    if (!levels)
        ScriptRuntime::ThrowNullReference();
    return *levels;
}

// An exception or message that is null becomes empty text, so the catch blocks that call this can
// still write their log line.
std::string ControllerExceptionMessage(const ScriptRuntime::ScriptException& raised)
{
    const Ref<System::Exception>& e = raised.GetException();
    return e.Get() && e->Message().Get() ? e->Message()->ToUTF8() : std::string();
}
} // namespace

void MapController::Start()
{
    if (!newPowerupImage)
    {
        Ref<GameObject> badge = GameObject::Find(MapControllerText("NewPowerup"));
        newPowerupImage = badge ? badge->GetComponent<NewPowerupBreathing>() : nullptr;
    }
    // The unlock levels come before anything that compares against them: the badge, the tutorial,
    // the popup, and the user handler subscribed below.
    GetPowerupUnlockLevels();
    CurrentScene::Instance()->set_name(MapControllerText("MapScene"));
    Ref<PersistenceManager> pm = PersistenceManager::Instance();
    // Subscribed before SyncData, so an update raised during the sync already reaches this
    // controller.
    pm->add_OnUserUpdated(PersistenceManager::UserHandler::New<&MapController::OnUserUpdated>(Ref(this)));
    // Keeps the very manager subscribed to, so that OnDestroy removes the handler from that one.
    _userEvents = pm;
    pm->SyncData();
    // The friend-picture decoration service comes with the map decorations, which register it themselves.
    map = Map::Instance();
    user = pm->User;
    // The blocking gate and the user must be known before GetSourceObject, which decides from both
    // whether the mark stands at a gate.
    _nextBlockingGateData = MapUtils::GetBlockingGateData();
    if (_nextBlockingGateData && MapExtensions::IsOpenWithCreditsKey(_nextBlockingGateData))
        MapUtils::ClearPlayerServiceGateIndex();
    _from = GetSourceObject();
    if (playerMovementSc)
        playerMovementSc->SetInitialPosition(_from->go);
    SetCameraOnPlayer();
    const int32_t lastVisitedLevel = ZQUSessionMng::Instance()->LastVisitedLevel();
    OpenRequestedGatePopUp();
    // The mark advances just when the level last visited is directly below the highest open one:
    // after visiting 7 that level must be 8. A last visit of 0 never qualifies.
    if (ShouldPlayerProgress() && lastVisitedLevel != 0 &&
        lastVisitedLevel + 1 == ControllerPlayerService().MaxOpenNoneFinishedLevel())
        ProgressFrom(lastVisitedLevel);
    UpgradeStoreController::UpdatePrices();
    SetNewPowerup();
    StartStoreTutorial();
    ShowNewPopupIfReady();
}

// Two separate requests are served. ShowOnlyIfPassed takes precedence and returns even if no popup
// opens; it needs an open gate and a user whose GatePass is unset. The ordinary request needs the
// current level to be finished. Both take the gate from StaticGateData::gateLevel.
void MapController::OpenRequestedGatePopUp()
{
    IGateService* gates = map->GateService();
    if (!gates)
        return;
    if (StaticGateData::ShowOnlyIfPassed())
    {
        IMapGate* gate = gates->GateForLevel(StaticGateData::gateLevel());
        if (gate && gate->IsOpen() && user && !user->GatePass())
            gate->OpenPopUp();
        return;
    }
    if (!StaticGateData::ShouldShowGatePopUp())
        return;
    const ILevelService::LevelRef current = MapUtils::GetCurrLevelData();
    IMapGate* gate = gates->GateForLevel(StaticGateData::gateLevel());
    if (current && current->IsFinished() && gate)
        gate->OpenPopUp();
}

void MapController::ProgressFrom(int32_t lastVisitedLevel)
{
    // The goal is worked out before the level is incremented, because GetTargetObject counts from
    // the current level. It is empty when a gate stands in the way, and then neither the level nor
    // the mark moves.
    _to = GetTargetObject();
    if (_to)
    {
        MapUtils::IncrementPlayerLevel();
        ControllerLevelService().MarkLevelAsOpen(ControllerOpenLevel());
    }
    _from = MapLocation(GetButtonAtLevelIndex(lastVisitedLevel), false);
    // Equal places mean there is no way to go, so the move and the level-up report are both left
    // out.
    if (!_to || _to->go == _from->go)
        return;
    MoveMark();
    Ref<PersistenceManager> pm = PersistenceManager::Instance();
    DeltaDNA::DeltaDNAHelper::LevelUp(pm->MaxOpenNoneFinishedLevel(), MapExtensions::GetTotalCredits(map->LevelService()),
                                      user->Excuses(), user->Coins());
}

// Both places must be set before this call; its callers see to that.
void MapController::MoveMark()
{
    if (playerMovementSc)
        playerMovementSc->MovePlayerToNextPosition(_from->go, _to->go);
}

// The mark stands at the gate when the user's current gate number equals that of the next blocking
// gate, otherwise at the button of the highest open level.
MapController::MapLocation MapController::GetSourceObject()
{
    if (_nextBlockingGateData && user && user->CurrentGate() == _nextBlockingGateData->Gate())
        return MapLocation(GetGateAtIndex(_nextBlockingGateData->Gate()), true);
    return MapLocation(GetButtonAtLevelIndex(ControllerPlayerService().MaxOpenNoneFinishedLevel()), false);
}

std::optional<MapController::MapLocation> MapController::GetTargetObject()
{
    const int32_t current = MapUtils::GetCurrLevel();
    // With current level 10 and a blocking gate at level 11, a mark on a level button gets no
    // goal. A mark already at the gate passes this test and is sent to LevelItem11.
    if (_nextBlockingGateData && _from && !_from->isGate && _nextBlockingGateData->Level() == current + 1)
        return std::nullopt;
    return MapLocation(GetButtonAtLevelIndex(current + 1), false);
}

// Progress needs levels left to play and a finished current level. A mark waiting at a closed gate
// holds it back, and so does a session whose last level was a revisit.
bool MapController::ShouldPlayerProgress()
{
    if (MapUtils::IsFinishedAllLevels())
        return false;
    const ILevelService::LevelRef current = MapUtils::GetCurrLevelData();
    if (!current || !current->IsFinished())
        return false;
    if (_from && _from->isGate && _nextBlockingGateData && !_nextBlockingGateData->IsOpen())
        return false;
    return !ZQUSessionMng::Instance()->WasLastLevelRevisit();
}

void MapController::SetCameraOnPlayer()
{
    if (!_from || !_from->go || !_camera)
        return;
    const DivivUvozev::Vector3 at = _from->go->transform()->position();
    // This controller's own object serves as the map whose bounds limit the camera.
    const DivivUvozev::Vector2 clamped = MapUtils::AdjustCenterToBounds(gameObject(), at.x, at.y);
    Ref<DivivUvozev::Transform> camera = _camera->transform();
    camera->set_position(DivivUvozev::Vector3{clamped.x, clamped.y, camera->position().z});
}

// Coming back from a pause centres the camera on the mark's starting place again, dropping any
// scrolling done before.
void MapController::OnApplicationPause(bool paused)
{
    if (!paused)
        SetCameraOnPlayer();
}

void MapController::ActivateTargetButton()
{
    if (!_to || !_to->go)
        return;
    if (Ref<MapLevelButtonView> button = _to->go->GetComponentInChildren<MapLevelButtonView>(); button)
        button->UpdateButtonSpriteIfActive(true);
}

void MapController::OnPlayerAnimComplete()
{
    ActivateTargetButton();
    // The player's gate index is cleared after the walk, once the mark has left the gate it
    // started from.
    if (_from && _from->isGate)
        MapUtils::ClearPlayerServiceGateIndex();
}

void MapController::MovePastGate()
{
    StaticGateData::set_ShouldShowGatePopUp(false);
    if (!_nextBlockingGateData)
        return;
    Ref<GameObject> gate = GetGateAtIndex(_nextBlockingGateData->Gate());
    if (Ref<MapGateView> view = gate ? gate->GetComponent<MapGateView>() : nullptr; view)
        view->SetGateOpenImage();
    // With no move this visit there is no place to start from: the gate shows open and the mark stays.
    if (!_to)
        return;
    // The old goal becomes the new start before GetTargetObject runs, because that method looks at
    // _from. As in ProgressFrom, the goal is fetched before the level goes up.
    _from = _to;
    _to = GetTargetObject();
    if (!_to)
        return;
    MapUtils::IncrementPlayerLevel();
    ControllerLevelService().MarkLevelAsOpen(ControllerOpenLevel());
    MoveMark();
}

// With highest open level 10 this looks for a gate at 11. The level is stored even if there is no
// gate; the popup is requested just for a gate that IsOpenWithCreditsKey accepts.
void MapController::SetGateStaticData()
{
    const int32_t nextLevel = ControllerOpenLevel() + 1;
    IGateService* gates = Map::Instance()->GateService();
    IMapGate* gate = gates ? gates->GateForLevel(nextLevel) : nullptr;
    StaticGateData::set_ShouldShowGatePopUp(gate && MapExtensions::IsOpenWithCreditsKey(gate));
    StaticGateData::set_gateLevel(nextLevel);
}

void MapController::GetPowerupUnlockLevels() { ReadUnlockLevels(ZOLTWrapper::GetGLDInfo()); }

void MapController::ReadUnlockLevels(const Ref<SceneBuilderSc::Dictionary>& levelData)
{
    // The defaults are set first because the reads below stop at the first bad entry. If "time" is
    // broken, abduction and candy keep the values just read, while freeze, ghost and skates stay
    // at 1, 1 and 5.
    UpgradeStoreController::AbductionUnlockLevel = 1;
    UpgradeStoreController::CandyUnlockLevel = 2;
    UpgradeStoreController::FreezeUnlockLevel = 1;
    UpgradeStoreController::GhostUnlockLevel = 1;
    UpgradeStoreController::SkatesUnlockLevel = 5;
    try
    {
        SetUpgradeLevelFrom(levelData, MapControllerText("abduction"), UpgradeStoreController::AbductionUnlockLevel);
        SetUpgradeLevelFrom(levelData, MapControllerText("candy"), UpgradeStoreController::CandyUnlockLevel);
        SetUpgradeLevelFrom(levelData, MapControllerText("time"), UpgradeStoreController::FreezeUnlockLevel);
        SetUpgradeLevelFrom(levelData, MapControllerText("ghost"), UpgradeStoreController::GhostUnlockLevel);
        SetUpgradeLevelFrom(levelData, MapControllerText("teleport"), UpgradeStoreController::SkatesUnlockLevel);
    }
    catch (const ScriptRuntime::ScriptException& raised)
    {
        Debug::LogError(MapControllerText(
            "====== ERROR: Malformated PLIST missing definitions for minimum level of one of the powerups " +
            ControllerExceptionMessage(raised)));
        Debug::LogException(raised.GetException());
    }
}

// Unlike ReadUnlockLevels, this catches nothing: a missing or wrong entry raises to the caller.
void MapController::SetUpgradeLevel(Ref<System::String> name, int32_t& level)
{
    SetUpgradeLevelFrom(ZOLTWrapper::GetGLDInfo(), std::move(name), level);
}

// Walks Defaults, Global, PowerUpManagement, powerUpStore and then the power-up's name, and reads
// "level" there. A missing entry or a value of the wrong kind raises before level is written, so
// the caller's old value survives.
void MapController::SetUpgradeLevelFrom(const Ref<SceneBuilderSc::Dictionary>& levelData, Ref<System::String> name,
                                        int32_t& level)
{
    const char* const keys[] = {"Defaults", "Global", "PowerUpManagement", "powerUpStore"};
    System::ArrayOf<Ref<System::String>> path = System::ArrayOf<Ref<System::String>>::New(5);
    for (size_t i = 0; i < 4; ++i)
        path[i] = MapControllerText(keys[i]);
    path[4] = std::move(name);
    Ref<SceneBuilderSc::Dictionary> entry = SceneBuilderSc::PlistTraverse(levelData, path);
    if (!entry)
        ScriptRuntime::ThrowNullReference();
    Ref<System::Object> value = (*entry)[MapControllerText("level")];
    if (const int32_t* number = ScriptRuntime::Unbox<int32_t>(value.Get()))
        level = *number;
    else if (const int64_t* wide = ScriptRuntime::Unbox<int64_t>(value.Get());
             wide && *wide >= INT32_MIN && *wide <= INT32_MAX)
        level = static_cast<int32_t>(*wide);
    else
        ScriptRuntime::Raise<System::InvalidCastException>("Specified cast is not valid.");
}

// The order of the rows is a priority: BadgeUpgrade and NewlyUnlocked both return the first match.
// Prices are read from the store's statics, so UpdatePrices belongs before the badge check, as in
// Start.
std::array<MapController::Upgrade, 5> MapController::Upgrades(const UserWrapper& u)
{
    using S = UpgradeStoreController;
    return {{
        {PowerUpType::Abduction, u.GetPowerUpLevel(PowerUpType::Abduction), S::AbductionPrice, S::AbductionUnlockLevel},
        {PowerUpType::Candy, u.GetPowerUpLevel(PowerUpType::Candy), S::CandyPrice, S::CandyUnlockLevel},
        {PowerUpType::FreezeTime, u.GetPowerUpLevel(PowerUpType::FreezeTime), S::FreezeTimePrice, S::FreezeUnlockLevel},
        {PowerUpType::Ghost, u.GetPowerUpLevel(PowerUpType::Ghost), S::GhostPrice, S::GhostUnlockLevel},
        {PowerUpType::Teleport, u.GetPowerUpLevel(PowerUpType::Teleport), S::SkatesPrice, S::SkatesUnlockLevel},
    }};
}

std::optional<PowerUpType> MapController::BadgeUpgrade(const std::array<Upgrade, 5>& upgrades, int32_t coins,
                                                       int32_t openLevel)
{
    // An upgrade earns the badge if it is below or otherwise not at the top level, its price is
    // covered (100 coins pay a price of 100) and it was unlocked before the open level. One with
    // unlock level 5 counts from open level 6 on; at 5 it is NewlyUnlocked that reports it.
    for (const Upgrade& upgrade : upgrades)
        if (upgrade.level != kMaxUpgradeLevel && upgrade.price <= coins && upgrade.unlockLevel < openLevel)
            return upgrade.type;
    return std::nullopt;
}

std::optional<PowerUpType> MapController::NewlyUnlocked(const std::array<Upgrade, 5>& upgrades, int32_t openLevel)
{
    for (const Upgrade& upgrade : upgrades)
        if (upgrade.unlockLevel == openLevel)
            return upgrade.type;
    return std::nullopt;
}

// Script errors are logged and end here, so a failing badge does not stop the remaining steps of
// Start or the notification that led here.
void MapController::SetNewPowerup()
{
    try
    {
        const Ref<UserWrapper> current = PersistenceManager::Instance()->User;
        const int32_t coins = current->Coins();
        const bool show = newPowerupImage && BadgeUpgrade(Upgrades(*current), coins, ControllerOpenLevel()).has_value();
        // A badge that is missing or gone (a notification after the scene ended) raises here.
        newPowerupImage->set_enabled(show);
    }
    catch (const ScriptRuntime::ScriptException& raised)
    {
        Debug::LogError(
            MapControllerText("==== ERROR: exception during setting new powerup icon --" +
                              ControllerExceptionMessage(raised)));
    }
}

// The user passed in is ignored, as SetNewPowerup reads the current one from the manager.
void MapController::OnUserUpdated(Ref<UserWrapper>) { SetNewPowerup(); }

void MapController::OnDestroy()
{
    // The event keeps one handler of this method: a controller that stayed
    // subscribed past its scene would shut out every later visit's and touch
    // a badge that is gone.
    if (_userEvents)
        _userEvents->remove_OnUserUpdated(PersistenceManager::UserHandler::New<&MapController::OnUserUpdated>(Ref(this)));
    // Emptied so that a second call has nothing left to remove.
    _userEvents = nullptr;
}

// Shows the tutorial while the ghost power-up is at level 1 and the open level is exactly one past
// its unlock level; with the default unlock level of 1 that is open level 2.
void MapController::StartStoreTutorial()
{
    const Ref<UserWrapper> current = PersistenceManager::Instance()->User;
    if (current && current->GetPowerUpLevel(PowerUpType::Ghost) == 1 &&
        ControllerOpenLevel() == UpgradeStoreController::GhostUnlockLevel + 1)
        InstantiateGUIPrefab::CreatePrefab(MapControllerText("StoreTutorialOverlay"));
}

// The static flag spans visits: after a popup was shown, the next start skips the check and clears
// the flag, so two starts in a row do not both show one. A revisit clears it as well.
void MapController::ShowNewPopupIfReady()
{
    if (!ZQUSessionMng::Instance()->WasLastLevelRevisit() && !notSeenALevel && !ShownNewPowerupPopup)
    {
        const Ref<UserWrapper> current = PersistenceManager::Instance()->User;
        const std::optional<PowerUpType> unlocked =
            current ? NewlyUnlocked(Upgrades(*current), ControllerOpenLevel()) : std::nullopt;
        if (!unlocked)
            return;
        // Set before the prefab is created, so the popup finds its power-up in place from the
        // start.
        NewUpgradePopup::PowerUp = *unlocked;
        InstantiateGUIPrefab::CreatePrefab(MapControllerText("NewPowerup"));
        ShownNewPowerupPopup = true;
        return;
    }
    ShownNewPowerupPopup = false;
}

// Buttons are found by object name, LevelItem12 for level 12, so renaming them in the scene breaks
// the lookup. Callers may get null, as with GetGateAtIndex below.
Ref<DivivUvozev::GameObject> MapController::GetButtonAtLevelIndex(int32_t n)
{
    return GameObject::Find(MapControllerText("LevelItem" + std::to_string(n)));
}

Ref<DivivUvozev::GameObject> MapController::GetGateAtIndex(int32_t n)
{
    return GameObject::Find(MapControllerText("Gate" + std::to_string(n)));
}

// Both flags outlive the scene and its controller, so a fresh game has to put them back here.
void MapController::ResetStatics()
{
    notSeenALevel = true;
    ShownNewPowerupPopup = false;
}

// The fields registered are those the scene supplies and the shared notSeenALevel; the places and
// gate worked out in Start stay internal.
void MapController::DescribeScriptClass(ScriptRuntime::ClassBuilder<MapController>& b)
{
    using C = MapController;
    b.Name("", "MapController")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("playerMovementSc", &C::playerMovementSc)
        .Field("_camera", &C::_camera)
        .Field("newPowerupImage", &C::newPowerupImage)
        .StaticField("notSeenALevel", &C::notSeenALevel)
        .Method<&C::Start>("Start")
        .Method<&C::OnDestroy>("OnDestroy")
        .Method<&C::SetGateStaticData>("SetGateStaticData")
        .Method<&C::GetPowerupUnlockLevels>("GetPowerupUnlockLevels")
        .Method<&C::SetNewPowerup>("SetNewPowerup")
        .Method<&C::StartStoreTutorial>("StartStoreTutorial")
        .Method<&C::ShowNewPopupIfReady>("ShowNewPopupIfReady")
        .Method<&C::OnUserUpdated>("OnUserUpdated")
        .Method<&C::OnApplicationPause>("OnApplicationPause")
        .Method<&C::SetCameraOnPlayer>("SetCameraOnPlayer")
        .Method<&C::ActivateTargetButton>("ActivateTargetButton")
        .Method<&C::OnPlayerAnimComplete>("OnPlayerAnimComplete")
        .Method<&C::MovePastGate>("MovePastGate")
        .Method<&C::ShouldPlayerProgress>("ShouldPlayerProgress")
        .Method<&C::GetButtonAtLevelIndex>("GetButtonAtLevelIndex")
        .Method<&C::GetGateAtIndex>("GetGateAtIndex");
}
