/*
 * Gathers the animation slot lists into one self-test and describes the animation classes to the
 * script runtime. Registration asks the runtime for the engine library's image and then runs one
 * class builder after another on it. The mark the runtime keeps on the first class guards the
 * whole run, so a second call returns before it touches the image.
 */
#include "Platform/ScriptRuntime/CoreImage.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "ScriptAPI/Animation/AnimationInternalCalls.h"
#include "ScriptAPI/Animation/Animator.h"
#include "ScriptAPI/Animation/Motion.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/EngineHelpers.h"

namespace DivivUvozev
{
std::vector<std::string> CheckAnimationInternalCalls()
{
    return CheckInternalCallLists({AnimatorInternalCalls(), AnimationEventInternalCalls(), LegacyAnimationInternalCalls()});
}

void RegisterAnimationClasses()
{
    // The first class's shell, kept by the runtime's state, says whether this ran.
    if (ScriptRuntime::ClassOf<RuntimeAnimatorController>()->registered)
        return;
    ScriptRuntime::Image& image = ScriptRuntime::CreateImage(ScriptRuntime::kEngineLibraryName);
    // The guard tests this class, so it must stay among those built here; otherwise the mark would
    // say nothing about the rest.
    ScriptRuntime::ClassBuilder<RuntimeAnimatorController>(image)
        .Name("DivivUvozev", "RuntimeAnimatorController")
        .Base<Object>();
    ScriptRuntime::ClassBuilder<PlayMode>(image).Name("DivivUvozev", "PlayMode");
    ScriptRuntime::ClassBuilder<WrapMode>(image).Name("DivivUvozev", "WrapMode");
    ScriptRuntime::ClassBuilder<Motion>(image).Name("DivivUvozev", "Motion").Base<Object>();
    // Names Motion as its base, which is described just before.
    ScriptRuntime::ClassBuilder<AnimationClip>(image).Name("DivivUvozev", "AnimationClip").Base<Motion>();
    ScriptRuntime::ClassBuilder<Animator>(image).Name("DivivUvozev", "Animator").Base<Behaviour>();
    // The slash in the name marks a type nested in Animation. Its two private fields hold the
    // whole state of a loop over the states.
    ScriptRuntime::ClassBuilder<Animation::Enumerator>(image)
        .Name("DivivUvozev", "Animation/Enumerator")
        .Flags(ScriptRuntime::kClassSealed)
        .Implements<System::Collections::IEnumerator>()
        .Field("m_Outer", &Animation::Enumerator::m_Outer, ScriptRuntime::kFieldPrivate)
        .Field("m_CurrentIndex", &Animation::Enumerator::m_CurrentIndex, ScriptRuntime::kFieldPrivate)
        .Method<&Animation::Enumerator::MoveNext>("MoveNext")
        .Method<&Animation::Enumerator::get_Current>("get_Current")
        .Method<&Animation::Enumerator::Reset>("Reset");
}
} // namespace DivivUvozev
