#pragma once
// Teacher: the base of the teacher behaviours and of the principal, on the
// object tagged "Teacher". What they share: the table the next look aims
// at and the looking flags, the teacher's level data (the looking schedule
// goes into the level controller), the catch of a copying hero, which hands
// the failure to the level controller once until the level continues, the
// electric and abduction power-ups' effects, the looking notification and
// delayed one-shot sounds at the teacher.
#include <cstdint>

#include "Platform/ScriptRuntime/Coroutine.h"
#include "Platform/ScriptRuntime/List.h"
#include "ScriptAPI/Animation/Animator.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Events/RuvovAction.h"
#include "ScriptAPI/Math/Vector3.h"
#include "Sdk/Scripts/PropertyListReader.h"

class GameController;
namespace Brenvik
{
class Player;
}

class Teacher : public DivivUvozev::MonoBehaviour
{
public:
    using Dictionary = Brenvik::Plugins::ZOLT::PropertyListDictionary;
    using TeacherLookingDelegate = DivivUvozev::Events::RuvovAction;
    using IEnumerator = System::Collections::IEnumerator;

    enum class AbductionStates : int32_t
    {
        None = 0,
        SwitchToIdle = 1,
        BeamIn = 2,
        TeacherGone = 3,
        BeamOut = 4,
    };

    bool dontLook = false;
    Ref<System::String> teacherViewType = System::String::New("");
    float xPosDelta = 0;
    float yPosDelta = 0;
    bool beamGoingToNewLookAt = false;
    int32_t _nextTableLookAt = 0;
    bool _inLookingSession = false;
    bool _teacherShouldLook = false;
    Ref<Brenvik::Player> _player;
    Ref<DivivUvozev::Animator> _animator;
    Ref<GameController> _gameController;
    DivivUvozev::Vector3 _initialPos{};
    DivivUvozev::Vector3 _standingPos{};
    bool _joryCaught = false;
    bool _looking = false;
    bool _electrify = false;
    Ref<System::Collections::Generic::List<Ref<TeacherLookingDelegate>>> _teacherLookingDelgateList =
        MakeRef<System::Collections::Generic::List<Ref<TeacherLookingDelegate>>>();
    AbductionStates _abductionStatus = AbductionStates::None;
    float _timer = 0;
    float _abductionTime = 0;
    float _beamAnimationLength = 0;

    // The teacher on the object tagged "Teacher"; none without one.
    static Ref<Teacher> GetInstance();

    // The overridable operations, in this order.
    virtual void Start();
    virtual void TeacherShouldLook(int32_t) {}
    virtual void StopTeacherCoroutines() {}
    virtual void RestartTeacherCoroutines() {}
    virtual void ContinuePlay();
    virtual void StopLooking(bool) {}
    virtual void UpdateFromXml(Ref<Dictionary> param);
    virtual void ElectrifyPowerUp(float effectiveTime);
    virtual void DeactivateElectrifyPowerUp();

    // The view beam's catch test: a visible, copying hero is caught.
    void CheckCheating();
    // Once until ContinuePlay: fails the level, stops the hero, "catchAnim".
    void CatchJory();
    void PlayIdle();
    bool IsLooking() const { return _looking; }
    void RegisterTeacherLookingDelegate(Ref<TeacherLookingDelegate> ledel) { _teacherLookingDelgateList->Add(ledel); }
    void InvokeTeacherLookingDelegates();
    Ref<IEnumerator> ElectrifyPowerUpCoro(float effectiveTime);
    void ActivateAbductionPowerUp(float effectiveTimeInSeconds);
    void DeactivateAbductionPowerUp();
    // Waits delay seconds, then plays the clip at path once at the teacher.
    Ref<IEnumerator> PlayClipAtPoint(Ref<System::String> path, float delay);
    void Update();
    void OnDestroy();

    // Out of line: the hero is only declared here.
    Teacher();
    ~Teacher() override;
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Teacher>& b);

private:
    // Plays the state and answers the length of layer 0's state right after.
    float PlayAbductionClip(const char* state);
    void StartAbductionSounds(const char* second);
};
