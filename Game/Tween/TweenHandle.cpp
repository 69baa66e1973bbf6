/*
 * Forwards script calls on a tween to the record that the runner keeps. The handle stores nothing
 * but the id and looks the record up again on each call, because records move in memory as tweens
 * are added and removed. A lookup that finds nothing turns the call into a no-op, and the setters
 * still return this same handle, so a chain goes on.
 */
#include "Game/Tween/TweenHandle.h"

#include <algorithm>

#include "Game/Tween/TweenRunner.h"
#include "Platform/ScriptRuntime/New.h"

Ref<TweenHandle> TweenHandle::Of(int32_t id)
{
    Ref<TweenHandle> handle = MakeRef<TweenHandle>();
    handle->m_Id = id;
    return handle;
}

TweenRecord* TweenHandle::Record() { return TweenRunner::Get().Find(m_Id); }

// Ignored once the tween has begun, since the delay has then been taken off the elapsed time. A
// negative delay counts as 0.
Ref<TweenHandle> TweenHandle::SetDelay(float seconds)
{
    if (TweenRecord* record = Record(); record && !record->started)
        record->delay = std::max(seconds, 0.0f);
    return Ref<TweenHandle>(this);
}

// Also works in mid-run: the next step applies the new curve to the progress already made.
Ref<TweenHandle> TweenHandle::SetEase(TweenEase ease)
{
    if (TweenRecord* record = Record())
        record->ease = ease;
    return Ref<TweenHandle>(this);
}

Ref<TweenHandle> TweenHandle::SetPingPong(int32_t loops)
{
    if (TweenRecord* record = Record(); record && !record->started)
    {
        record->pingPong = true;
        // One loop is two legs, so 3 loops give 6 legs and 0 loops give 2.
        record->legs = 2 * std::max(loops, 1);
    }
    return Ref<TweenHandle>(this);
}

Ref<TweenHandle> TweenHandle::SetPingPongForever()
{
    if (TweenRecord* record = Record(); record && !record->started)
    {
        record->pingPong = true;
        record->legs = TweenRecord::kEndless;
    }
    return Ref<TweenHandle>(this);
}

// Replaces an earlier call and its argument, also after the tween has begun.
Ref<TweenHandle> TweenHandle::SetOnComplete(Ref<TweenRecord::CompleteCall> call, Ref<System::Object> argument)
{
    if (TweenRecord* record = Record())
    {
        record->onComplete = std::move(call);
        record->argument = std::move(argument);
    }
    return Ref<TweenHandle>(this);
}

void TweenHandle::Pause()
{
    if (TweenRecord* record = Record())
        record->paused = true;
}

void TweenHandle::Resume()
{
    if (TweenRecord* record = Record())
        record->paused = false;
}

// Only marks the record: lookups miss it at once, and the runner erases it at the end of its next
// step.
void TweenHandle::Cancel()
{
    if (TweenRecord* record = Record())
        record->done = true;
}

void TweenHandle::Finish() { TweenRunner::Get().Finish(m_Id); }

bool TweenHandle::isRunning() { return Record() != nullptr; }

void TweenHandle::DescribeScriptClass(ScriptRuntime::ClassBuilder<TweenHandle>& b)
{
    using C = TweenHandle;
    b.Name("", "TweenHandle")
        .Field("m_Id", &C::m_Id, ScriptRuntime::kFieldPrivate)
        .Method<&C::SetDelay>("SetDelay")
        .Method<&C::SetEase>("SetEase")
        .Method<&C::SetPingPong>("SetPingPong")
        .Method<&C::SetPingPongForever>("SetPingPongForever")
        .Method<&C::SetOnComplete>("SetOnComplete")
        .Method<&C::Pause>("Pause")
        .Method<&C::Resume>("Resume")
        .Method<&C::Cancel>("Cancel")
        .Method<&C::Finish>("Finish")
        .Method<&C::isRunning>("get_isRunning");
}
