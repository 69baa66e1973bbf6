#pragma once
// MapController: runs the world-map scene on each arrival. It reads the
// power-ups' unlock levels, places the player's mark on its spot (the open
// level's button, or the gate it waits at) with the camera over it, opens
// the gate popup the previous visit asked for, moves the mark to the next
// level when the player earned it, and decides the new-power-up badge, the
// upgrade-store tutorial and the new-power-up popup.
#include <array>
#include <cstdint>
#include <optional>

#include "Game/Classroom/SceneBuilderSc.h"
#include "Game/Data/PersistenceManager.h"
#include "Game/Data/PowerUpType.h"
#include "Game/Data/UserWrapper.h"
#include "Game/Map/IMapGate.h"
#include "Game/Map/Map.h"
#include "Game/Map/MapPlayerViewZoomAnim.h"
#include "Game/Screens/NewPowerupBreathing.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class MapController : public DivivUvozev::MonoBehaviour
{
public:
    using GameObject = DivivUvozev::GameObject;

    // A map object the mark stands on: a level button or a gate.
    struct MapLocation
    {
        MapLocation(Ref<GameObject> object, bool gate) : go(std::move(object)), isGate(gate) {}
        Ref<GameObject> go;
        bool isGate = false;
    };

    // One upgradable power-up as the badge and the popup test it.
    struct Upgrade
    {
        PowerUpType type;
        int32_t level;   // bought upgrade level
        int32_t price;
        int32_t unlockLevel;
    };
    static constexpr int32_t kMaxUpgradeLevel = 5;

    Ref<MapPlayerViewZoomAnim> playerMovementSc;
    Ref<DivivUvozev::Camera> _camera;
    Ref<NewPowerupBreathing> newPowerupImage;

    static inline bool notSeenALevel = true;

    void Start();
    // Leaves the user-update event, so that the next visit's controller is the one it reaches.
    void OnDestroy();
    void SetGateStaticData();
    void GetPowerupUnlockLevels();
    // The integer under "level" of the named "powerUpStore" entry of the level data.
    static void SetUpgradeLevel(Ref<System::String> name, int32_t& level);
    // The defaults, then the unlock levels this level data gives, in order;
    // a missing or malformed entry stops the reading with an error line.
    static void ReadUnlockLevels(const Ref<SceneBuilderSc::Dictionary>& levelData);
    static void SetUpgradeLevelFrom(const Ref<SceneBuilderSc::Dictionary>& levelData, Ref<System::String> name,
                                    int32_t& level);
    void SetNewPowerup();
    static void StartStoreTutorial();
    static void ShowNewPopupIfReady();
    void OnUserUpdated(Ref<UserWrapper> user);
    void OnApplicationPause(bool paused);
    void SetCameraOnPlayer();
    void ActivateTargetButton();
    void OnPlayerAnimComplete();
    void MovePastGate();
    bool ShouldPlayerProgress();
    MapLocation GetSourceObject();
    std::optional<MapLocation> GetTargetObject();
    static Ref<GameObject> GetButtonAtLevelIndex(int32_t n);
    static Ref<GameObject> GetGateAtIndex(int32_t n);

    // The power-ups in the badge's and the popup's order, from the user's
    // upgrade levels and the store's prices and unlock levels.
    static std::array<Upgrade, 5> Upgrades(const UserWrapper& user);
    // The first upgrade not at its last level, affordable and unlocked
    // below the open level; none when no upgrade passes.
    static std::optional<PowerUpType> BadgeUpgrade(const std::array<Upgrade, 5>& upgrades, int32_t coins,
                                                   int32_t openLevel);
    // The first power-up that unlocks at exactly the open level.
    static std::optional<PowerUpType> NewlyUnlocked(const std::array<Upgrade, 5>& upgrades, int32_t openLevel);
    static bool shownNewPowerupPopup() { return ShownNewPowerupPopup; }
    static void ResetStatics();

    const std::optional<MapLocation>& from() const { return _from; }
    const std::optional<MapLocation>& to() const { return _to; }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<MapController>& b);

private:
    void OpenRequestedGatePopUp();
    void ProgressFrom(int32_t lastVisitedLevel);
    void MoveMark();

    BrenvikRuvov::Map::IMapGate* _nextBlockingGateData = nullptr;
    Ref<BrenvikRuvov::Map::Map> map;
    Ref<PersistenceManager> _userEvents;  // whose user updates this visit listens to
    Ref<UserWrapper> user;
    std::optional<MapLocation> _from;
    std::optional<MapLocation> _to;
    static inline bool ShownNewPowerupPopup = false;
};
