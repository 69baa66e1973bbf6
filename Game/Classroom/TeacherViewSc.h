#pragma once
// TeacherViewSc: a teacher's view beam, on a child object of the teacher: a
// cone sprite with a trigger collider. A look is planned first (a weighted
// draw of a beam type, which sets the warning, the opening, the sweeps and
// the table turned to), then opened: the beam grows over its opening time,
// turns to the table, jitters, sweeps between its angle limits, may turn
// red, and narrows and hides when closed. While open, trigger reports of
// the hero run down a grace time and then ask the teacher to catch him.
//
// Class-wide: the named settings sets (kept across levels, a set of the
// same name replaced) and the count of open beams.
#include <cstdint>
#include <deque>

#include "Game/Classroom/BeamType.h"
#include "Game/Classroom/BeamTypeChoices.h"
#include "Game/Classroom/TeacherViewType.h"
#include "Game/Screens/MyProbabilityGeneratorSc.h"
#include "Platform/ScriptRuntime/Dictionary.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "Sdk/Scripts/PropertyListReader.h"

class ExclamationMarkSc;
class GameController;
class RscScnAttrSc;
class Teacher;
namespace Brenvik
{
class Player;
}
namespace DivivUvozev
{
class Collision;
class Collision2D;
}

class TeacherViewSc : public DivivUvozev::MonoBehaviour
{
public:
    using Dictionary = Brenvik::Plugins::ZOLT::PropertyListDictionary;
    using Vector3 = DivivUvozev::Vector3;
    using ViewTypes = System::Collections::Generic::Dictionary<Ref<System::String>, Ref<TeacherViewType>>;

    static constexpr int32_t MAX_ANGLE_RIGHT = 60;
    static constexpr int32_t MIN_ANGLE_LEFT = 300;
    // Closing narrows the beam by this factor of the frame time.
    static constexpr float kClosingPace = 15;
    static constexpr float kHiddenWidth = 0.001f;

    int32_t rotationPace = 3;
    float catchingColorDist = 0.001f;
    float timeToRed = 4;
    float viewBeamPace = 1;
    float beamBlissSeconds = 0.5f;
    bool changeBeamColor = false;
    Ref<DivivUvozev::GameObject> _playerGO;
    Ref<Brenvik::Player> _playerSc;
    Ref<Teacher> _teacherSc;
    Ref<DivivUvozev::GameObject> _teacher;
    Ref<DivivUvozev::SpriteRenderer> _sprite;
    DivivUvozev::Quaternion _initialRotation{0, 0, 0, 0};
    Vector3 _initialScale{};
    Vector3 _targetScale{};
    Vector3 _fromScale{};
    float _slightMovement = 0.001f;
    float colorLerpTime = 0;
    int32_t rotationDirection = 1;
    float _beamClosingPace = 1;
    int32_t _nextLookAtPosition = 0;
    Ref<RscScnAttrSc> _rscSncAttrSc;
    Ref<GameController> _gameController;
    Ref<BeamTypes> beamTypesDict = MakeRef<BeamTypes>();
    Ref<BeamType> _currentBeamType;
    static inline Ref<System::String> _nullProbabilityString;
    Ref<MyProbabilityGeneratorSc> _angryProbability;
    Ref<MyProbabilityGeneratorSc> _nextRegularProbability;
    // Each generator's states resolved to their beam types (not script fields).
    BeamTypeChoices _angryChoices;
    BeamTypeChoices _regularChoices;
    std::deque<int32_t> _teacherShouldLook;
    bool _alreadyGotToTargetScale = false;
    bool _forceCloseBeam = false;
    float _actualRotationStartDelay = 0;
    float _actualRotationEndDelay = 0;
    float _actualRotationNumber = 0;
    float _actualRotationTime = 0;
    float _firstRotationSpan = 0;
    float _actualBeamSpanTime = 0;
    float _warningDelay = 1;
    int32_t _warningNumber = 3;
    float _beamSpanTime = 0.3f;
    float _rotationStartDelay = 0.2f;
    int32_t _rotationNumber = 1;
    float _rotationEndDelay = 0.2f;
    float _rotationTime = 0.3f;
    int32_t _rotationRangeAngle = 60;
    bool _inBeamSession = false;
    float _beamBlissTime = 0;
    static inline Ref<ViewTypes> _teacherViewTypes;
    static inline int32_t _activeBeams = 0;
    bool _viewActive = false;
    int32_t _angryView = 0;

    TeacherViewSc();
    // The beam on the object tagged "Teacher" or among its descendants.
    static Ref<TeacherViewSc> GetInstance();
    static Ref<ViewTypes> TeacherViewTypes();
    static void ResetStatics();

    void Awake();
    void Start();
    void OnDestroy();

    // --- planning a look ---
    void UpdateFromXml(Ref<Dictionary> tv);
    void UpdateTypesFromXml(Ref<Dictionary> types);
    void UpdateTeacherViewType();
    bool CreateNewBeamState(int32_t lookingAt, bool angry);
    // Queues a table to look at; tables below 1 are no demand. Inline: every
    // plan calls it, mostly with none.
    void SetLookAtPosition(int32_t matePos, bool angry)
    {
        if (matePos < 1)
            return;
        if (_nextLookAtPosition == 0)
            _nextLookAtPosition = matePos;
        if (angry)
            _angryView = matePos;
        _teacherShouldLook.push_back(matePos);
    }
    void UpdateAccordingToBeamType(Ref<BeamType> bt);
    float GetTotalLookingDuration() const;
    float GetCurrentWarningDelay() const { return _warningDelay; }
    void StartExclamationMark(Ref<ExclamationMarkSc> mark);
    Ref<Teacher> GetParentTeacher();

    // --- opening, sweep, colour and closing ---
    void StartTeacherView(bool angry);
    void UpdateTeacherViewNotFromZeroScale();
    void StopTeacherView(bool fast);
    void UnRenderTeacherView();
    bool IsInBeamSession();
    bool IsActiveBeam() const { return _viewActive; }
    void SwitchBeamDirection();
    bool IsBeamAngleValid();
    void Update();

    // --- the catch ---
    void CheckCheating(Ref<DivivUvozev::GameObject> other);
    void OnTriggerEnter(Ref<DivivUvozev::Collider> other);
    void OnTriggerStay(Ref<DivivUvozev::Collider> other);
    void OnTriggerExit(Ref<DivivUvozev::Collider> other);
    void OnCollisionEnter(Ref<DivivUvozev::Collision> col);
    void OnTriggerEnter2D(Ref<DivivUvozev::Collider2D> other);
    void OnTriggerStay2D(Ref<DivivUvozev::Collider2D> other);
    void OnTriggerExit2D(Ref<DivivUvozev::Collider2D> other);
    void OnCollisionEnter2D(Ref<DivivUvozev::Collision2D> col);
    // Gives the object a mesh collider of the fixed cone outline; the 2D
    // form builds the same 3D collider.
    void BuildMeshCollider();
    void BuildMeshCollider2D() { BuildMeshCollider(); }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<TeacherViewSc>& b);

private:
    // The named settings set's values and beam types, kept out of line so a
    // plan whose teacher names no set pays only the test.
    [[gnu::noinline]] void ApplyTeacherViewType(const Ref<System::String>& setName);
    // The bodies of UpdateTeacherViewType and UpdateAccordingToBeamType,
    // inlined into the plan, which runs them on every look.
    [[gnu::always_inline]] inline void FollowTeacherViewType();
    // `keep` makes the current type bt's; it runs before the only call that can raise.
    template <class Keep>
    [[gnu::always_inline]] inline void ApplyBeamType(const Ref<BeamType>& bt, Keep keep);
    void KeepBeamType(const Ref<BeamType>& bt)
    {
        if (_currentBeamType.Get() != bt.Get())
            _currentBeamType = bt;
    }
    void AskTeacherToCatch();
    bool CanOpen();
    void SetBeamCollidersOn(bool on);
    // Turns the beam to the table p by the scene attributes or the built-in table.
    void TurnToTable(int32_t p);
    void TurnBy(float degrees);
    int32_t RandomTableNumber();
    bool Frozen();
    void Jitter();
    void Sweep(float dt);
    void Colour(float dt);
    void Scale(float dt);
};
