/*
 * Plays the principal's sounds when the animator on the same object raises its events. Awake finds
 * the animator, OnEnable subscribes the three sound methods and OnDisable removes them, so Awake
 * must have run before OnEnable. The alarm counter carries over from one light-up to the next and
 * picks the alarm clip.
 */
#include "Game/Classroom/PrincipalAudioHandler.h"

#include "Game/Classroom/PrincipalAnimator.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Math/Random.h"

namespace
{
using SoundAction = DivivUvozev::Events::RuvovAction;

// A clip of the array; an index outside it raises the array's out-of-range error.
Ref<DivivUvozev::AudioClip> ClipAt(const PrincipalAudioHandler::Clips& clips, int32_t index)
{
    if (clips.Get() == nullptr)
        ScriptRuntime::ThrowNullReference();
    // A negative index turns into a huge unsigned value in the cast, so -1 fails the range check
    // as well.
    return clips[static_cast<std::size_t>(index)];
}
} // namespace

void PrincipalAudioHandler::Awake() { _principalAnimator = GetComponent<PrincipalAnimator>(); }

void PrincipalAudioHandler::OnEnable()
{
    if (_principalAnimator == nullptr)
        ScriptRuntime::ThrowNullReference();
    Ref<PrincipalAudioHandler> self(this);
    _principalAnimator->AlarmTurnedOn += SoundAction::New<&PrincipalAudioHandler::AlarmSound>(self);
    _principalAnimator->PrincipalStartedLooking += SoundAction::New<&PrincipalAudioHandler::PrincipalEnter>(self);
    _principalAnimator->PrincipalLeaving += SoundAction::New<&PrincipalAudioHandler::PrincipalLeave>(self);
}

void PrincipalAudioHandler::OnDisable()
{
    // With no animator nothing was subscribed, so this returns quietly where OnEnable raises an
    // error.
    if (_principalAnimator == nullptr)
        return;
    Ref<PrincipalAudioHandler> self(this);
    // Each removal names the same target and method as its subscription in OnEnable; a pair left
    // out here would keep sounding while the component is disabled.
    _principalAnimator->AlarmTurnedOn -= SoundAction::New<&PrincipalAudioHandler::AlarmSound>(self);
    _principalAnimator->PrincipalStartedLooking -= SoundAction::New<&PrincipalAudioHandler::PrincipalEnter>(self);
    _principalAnimator->PrincipalLeaving -= SoundAction::New<&PrincipalAudioHandler::PrincipalLeave>(self);
}

void PrincipalAudioHandler::AlarmSound()
{
    // An empty array raises its error here, before the counter moves, so the wrap below works with
    // a count of at least 1.
    Source().PlayOneShot(ClipAt(AlarmSounds, _alarmCounter));
    if (_alarmCounter == 0)
        DivivUvozev::AudioSource::PlayClipAtPoint(OpenDoorClip, transform()->position());
    // With three clips the index runs 0, 1, 2, 0, and the door clip sounds again each time it is
    // back at 0.
    if (++_alarmCounter == AlarmSounds.Count())
        _alarmCounter = 0;
}

void PrincipalAudioHandler::PrincipalEnter()
{
    // A missing array gives length 0, so the index is 0 and ClipAt raises the null-reference
    // error. With three clips the index is 0, 1 or 2, as the upper bound is excluded.
    const int32_t length = PrincipalEnterSounds.Get() != nullptr ? PrincipalEnterSounds.Count() : 0;
    Source().PlayOneShot(ClipAt(PrincipalEnterSounds, DivivUvozev::Random::Range(0, length)));
}

void PrincipalAudioHandler::PrincipalLeave() { Source().PlayOneShot(CloseDoorClip); }

DivivUvozev::AudioSource& PrincipalAudioHandler::Source()
{
    Ref<DivivUvozev::AudioSource> source = audio();
    if (source == nullptr)
        ScriptRuntime::ThrowNullReference();
    return *source;
}

// The clips are plain fields that can be set from outside, while the counter and the animator are
// run-time state and are kept out of serialization.
void PrincipalAudioHandler::DescribeScriptClass(ScriptRuntime::ClassBuilder<PrincipalAudioHandler>& b)
{
    using P = PrincipalAudioHandler;
    const uint32_t kept = ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized;
    b.Name("", "PrincipalAudioHandler")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("AlarmSounds", &P::AlarmSounds)
        .Field("OpenDoorClip", &P::OpenDoorClip)
        .Field("PrincipalEnterSounds", &P::PrincipalEnterSounds)
        .Field("CloseDoorClip", &P::CloseDoorClip)
        .Field("_alarmCounter", &P::_alarmCounter, kept)
        .Field("_principalAnimator", &P::_principalAnimator, kept)
        .Method<&P::Awake>("Awake")
        .Method<&P::Start>("Start")
        .Method<&P::OnEnable>("OnEnable")
        .Method<&P::OnDisable>("OnDisable")
        .Method<&P::AlarmSound>("AlarmSound")
        .Method<&P::PrincipalEnter>("PrincipalEnter")
        .Method<&P::PrincipalLeave>("PrincipalLeave");
}
