/*
 * Runs a teacher's look cycle as one coroutine, with an optional second one for idle actions.
 * Start fills the state lists first and then starts them; they share _inLookingSession, which
 * keeps idle actions waiting while a look is under way. The look is planned with the beam, opened
 * by StartLooking and closed by StopLooking, and clip events can call the same two methods. A
 * demanded look sets _teacherShouldLook and restarts the coroutine by the name the traits give.
 */
#include "Game/Classroom/ClassroomTeacher.h"

#include "Game/Classroom/ExclamationMarkSc.h"
#include "Game/Classroom/GameController.h"
#include "Game/Classroom/TeacherViewSc.h"
#include "Game/Kit/KitText.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Animation/Motion.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Time.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Math/Random.h"
#include "ScriptAPI/Rendering/TextMesh.h"

namespace
{
Ref<System::String> ClassroomText(const char* text) { return System::String::New(text); }

// The pupils look up while the beam is open.
constexpr float kPupilsRise = 10;
// Gate polls while the game is not playing, and the wait once it plays again.
constexpr float kGatePoll = 2;
constexpr float kGateResume = 4;
constexpr float kStunnedPoll = 5;
constexpr float kRefusedPlanWait = 2;
constexpr float kActionsPoll = 2;
constexpr float kActionsLookPoll = 1;
constexpr float kReadingDuration = 3;
constexpr int32_t kTouchedTable = 8;
} // namespace

void ClassroomTeacher::Start()
{
    Teacher::Start();
    CopyLevelSchedule();
    FindBook();
    _initialPos = _standingPos = transform()->position();
    _teacherLookingState = TeacherAnimationState::New(ClassroomText("looking"), lookingDuration, 0, 0, true);
    using C = GameController;
    // Each row ties the share of one rest class to the shortest and longest rest that may follow
    // its looks; the cycle draws the rest from these bounds after the beam closes.
    const RestClass classes[4] = {{lookingAPercentage, C::lookingAMinTime, C::lookingAMaxTime},
                                  {lookingBPercentage, C::lookingBMinTime, C::lookingBMaxTime},
                                  {lookingCPercentage, C::lookingCMinTime, C::lookingCMaxTime},
                                  {lookingDPercentage, C::lookingDMinTime, C::lookingDMaxTime}};
    FillLookList("lookingAnim", classes);
    if (_traits.readingActions)
        AppendStates(*_teacherStateStr, readingPercentage, "readingAnim", kReadingDuration, 0, 0);
    // This holds the last index, not the size: four records give 3. An empty list gives -1, which
    // is not used, because the action coroutine ends before it picks.
    _teacherStatesCount = static_cast<float>(_teacherStateStr->Count() - 1);
    Reseed();
    dontLook = false;
    // The lists must be filled by now. A coroutine runs up to its first wait inside
    // StartCoroutine, and one that finds its list empty ends for good.
    StartCoroutines();
    _standingPos = _standingPos + DivivUvozev::Vector3{0, goingUp, 0};
    _firstTimeStartLookingCoro = true;
    FindChildren();
    if (_pupils != nullptr)
        _pupilsInitialPosition = _pupils->transform()->position();
    _gameController->RegisterLevelEndedDelegate(
        GameController::LevelEndedDelegate::New<&ClassroomTeacher::LevelEnded>(Ref<ClassroomTeacher>(this)));
}

// Looks at direct children only, and the last of several with the same name wins. Both finds are
// optional: the look cycle checks them for null and runs without the pupils or the mark.
void ClassroomTeacher::FindChildren()
{
    Ref<DivivUvozev::Transform> self = transform();
    for (int32_t i = 0; i < self->childCount(); ++i)
    {
        Ref<DivivUvozev::Transform> child = self->GetChild(i);
        const std::string childName = KitText::Of(child->name());
        if (childName == "pupils")
            _pupils = child->gameObject();
        else if (childName == "exclamation mark")
            _excMarkSc = child->GetComponent<ExclamationMarkSc>();
    }
}

// Started by name, because StopCoroutine with a name ends only coroutines that were started with
// one.
void ClassroomTeacher::StartCoroutines()
{
    StartCoroutine(ClassroomText(_traits.lookingCoroutine));
    if (_traits.actionsCoroutine != nullptr)
        StartCoroutine(ClassroomText(_traits.actionsCoroutine));
}

void ClassroomTeacher::LogLine(const char* text) { DivivUvozev::Debug::Log(KitText::Join(name(), text)); }

void ClassroomTeacher::RequestAnim(Ref<System::String> state)
{
    if (_animator == nullptr)
        ScriptRuntime::ThrowNullReference();
    _animator->Play(state);
}

// --- the look cycle ---

Ref<System::Collections::IEnumerator> ClassroomTeacher::LookingStateCoroutine()
{
    bool gameWasStopped = false;
    for (;;)
    {
        // A game that resumes halfway through a poll of 2 is noticed 1 later, and the cycle goes
        // on after kGateResume, 5 after the resume in all. A game found playing at once skips both
        // waits.
        while (!Playing())
        {
            gameWasStopped = true;
            co_yield Wait(kGatePoll);
        }
        if (gameWasStopped)
        {
            gameWasStopped = false;
            co_yield Wait(kGateResume);
        }
        if (_teacherLookingStateStr->Count() == 0)
            co_return;
        Ref<TeacherAnimationState> picked = PickState(*_teacherLookingStateStr, _teacherLookingStatesCount);
        // A demanded look passes over this rest without using it up, so the next cycle that was
        // not demanded still takes it.
        if (_firstTimeStartLookingCoro && !_teacherShouldLook)
        {
            _firstTimeStartLookingCoro = false;
            co_yield Wait(notLookingFirstInterval);
        }
        // Asked after the first rest, because the stun may begin during it. Going back to the top
        // also checks again that the game is playing.
        if (_electrify)
        {
            co_yield Wait(kStunnedPoll);
            continue;
        }
        // A refused plan leaves _teacherShouldLook and _nextTableLookAt as they are, so the next
        // try asks for the same look, though with a newly picked record.
        if (!Beam()->CreateNewBeamState(_nextTableLookAt, _teacherShouldLook))
        {
            co_yield Wait(kRefusedPlanWait);
            continue;
        }
        // Set before the warning, not when the beam opens, so that no new idle action starts over
        // the warning.
        _inLookingSession = true;
        InvokeTeacherLookingDelegates();
        if (_excMarkSc != nullptr)
            Beam()->StartExclamationMark(_excMarkSc);
        else if (_traits.logsMissingMark)
            DivivUvozev::Debug::Log(ClassroomText("Teacher exclamation mark in null !!!"));
        debugTime = DivivUvozev::Time::time();
        if (!_traits.animatesOnlyWhilePlaying || Playing())
            RequestAnim(ClassroomText("Idle"));
        // The chosen table counts for one accepted plan only; without this the next look would ask
        // for it again.
        _nextTableLookAt = 0;
        co_yield Wait(Beam()->_warningDelay);
        if (_traits.raisesPupils && _pupils != nullptr)
            _pupils->transform()->set_position(_pupils->transform()->position() + DivivUvozev::Vector3{0, kPupilsRise, 0});
        RequestAnim(picked->_animName);
        // The demand is cleared only once the beam opens. Until then it has to survive refused
        // plans and stun polls.
        StartLooking(_teacherShouldLook);
        _teacherShouldLook = false;
        // Must follow StartLooking, which may set _looking to true by trait; the picked record has
        // the last word.
        _looking = picked->_looking;
        co_yield Wait(Beam()->GetTotalLookingDuration());
        StopLooking(false);
        if (_traits.animatesOnlyWhilePlaying && Playing())
            RequestAnim(ClassroomText("backToIdle"));
        // The rise adds to the current height, while this restores the position stored in Start:
        // from 2 up to 12 and back to exactly 2, with no drift over many looks.
        if (_pupils != nullptr)
            _pupils->transform()->set_position(_pupilsInitialPosition);
        // The session ends before the rest, so idle actions fill the rest between looks.
        _inLookingSession = false;
        co_yield Wait(DivivUvozev::Random::Range(picked->_minRandom, picked->_maxRandom));
    }
}

// Waits in two stages, first for play and then for the end of a look, and holds each picked action
// for its own duration before it asks again. An empty list ends the coroutine until it is started
// anew.
Ref<System::Collections::IEnumerator> ClassroomTeacher::ActionsCoroutine()
{
    if (_traits.logsEventLines)
        DivivUvozev::Debug::Log(KitText::Join(_traits.name, ".", _traits.actionsCoroutine));
    for (;;)
    {
        while (!Playing())
            co_yield Wait(kActionsPoll);
        while (_inLookingSession)
            co_yield Wait(kActionsLookPoll);
        if (_teacherStateStr->Count() == 0)
            co_return;
        Ref<TeacherAnimationState> picked = PickState(*_teacherStateStr, _teacherStatesCount);
        // Goes to the animator directly instead of through RequestAnim, so a teacher without an
        // animator skips the action here rather than raising a null-reference error.
        if (!_inLookingSession && _animator != nullptr)
            _animator->Play(picked->_animName, 0);
        co_yield Wait(picked->_animDuration);
    }
}

// The argument has no effect: the beam opens the same way for every look, and learns of a demand
// earlier, in CreateNewBeamState.
void ClassroomTeacher::StartLooking(bool)
{
    if (_traits.startLookingSetsLooking)
        _looking = true;
    Beam()->StartTeacherView(false);
}

void ClassroomTeacher::StopLooking(bool fast)
{
    // Forgetting the table lets the same one be demanded again after this look.
    _lookAtPos = -1;
    _looking = false;
    if (_traits.stopLookingPlaysAnim)
        RequestAnim(ClassroomText("stopLookingAnim"));
    if (Ref<TeacherViewSc> beam = TeacherViewSc::GetInstance(); beam != nullptr)
        beam->StopTeacherView(fast);
}

// --- demanded looks, stop and restart ---

void ClassroomTeacher::TeacherShouldLook(int32_t lookAtPos)
{
    // Without this check, each repeated demand for the same table would restart the coroutine and
    // its warning, and the look would be put off again and again.
    if (lookAtPos == _lookAtPos)
        return;
    _lookAtPos = lookAtPos;
    Beam()->SetLookAtPosition(lookAtPos, true);
    RestartDemandedLook();
}

void ClassroomTeacher::RestartDemandedLook()
{
    StopCoroutine(ClassroomText(_traits.lookingCoroutine));
    // Set before the start, since the new run reads the flag before its first wait to decide
    // whether to skip the first rest.
    _teacherShouldLook = true;
    StartCoroutine(ClassroomText(_traits.lookingCoroutine));
}

void ClassroomTeacher::StopTeacherCoroutines()
{
    RequestAnim(ClassroomText("Idle"));
    StopCoroutine(ClassroomText(_traits.lookingCoroutine));
    if (_traits.actionsCoroutine != nullptr)
        StopCoroutine(ClassroomText(_traits.actionsCoroutine));
    // Without this trait an open beam is left as it is, and the stopped coroutine no longer closes
    // it.
    if (_traits.stopClosesBeam)
        if (Ref<TeacherViewSc> beam = TeacherViewSc::GetInstance(); beam != nullptr)
            beam->StopTeacherView(true);
}

// Call it after StopTeacherCoroutines: it stops nothing itself, and a coroutine still running
// would go on beside the new one. Clearing the demand makes the first look an ordinary one.
void ClassroomTeacher::RestartTeacherCoroutines()
{
    _teacherShouldLook = false;
    StartCoroutines();
}

// --- messages and clip events ---

void ClassroomTeacher::LevelEnded(int32_t, int32_t)
{
    if (_traits.logsMessages)
        LogLine(" LevelEnded delegate ");
    RequestAnim(ClassroomText("lookingAnim"));
}

// A touch takes the same path as any demanded look, including a classroom's own override, so a
// second touch during that look is ignored.
void ClassroomTeacher::OnMouseDown()
{
    if (_traits.logsMessages)
        LogLine(" OnMouseDown");
    TeacherShouldLook(kTouchedTable);
}

// ClipEventRelay finds this method by its name and exact parameters, so changing either cuts off
// the clip events. The clip's name alone selects the action; names not listed are just logged, and
// the frame serves only the log.
void ClassroomTeacher::AnimationEventHandler(Ref<DivivUvozev::Animator> animator, Ref<DivivUvozev::AnimationClip> clip,
                                             int32_t frame)
{
    if (animator == nullptr || clip == nullptr)
        ScriptRuntime::ThrowNullReference();
    const std::string clipName = KitText::Of(clip->name());
    DivivUvozev::Debug::Log(
        KitText::Join("Teacher animation trigger ", animator->gameObject()->name(), "-", clipName, " Frame ", frame));
    if (clipName == "looking")
    {
        if (_traits.logsEventLines)
            DivivUvozev::Debug::Log(KitText::Join("================= looking ", DivivUvozev::Time::time()));
        StartLooking(_teacherShouldLook);
    }
    if (clipName == "stoplooking")
    {
        StopLooking(false);
        if (_traits.logsEventLines)
            DivivUvozev::Debug::Log(KitText::Join("================= stop looking ", DivivUvozev::Time::time()));
    }
    if (clipName == "book start")
        BookStart();
    if (clipName == "coughing")
        PlayCough();
}

void ClassroomTeacher::DescribeScriptClass(ScriptRuntime::ClassBuilder<ClassroomTeacher>& b)
{
    using T = ClassroomTeacher;
    const uint32_t kept = ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized;
    // The two coroutines are missing here on purpose of naming: each classroom registers them
    // under the names in its traits, and the strings must match for StartCoroutine to find them.
    b.Name("", "ClassroomTeacher")
        .Base<ScheduledTeacher>()
        .Field("_gameOver", &T::_gameOver, kept)
        .Field("_teacherLookingState", &T::_teacherLookingState, kept)
        .Field("_pupils", &T::_pupils, kept)
        .Field("_pupilsInitialPosition", &T::_pupilsInitialPosition, kept)
        .Field("_lookAtPos", &T::_lookAtPos, kept)
        .Method<&T::Start>("Start")
        .Method<&T::TeacherShouldLook>("TeacherShouldLook")
        .Method<&T::StopTeacherCoroutines>("StopTeacherCoroutines")
        .Method<&T::RestartTeacherCoroutines>("RestartTeacherCoroutines")
        .Method<&T::StopLooking>("StopLooking")
        .Method<&T::UpdateFromXml>("UpdateFromXml")
        .Method<&T::StartLooking>("StartLooking")
        .Method<&T::LevelEnded>("LevelEnded")
        .Method<&T::OnMouseDown>("OnMouseDown")
        .Method<&T::AnimationEventHandler>("AnimationEventHandler");
}
