#pragma once
// TweenHandle: a started tween, to shape it before it begins (delay, ease,
// ping-pong loops, completion call) and to pause, resume, cancel or finish
// it. The setters return the handle so calls chain. Once the tween has
// ended the handle does nothing.
#include "Game/Tween/TweenRecord.h"
#include "Platform/ScriptRuntime/Registration.h"

class TweenHandle : public System::Object
{
public:
    static Ref<TweenHandle> Of(int32_t id);

    Ref<TweenHandle> SetDelay(float seconds);
    Ref<TweenHandle> SetEase(TweenEase ease);
    // There and back `loops` times (fewer than 1 counts as one).
    Ref<TweenHandle> SetPingPong(int32_t loops);
    Ref<TweenHandle> SetPingPongForever();
    // Called once with `argument` when the tween ends by itself or is finished.
    Ref<TweenHandle> SetOnComplete(Ref<TweenRecord::CompleteCall> call, Ref<System::Object> argument);

    void Pause();
    void Resume();
    // Ends the tween where it stands, without its completion call.
    void Cancel();
    // Ends the tween at its end value now, with its completion call.
    void Finish();
    bool isRunning();
    int32_t id() const { return m_Id; }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<TweenHandle>& b);

private:
    TweenRecord* Record();

    int32_t m_Id = 0;
};
