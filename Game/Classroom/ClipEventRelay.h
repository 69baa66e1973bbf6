#pragma once
// ClipEventRelay: a clip event names one method with at most one argument,
// while the game's clip handlers take the animator, the clip and the frame.
// A clip's event calls RelayAnimationEvent with the clip as its object
// argument and the frame as its int; the relay hands them, with the
// object's own animator, to AnimationEventHandler on every behaviour of
// the object that defines it.
#include <unordered_map>

#include "ScriptAPI/Core/EngineHelpers.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

namespace ScriptRuntime
{
struct Method;
}

class ClipEventRelay : public DivivUvozev::MonoBehaviour
{
public:
    static constexpr const char* kHandlerName = "AnimationEventHandler";

    void RelayAnimationEvent(Ref<DivivUvozev::AnimationEvent> animationEvent);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ClipEventRelay>& b);

private:
    // The handler of a behaviour's class, or null; looked up once per class.
    const ScriptRuntime::Method* HandlerOf(const ScriptRuntime::Class* klass);

    std::unordered_map<const ScriptRuntime::Class*, const ScriptRuntime::Method*> _handlers;
};
