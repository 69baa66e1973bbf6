#include "Platform/ScriptRuntime/CoreImage.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "ScriptAPI/Animation/AnimationInternalCalls.h"
#include "ScriptAPI/Animation/Animator.h"

namespace DivivUvozev
{
std::vector<std::string> CheckAnimationInternalCalls()
{
    return CheckInternalCallLists({AnimatorInternalCalls(), AnimationEventInternalCalls()});
}

void RegisterAnimationClasses()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    ScriptRuntime::Image& image = ScriptRuntime::CreateImage(ScriptRuntime::kEngineLibraryName);
    ScriptRuntime::ClassBuilder<RuntimeAnimatorController>(image)
        .Name("DivivUvozev", "RuntimeAnimatorController")
        .Base<Object>();
    ScriptRuntime::ClassBuilder<Animator>(image).Name("DivivUvozev", "Animator").Base<Behaviour>();
}
} // namespace DivivUvozev
