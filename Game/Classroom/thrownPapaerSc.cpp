/*
 * Flies a paper from its resting place to a target, lets it drop, then hides it and puts it back
 * for the next throw. The renderer's enabled flag doubles as the state "in flight": ThrowPaper
 * sets it, and Update moves the paper while it is set and clears it at the end.
 */
#include "Game/Classroom/thrownPapaerSc.h"

#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/Time.h"
#include "ScriptAPI/Core/Transform.h"

void thrownPapaerSc::Start()
{
    _initialPosition = transform()->position();
    Shown().set_enabled(false);
    // Read once, before any flight: the target is a child of the paper, so its world position
    // moves along with it.
    _targetPosition = _fallingPosition = transform()->GetChild(0)->position();
    _fallPace = throwPace;
}

void thrownPapaerSc::Update()
{
    if (!Shown().enabled())
        return;
    Ref<DivivUvozev::Transform> paper = transform();
    const DivivUvozev::Vector3 position = paper->position();
    // Each frame covers a share of the remaining way: pace 3 and a 0.02 second frame give 6
    // percent. The steps keep shrinking, so arrival is judged by distance, not equality.
    if (DivivUvozev::Vector3::Distance(position, _fallingPosition) > kArrivalDistance)
        paper->set_position(DivivUvozev::Vector3::Slerp(position, _fallingPosition, _fallPace * DivivUvozev::Time::deltaTime()));
    else if (_fallingPosition == _targetPosition)
    {
        // Reaching the throw's target starts the second leg, straight down at its own pace. The
        // changed _fallingPosition is what marks this leg.
        _fallPace = kDropPaceFactor * throwPace;
        _fallingPosition = DivivUvozev::Vector3{_fallingPosition.x, _fallingPosition.y - kDropHeight, _fallingPosition.z};
    }
    else
    {
        Shown().set_enabled(false);
        paper->set_position(_initialPosition);
        _fallPace = throwPace;
        _fallingPosition = _targetPosition;
    }
}

// A call during a flight replays the sound but does not restart the movement.
void thrownPapaerSc::ThrowPaper()
{
    Shown().set_enabled(true);
    Ref<DivivUvozev::AudioSource> source = audio();
    if (source == nullptr)
        ScriptRuntime::ThrowNullReference();
    source->Play();
}

DivivUvozev::Renderer& thrownPapaerSc::Shown()
{
    Ref<DivivUvozev::Renderer> shown = renderer();
    if (shown == nullptr)
        ScriptRuntime::ThrowNullReference();
    return *shown;
}

void thrownPapaerSc::DescribeScriptClass(ScriptRuntime::ClassBuilder<thrownPapaerSc>& b)
{
    using T = thrownPapaerSc;
    const uint32_t kept = ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized;
    b.Name("", "thrownPapaerSc")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("throwPace", &T::throwPace)
        .Field("_targetPosition", &T::_targetPosition, kept)
        .Field("_initialPosition", &T::_initialPosition, kept)
        .Field("_fallingPosition", &T::_fallingPosition, kept)
        .Field("_fallPace", &T::_fallPace, kept)
        .Method<&T::Awake>("Awake")
        .Method<&T::Start>("Start")
        .Method<&T::Update>("Update")
        .Method<&T::ThrowPaper>("ThrowPaper");
}
