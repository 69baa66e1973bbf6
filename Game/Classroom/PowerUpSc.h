#pragma once
// PowerUpSc: a power-up on a classmate, on an object named "Powerup-" + its
// type. It waits there for its show time, blinking in the last seconds,
// and is removed when that runs out. When the hero takes it, its kind's
// effect starts and the same ticker counts the effect's time down; at the
// end the kind's effect ends and the power-up is removed. The ticker runs
// at 1.135 times the frame time and stands still while the teacher's beam
// is open.
#include <cstdint>

#include "Platform/ScriptRuntime/Coroutine.h"
#include "ScriptAPI/Core/Assets.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Events/RuvovAction.h"

class GameController;
class Mate;
namespace Brenvik
{
class Player;
}

class PowerUpSc : public DivivUvozev::MonoBehaviour
{
public:
    using Updater = DivivUvozev::Events::RuvovAction;

    static constexpr float kTickPace = 1.135f;
    static constexpr float kBlinkPace = 5;
    static constexpr float kShowVolume = 0.8f;

    Ref<DivivUvozev::AudioClip> unshowAC;
    Ref<DivivUvozev::AudioClip> showAC;
    float _effectiveTime = 0;
    float _showTime = 0;
    float _blinkTime = 2.0f;
    float _startingBlinkFrequency = 1.0f;
    float _blinkFrequency = 0;
    Ref<Mate> _mateSc;
    Ref<System::String> _type;
    Ref<GameController> _gameController;
    Ref<Brenvik::Player> _player;
    bool _onUpperBar = false;
    float _remainingTime = 0;
    Ref<DivivUvozev::GameObject> _powerUpHolder;
    bool picked = false;
    Ref<Updater> updater;

    void ConfigurePowerUp(Ref<Mate> mate, Ref<System::String> type, float effectiveTime, float showTime);
    // Links the power-up to its classmate again, its times as they are.
    void Relink(Ref<Mate> mate, Ref<System::String> type);
    void Start();
    void Update();
    void OnDestroy();

    void ActivatePowerUp();
    void DeactivatePowerUp();
    void DestroyCoro() { DeactivatePowerUp(); }
    void DestroyPowerUp();
    void PowrupTicker();
    void Empty() {}
    Ref<System::String> GetType() const { return _type; }
    // The power-up whose effect was started last; none before the first.
    static Ref<PowerUpSc> get_activatedPowerUp() { return s_ActivatedPowerUpSc; }
    static void DismissCurentActivatedPowerUp();
    void OnPowerupPickedOrExpired() { SendPowerUpToUpperBar(); }
    void SendPowerUpToUpperBar();

    // --- the kinds ---
    void ActivateMagnetPowerUp();
    Ref<System::Collections::IEnumerator> ActivateMagnetPowerUpCoro();
    void ActivateGhostPowerUp();
    void ActivateCandyPowerUp();
    void ActivateElectricPowerUp();
    void ActivateChainPowerUp();
    void ActivateTeleportPowerUp();
    void ActivateSkatePowerUp();
    void ActivateTimePowerUp();
    void ActivateAbductionPowerUp();
    void ActivateExcuse();
    void DeactivateMagnetPowerUp() {}
    void DeactivateGhostPowerUp();
    void DeactivateCandyPowerUp();
    void DeactivateElectricPowerUp();
    void DeactivateChainPowerUp();
    void DeactivateTeleportPowerUp();
    void DeactivateSkatePowerUp();
    void DeactivateTimePowerUp();
    void DeactivateAbductionPowerUp();

    static void ResetStatics() { s_ActivatedPowerUpSc = nullptr; }
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<PowerUpSc>& b);

private:
    static inline Ref<PowerUpSc> s_ActivatedPowerUpSc;

    void AddTicker();
    void RemoveTicker();
    void Unsubscribe();
    bool TeacherBeamActive() const;
    void Blink();
    // The hero, raising when there is none.
    Brenvik::Player& Hero() const;
};
