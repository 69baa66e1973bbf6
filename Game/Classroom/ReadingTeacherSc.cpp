/*
 * Runs the reading teacher with two coroutines, one for her looks and one for the pauses between
 * her other actions. Start fills the weighted state lists that both pick from. The looking cycle
 * plays the clips, and their events come back through AnimationEventHandler to open and close the
 * beam. The two cycles share _inLookingSession, which also makes TeacherShouldLook turn down a
 * demand while a look is under way. A demand accepted between looks restarts the looking cycle
 * with its table already set.
 */
#include "Game/Classroom/ReadingTeacherSc.h"

#include "Game/Classroom/ExclamationMarkSc.h"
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
Ref<System::String> ReadingText(const char* text) { return System::String::New(text); }

constexpr float kMarkSeconds = 0.5f;
constexpr int32_t kMarkBlinks = 3;
// The action coroutine waits a whole number of seconds below this.
constexpr int32_t kActionPauseLimit = 5;
constexpr int32_t kReadingTouchedTable = 8;
// Shortest and longest rest after a look, for the classes A to D. The leading 0 is only a place
// for the weight, which Start takes from the looking percentages.
const ScheduledTeacher::RestClass kRestBounds[4] = {{0, 1, 2}, {0, 2, 4}, {0, 4, 8}, {0, 8, 15}};
} // namespace

void ReadingTeacherSc::Start()
{
    Teacher::Start();
    CopyLevelSchedule();
    FindBook();
    if (Ref<DivivUvozev::GameObject> mark = DivivUvozev::GameObject::FindWithTag(ReadingText("ExclamationMark")))
        _excMarkSc = mark->GetComponent<ExclamationMarkSc>();
    // Both start at the scene position; _standingPos is raised by goingUp at the end of Start,
    // while _initialPos keeps the original spot.
    _initialPos = _standingPos = transform()->position();
    const int32_t weights[4] = {lookingAPercentage, lookingBPercentage, lookingCPercentage, lookingDPercentage};
    RestClass classes[4];
    for (int i = 0; i < 4; ++i)
        classes[i] = {weights[i], kRestBounds[i].minTime, kRestBounds[i].maxTime};
    FillLookList("looking", classes);
    AppendStates(*_teacherStateStr, readingPercentage, "reading", 3, 0, 0);
    AppendStates(*_teacherStateStr, coughingPercentage, "coughing", 3, 0, 0);
    AppendStates(*_teacherStateStr, bookPercentage, "book start", 2, 0, 0);
    // Holds the last index and not the length: a list of 10 states gives 9.
    _teacherStatesCount = static_cast<float>(_teacherStateStr->Count() - 1);
    Reseed();
    if (!dontLook)
        StartCoroutine(ReadingText(kLookingCoroutine));
    StartCoroutine(ReadingText(kActionsCoroutine));
    _standingPos = _standingPos + DivivUvozev::Vector3{0, goingUp, 0};
    _firstTimeStartLookingCoro = true;
}

void ReadingTeacherSc::PlayState(const char* state)
{
    if (_animator == nullptr)
        ScriptRuntime::ThrowNullReference();
    _animator->Play(ReadingText(state));
}

Ref<System::Collections::IEnumerator> ReadingTeacherSc::TeacherLookingStateCoroutine()
{
    // Tested once per cycle, so a look that has begun still runs to its end when play stops,
    // unless the coroutine itself is stopped.
    while (Playing())
    {
        // One pick serves the whole cycle: its clip and _looking are used during the look, its
        // random bounds for the rest afterwards.
        Ref<TeacherAnimationState> picked = PickState(*_teacherLookingStateStr, _teacherLookingStatesCount);
        // A demanded look skips the opening wait without using it up: the flag stays set, and the
        // next cycle without a demand waits instead.
        if (_firstTimeStartLookingCoro && !_teacherShouldLook)
        {
            _firstTimeStartLookingCoro = false;
            co_yield Wait(notLookingFirstInterval);
        }
        _teacherShouldLook = false;
        // From here until the flag is cleared after "leaveglass", TeacherShouldLook returns at
        // once, so the coroutine is not restarted halfway through a look.
        _inLookingSession = true;
        if (_excMarkSc != nullptr)
            _excMarkSc->StartRotate(kMarkSeconds, kMarkBlinks);
        debugTime = DivivUvozev::Time::time();
        PlayState("touchglass");
        Ref<TeacherViewSc> beam = Beam();
        // The beam opens only with a planned beam type; nothing else plans
        // one for this teacher, so her first look plans it.
        if (beam->_currentBeamType == nullptr)
            beam->CreateNewBeamState(_nextTableLookAt, false);
        beam->SetLookAtPosition(_nextTableLookAt, true);
        // A demanded table holds for one look; later looks go back to table 0 until the next
        // demand.
        _nextTableLookAt = 0;
        co_yield Wait(touchGlassDuration);
        if (_animator == nullptr)
            ScriptRuntime::ThrowNullReference();
        _animator->Play(picked->_animName);
        _looking = picked->_looking;
        co_yield Wait(lookingDuration);
        PlayState("stoplooking");
        PlayState("leaveglass");
        _inLookingSession = false;
        co_yield Wait(DivivUvozev::Random::Range(picked->_minRandom, picked->_maxRandom));
    }
}

Ref<System::Collections::IEnumerator> ReadingTeacherSc::TeacherActionsCoroutine()
{
    while (Playing())
    {
        // A look under way adds one lookingDuration before the usual pause of 0 to 4 seconds.
        if (_inLookingSession)
            co_yield Wait(lookingDuration);
        co_yield Wait(static_cast<float>(DivivUvozev::Random::Range(0, kActionPauseLimit)));
        Ref<TeacherAnimationState> picked = PickState(*_teacherStateStr, _teacherStatesCount);
        co_yield Wait(picked->_animDuration);
    }
}

void ReadingTeacherSc::StartLooking(bool)
{
    // The argument is ignored, and the beam is started with false for planned and demanded looks
    // alike.
    _looking = true;
    Beam()->StartTeacherView(false);
}

void ReadingTeacherSc::StopLooking()
{
    _looking = false;
    Beam()->StopTeacherView(false);
}

void ReadingTeacherSc::TeacherShouldLook(int32_t lookAtPos)
{
    // The object name decides too: a teacher object with any other name never answers a demand.
    if (_inLookingSession || KitText::Of(gameObject()->name()) != "Teacher")
        return;
    DivivUvozev::Debug::Log(KitText::Join(name(), " Stopping coroutine, teacher should look at ", lookAtPos));
    // The old cycle must stop first, or two looking cycles would run side by side on the same
    // flags. The demand and its table are stored before the restart because the new cycle reads
    // them on its way to its first look. With dontLook set, the cycle stays stopped.
    StopCoroutine(ReadingText(kLookingCoroutine));
    _teacherShouldLook = true;
    _nextTableLookAt = lookAtPos;
    if (!dontLook)
        StartCoroutine(ReadingText(kLookingCoroutine));
}

void ReadingTeacherSc::StopTeacherCoroutines()
{
    StopCoroutine(ReadingText(kLookingCoroutine));
    StopCoroutine(ReadingText(kActionsCoroutine));
}

void ReadingTeacherSc::OnMouseDown()
{
    DivivUvozev::Debug::Log(KitText::Join(name(), " OnMouseDown"));
    // A click on the teacher makes her look at table 8, under the same conditions as any other
    // demand.
    TeacherShouldLook(kReadingTouchedTable);
}

void ReadingTeacherSc::AnimationEventHandler(Ref<DivivUvozev::Animator>, Ref<DivivUvozev::AnimationClip> clip, int32_t)
{
    if (clip == nullptr)
        ScriptRuntime::ThrowNullReference();
    const std::string clipName = KitText::Of(clip->name());
    // Clips are told apart by exact name, so renaming one of these four in the animation data cuts
    // off its reaction. Other clips are ignored.
    if (clipName == "looking")
        StartLooking(_teacherShouldLook);
    if (clipName == "stoplooking")
        StopLooking();
    if (clipName == "book start")
        BookStart();
    if (clipName == "coughing")
        PlayCough();
}

void ReadingTeacherSc::DescribeScriptClass(ScriptRuntime::ClassBuilder<ReadingTeacherSc>& b)
{
    using T = ReadingTeacherSc;
    // StopLooking needs the cast because the using declaration in the class also brings in the
    // base overload, and the plain name would be ambiguous.
    b.Name("", "ReadingTeacherSc")
        .Base<ScheduledTeacher>()
        .Field("_gameOver", &T::_gameOver, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Method<&T::Start>("Start")
        .Method<&T::TeacherShouldLook>("TeacherShouldLook")
        .Method<&T::StopTeacherCoroutines>("StopTeacherCoroutines")
        .Method<&T::TeacherLookingStateCoroutine>("TeacherLookingStateCoroutine")
        .Method<&T::TeacherActionsCoroutine>("TeacherActionsCoroutine")
        .Method<&T::StartLooking>("StartLooking")
        .Method<static_cast<void (T::*)()>(&T::StopLooking)>("StopLooking")
        .Method<&T::OnMouseDown>("OnMouseDown")
        .Method<&T::AnimationEventHandler>("AnimationEventHandler");
}
