/*
 * Runs the cheater's trips as coroutines that hand over to each other. A level start launches
 * FirstCoro, which notes the chair's position and launches the endless cycle of ShowingUpCoro.
 * Each trip asks the seeker for a path, and the seeker's callback starts MoveTo, the one coroutine
 * that moves the object. The cycle and the walk share only _onMyChair and _initialPos: the cycle
 * waits by time, not for the walk to arrive, and reads the flag to decide whether a way back is
 * still needed.
 */
#include "Game/Classroom/CheaterMateSc.h"

#include <algorithm>

#include "Game/Classroom/CopyPartner.h"
#include "Game/Classroom/GameController.h"
#include "Game/Classroom/Mate.h"
#include "Game/Classroom/Teacher.h"
#include "Game/Kit/KitText.h"
#include "Game/Pathfinding/Path.h"
#include "Game/Pathfinding/PathSeeker.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/Time.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Core/YieldInstructions.h"
#include "ScriptAPI/Math/Random.h"

namespace
{
Ref<System::String> CheaterText(const char* text) { return System::String::New(text); }
} // namespace

void CheaterMateSc::Awake()
{
    // The later steps use both components without a null check, so the object must carry a Mate
    // and a PathSeeker.
    _mateSc = GetComponent<Mate>();
    _seeker = GetComponent<PathSeeker>();
}

void CheaterMateSc::Start()
{
    DivivUvozev::Random::set_seed(System::DateTime::Now().Millisecond());
    _gameController = GameController::GetInstance();
    _gameController->RegisterLevelStartDelegate(
        GameController::LevelStartDelegate::New<&CheaterMateSc::LevelStarted>(Ref<CheaterMateSc>(this)));
    _gameController->RegisterLevelEndedDelegate(
        GameController::LevelEndedDelegate::New<&CheaterMateSc::LevelEnded>(Ref<CheaterMateSc>(this)));
}

void CheaterMateSc::LevelStarted(int32_t) { StartCoroutine(CheaterText("FirstCoro")); }

// The walk in progress goes on; it waits while the game is not playing.
void CheaterMateSc::LevelEnded(int32_t, int32_t)
{
    // Both are stopped because the level may end during the first wait or later in the cycle; they
    // were started by name and are stopped by the same names.
    StopCoroutine(CheaterText("FirstCoro"));
    StopCoroutine(CheaterText("ShowingUpCoro"));
}

void CheaterMateSc::OnTriggerEnter2D(Ref<DivivUvozev::Collider2D> other)
{
    if (IsCopyPartner(other))
        _isInCopySession = true;
}

void CheaterMateSc::OnTriggerExit2D(Ref<DivivUvozev::Collider2D> other)
{
    if (IsCopyPartner(other))
        _isInCopySession = false;
}

Ref<System::Collections::IEnumerator> CheaterMateSc::FirstCoro()
{
    if (Ref<Teacher> teacher = Teacher::GetInstance(); teacher != nullptr)
        teacher->RegisterTeacherLookingDelegate(
            Teacher::TeacherLookingDelegate::New<&CheaterMateSc::TeacherLookingDelegate>(Ref<CheaterMateSc>(this)));
    // The chair's position is read only after this wait, and before the cycle starts, because each
    // way back and the arrival test in MoveTo rely on it.
    co_yield DivivUvozev::WaitForSeconds::New(_mateSc->showUpTime);
    _initialPos = transform()->position();
    StartCoroutine(CheaterText("ShowingUpCoro"));
}

Ref<System::Collections::IEnumerator> CheaterMateSc::ShowingUpCoro()
{
    for (;;)
    {
        // Holds the cheater while a copy partner is inside its trigger, looking again every 2
        // seconds.
        while (_isInCopySession)
            co_yield DivivUvozev::WaitForSeconds::New(kBusyRecheck);
        while (_mateSc->IsPowerUpOnMe())
            co_yield DivivUvozev::WaitForSeconds::New(kBusyRecheck);
        _mateSc->Unrender();
        co_yield DivivUvozev::WaitForSeconds::New(_mateSc->showingUpInterval);
        _tmpMate = GetMateToCopyFrom();
        // Skipping the trip cannot spin: each pass goes through the interval wait above before it
        // gets here.
        if (_tmpMate == nullptr || _tmpMate->gameObject() == nullptr)
            continue;
        WalkTo(_tmpMate->transform()->position());
        co_yield DivivUvozev::WaitForSeconds::New(_mateSc->showUpTime);
        // The teacher's look may have sent the cheater home during the wait; then it is already on
        // its chair and needs no second path.
        if (!_onMyChair)
            WalkTo(_initialPos);
    }
}

Ref<Mate> CheaterMateSc::GetMateToCopyFrom()
{
    // An empty list counts as a multiple of 4, so the first call fills it.
    if (_matesList.size() % 4 == 0)
    {
        _tmpgos = DivivUvozev::GameObject::FindGameObjectsWithTag(CheaterText("Mate"));
        for (const Ref<DivivUvozev::GameObject>& object : _tmpgos)
            if (object != nullptr)
                if (Ref<Mate> mate = object->GetComponent<Mate>(); mate != nullptr)
                    _matesList.push_back(mate);
    }
    // No classmate at all: the cheater stays at its chair for this cycle.
    if (_matesList.empty())
        return nullptr;
    // The draw gives 0 to 99 and the remainder turns it into an index: with 3 classmates, 58 picks
    // index 1.
    const int32_t r = DivivUvozev::Random::Range(0, 100);
    return _matesList[static_cast<size_t>(r) % _matesList.size()];
}

void CheaterMateSc::WalkTo(Vector3 target)
{
    _seeker->StartPath(transform()->position(), target,
                       Path::OnPathDelegate::New<&CheaterMateSc::OnSeekerPathComplete>(Ref<CheaterMateSc>(this)));
}

void CheaterMateSc::OnSeekerPathComplete(Ref<Path> path)
{
    // A failed search leaves any walk in progress untouched.
    if (path == nullptr || path->error)
        return;
    // The walk gets its own copy of the points, so later changes to the path's list do not reach
    // it.
    System::ArrayOf<Vector3> points = System::ArrayOf<Vector3>::New(path->vectorPath.Length());
    std::copy(path->vectorPath.begin(), path->vectorPath.end(), points.begin());
    // The old walk must stop first, or two coroutines would set the position in turn. This is how
    // a call home replaces a trip under way.
    StopCoroutine(CheaterText("MoveTo"));
    StartCoroutine(CheaterText("MoveTo"), Ref<System::Object>(points.Get()));
}

Ref<System::Collections::IEnumerator> CheaterMateSc::MoveTo(System::ArrayOf<Vector3> waypoints)
{
    // Cleared as soon as a walk begins, so a look from the teacher on the way out already triggers
    // the return.
    _onMyChair = false;
    if (waypoints.Length() == 0)
        co_return;
    const Vector3 last = waypoints[waypoints.Length() - 1];
    Vector3 previous{};
    for (const Vector3 b : waypoints)
    {
        if (b == previous)
            co_return;
        previous = b;
        const Vector3 a = transform()->position();
        float t = 0;
        do
        {
            // While the game is not playing, position and progress stay as they are, so the leg
            // resumes where it stopped.
            while (_gameController->GameNotPlaying())
                co_yield DivivUvozev::WaitForSeconds::New(kNotPlayingRecheck);
            // The length is taken from the leg's fixed start, which keeps the pace even: with a
            // duration of 0.3, a leg of 600 takes 600 * 0.3 / 300 = 0.6 seconds.
            const float d = Vector3::Distance(a, b);
            // A leg of no length is walked at once.
            t = d > 0 ? t + DivivUvozev::Time::deltaTime() * kPaceLength / (d * _movingDuration) : 1;
            // The last step usually overshoots, say from 0.95 to 1.05; the clamp lands it exactly
            // on the waypoint.
            transform()->set_position(Vector3::Lerp(a, b, std::clamp(t, 0.0f, 1.0f)));
            // Measured to the end of the whole path, not of this leg, so the walk stops short of
            // its target, by default once it is closer than 70.
            if (Vector3::Distance(transform()->position(), last) < _stopXDistance)
            {
                if (Ref<DivivUvozev::AudioSource> source = audio(); source != nullptr)
                    source->Stop();
                // A walk that ends at a classmate leaves the flag false, and the cycle then sends
                // the cheater back.
                if (last == _initialPos)
                    _onMyChair = true;
                co_return;
            }
            co_yield nullptr;
        } while (t < 1);
    }
}

void CheaterMateSc::TeacherLookingDelegate()
{
    DivivUvozev::Debug::Log(KitText::Join(gameObject()->name(), " teacher told me to return to chair !!!"));
    // On the chair there is nothing to do; anywhere else a new path home is requested, even during
    // a walk.
    if (_onMyChair)
        return;
    WalkTo(_initialPos);
}

void CheaterMateSc::DescribeScriptClass(ScriptRuntime::ClassBuilder<CheaterMateSc>& b)
{
    using C = CheaterMateSc;
    // The two tuning values, _movingDuration and _stopXDistance, go without the not-serialized
    // flag that the working state carries. FirstCoro, ShowingUpCoro and MoveTo are started by
    // text, so their names here must match those strings.
    const uint32_t kept = ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized;
    b.Name("", "CheaterMateSc")
        .Base<DivivUvozev::MonoBehaviour>()
        .NativeMembers<&C::_matesList>()
        .Field("_movingDuration", &C::_movingDuration, ScriptRuntime::kFieldPrivate)
        .Field("_stopXDistance", &C::_stopXDistance, ScriptRuntime::kFieldPrivate)
        .Field("_mateSc", &C::_mateSc, kept)
        .Field("_tmpMate", &C::_tmpMate, kept)
        .Field("_isInCopySession", &C::_isInCopySession, kept)
        .Field("_tmpgos", &C::_tmpgos, kept)
        .Field("_seeker", &C::_seeker, kept)
        .Field("_initialPos", &C::_initialPos, kept)
        .Field("_onMyChair", &C::_onMyChair, kept)
        .Field("_gameController", &C::_gameController, kept)
        .Method<&C::Awake>("Awake")
        .Method<&C::Start>("Start")
        .Method<&C::LevelStarted>("LevelStarted")
        .Method<&C::LevelEnded>("LevelEnded")
        .Method<&C::OnTriggerEnter2D>("OnTriggerEnter2D")
        .Method<&C::OnTriggerExit2D>("OnTriggerExit2D")
        .Method<&C::FirstCoro>("FirstCoro")
        .Method<&C::ShowingUpCoro>("ShowingUpCoro")
        .Method<&C::GetMateToCopyFrom>("GetMateToCopyFrom")
        .Method<&C::OnSeekerPathComplete>("OnSeekerPathComplete")
        .Method<&C::MoveTo>("MoveTo")
        .Method<&C::TeacherLookingDelegate>("TeacherLookingDelegate");
}
