#pragma once
// PowerUpManagementSc: the level's power-up schedule, on the object tagged
// "PowerUpManagement". At its start it plans in which whole second of play
// each of the level's power-ups may appear; at each such second it draws a
// kind by weight and places that kind's prefab on a random classmate. One
// power-up is on the board at a time: the next time is taken when the
// current one has been picked or has expired.
#include <cstdint>
#include <deque>
#include <map>
#include <string>

#include "Game/Classroom/PowerUpItem.h"
#include "Game/Screens/MyProbabilityGeneratorSc.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Events/RuvovAction.h"

class GameController;
class Mate;
class PowerUpSc;

class PowerUpManagementSc : public DivivUvozev::MonoBehaviour
{
public:
    using Dictionary = PowerUpItem::Dictionary;
    using Updater = DivivUvozev::Events::RuvovAction;

    // No power-up within the first and the last seconds of play, and none
    // closer than this to the one before.
    static constexpr float kMargin = 5;
    static constexpr float kMinAssignDelay = 3;
    static constexpr float kMaxAssignDelay = 8;

    int32_t powerUpNumber = 0;
    int32_t startTime = 0;
    Ref<GameController> _gameController;
    Ref<MyProbabilityGeneratorSc> _myProbablity = MyProbabilityGeneratorSc::New(System::String::New(""));
    std::map<std::string, PowerUpItem> _powerUpsTypesHT;
    int32_t _lastMateWithPopupId = 0;
    std::map<std::string, int32_t> _pwNamePerLevelCount;
    std::deque<float> powerUpLocationInSeconds;
    float nextPowerUpInSeconds = -1;
    static inline bool unexpectedCaseHappened = false;
    Ref<Updater> updater;
    float assignDelay = 0;
    bool isFreeForAssign = false;
    float secondsPassedFromGameStart = 0;

    void UpdateFromXml(Ref<Dictionary> section);
    void Start();
    void Update();
    void OnDestroy();

    void CreatePowerUpDistributionArray();
    void GetSpawnTime();
    void WaitWithAssignment();
    void WaitToAssignPowerup();
    void Empty() {}

    // A classmate that may receive a power-up, or none after as many random
    // draws as there are classmates.
    static Ref<Mate> SelectRandomMate(int32_t lastTableId);
    void AssignPowerUpToMate(Ref<Mate> mate);
    void ReconfigurePowerUp(Ref<Mate> mate, Ref<PowerUpSc> powerUp, Ref<System::String> name);
    void OnPowerupPickedOrExpired();
    void LevelEnded(int32_t level, int32_t remainingSeconds);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<PowerUpManagementSc>& b);

private:
    void ReadProbabilities(const Ref<Dictionary>& weights);
    void ReadCatalogue(const Ref<Dictionary>& kinds, const Ref<Dictionary>& store);
    // The item's effective time from its store durations by the player's upgrade level.
    static void ApplyStoreDuration(PowerUpItem& item, const Ref<Dictionary>& durations);
    // True while the steps must wait: the game paused or not in play.
    bool StepsHeld() const;
    static bool BoardHasPowerUp();
    template <auto Step> void AddStep();
    template <auto Step> void RemoveStep();
};
