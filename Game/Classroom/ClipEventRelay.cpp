/*
 * Hands a clip event to the behaviours on the same object by reflection. RelayAnimationEvent
 * unpacks the clip and the frame, HandlerOf finds each class's method and remembers it, and the
 * method is then invoked on that behaviour.
 */
#include "Game/Classroom/ClipEventRelay.h"

#include <array>

#include "Game/Kit/KitText.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "Platform/ScriptRuntime/Reflection.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Animation/Animator.h"
#include "ScriptAPI/Animation/Motion.h"
#include "ScriptAPI/Core/Casts.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/GameObject.h"

const ScriptRuntime::Method* ClipEventRelay::HandlerOf(const ScriptRuntime::Class* klass)
{
    if (auto known = _handlers.find(klass); known != _handlers.end())
        return known->second;
    // The parameter types are part of the search, so a method of the same name with another
    // signature is not taken and the argument array built below fits what is found.
    const std::array<const ScriptRuntime::Type*, 3> parameters = {
        ScriptRuntime::TypeOf<Ref<DivivUvozev::Animator>>(), ScriptRuntime::TypeOf<Ref<DivivUvozev::AnimationClip>>(),
        ScriptRuntime::TypeOf<int32_t>()};
    const int flags = ScriptRuntime::kBindingInstance | ScriptRuntime::kBindingPublic | ScriptRuntime::kBindingNonPublic;
    const ScriptRuntime::Method* handler = ScriptRuntime::FindMethod(klass, kHandlerName, flags, parameters);
    // A null result is stored too, so classes without a handler are also searched only once.
    _handlers.emplace(klass, handler);
    return handler;
}

void ClipEventRelay::RelayAnimationEvent(Ref<DivivUvozev::AnimationEvent> animationEvent)
{
    Ref<DivivUvozev::AnimationClip> clip =
        animationEvent != nullptr ? DivivUvozev::As<DivivUvozev::AnimationClip>(animationEvent->objectReferenceParameter())
                                  : nullptr;
    if (clip == nullptr)
    {
        DivivUvozev::Debug::LogError(KitText::Join("Animation event without its clip on ", name()));
        return;
    }
    int32_t frame = animationEvent->intParameter();
    // An object without an animator still gets its event; the handler receives null and decides
    // for itself.
    Ref<DivivUvozev::Animator> animator = GetComponent<DivivUvozev::Animator>();
    for (const Ref<DivivUvozev::MonoBehaviour>& behaviour : gameObject()->GetComponents<DivivUvozev::MonoBehaviour>())
    {
        if (behaviour == nullptr)
            continue;
        // The relay is in this list as well, but defines no handler of that name and is passed
        // over.
        const ScriptRuntime::Method* handler = HandlerOf(behaviour->GetClass());
        if (handler == nullptr)
            continue;
        // Invoke takes objects as plain object pointers but a value such as the frame by its
        // address.
        void* args[] = {static_cast<System::Object*>(animator.Get()), static_cast<System::Object*>(clip.Get()), &frame};
        Ref<System::Exception> failure;
        ScriptRuntime::Invoke(handler, behaviour.Get(), args, &failure);
        // One failing handler leaves the others their event.
        if (failure != nullptr)
            DivivUvozev::Debug::LogException(failure, behaviour);
    }
}

void ClipEventRelay::DescribeScriptClass(ScriptRuntime::ClassBuilder<ClipEventRelay>& b)
{
    b.Name("", "ClipEventRelay")
        .Base<DivivUvozev::MonoBehaviour>()
        .Method<&ClipEventRelay::RelayAnimationEvent>("RelayAnimationEvent");
}
