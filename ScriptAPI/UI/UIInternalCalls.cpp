/*
 * Gathers the UI bindings' internal-call lists into one self-test and registers the UI classes in
 * the engine image. The two functions are independent and cover different sets: the test also
 * takes in the rect transform, font and text generator calls, whose classes are not registered
 * here.
 */
#include "ScriptAPI/UI/UIInternalCalls.h"
#include "Platform/ScriptRuntime/CoreImage.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "ScriptAPI/Core/CoreInternalCalls.h"
#include "ScriptAPI/Rendering/RenderingInternalCalls.h"
#include "ScriptAPI/UI/Canvas.h"
#include "ScriptAPI/UI/CanvasGroup.h"
#include "ScriptAPI/UI/CanvasRenderer.h"
#include "ScriptAPI/UI/RectTransformUtility.h"
#include "ScriptAPI/UI/TrackedReference.h"

namespace DivivUvozev
{
std::vector<std::string> CheckUIInternalCalls()
{
    // Each module owns its slot list, so a new list is tested only once it is added here.
    return CheckInternalCallLists({RectTransformInternalCalls(), RectTransformUtilityInternalCalls(),
                                   CanvasInternalCalls(), FontInternalCalls(), FontMaterialInternalCalls(), TextGeneratorInternalCalls(),
                                   CanvasGroupInternalCalls(), CanvasRendererInternalCalls()});
}

void RegisterUIClasses()
{
    // The first class's shell, kept by the runtime's state, says whether this ran.
    if (ScriptRuntime::ClassOf<RenderMode>()->registered)
        return;
    using ScriptRuntime::ClassBuilder;
    constexpr const char* ns = "DivivUvozev";
    ScriptRuntime::Image& image = ScriptRuntime::CreateImage(ScriptRuntime::kEngineLibraryName);
    // RenderMode is the class the check at the top looks up, so it has to stay among the
    // registrations.
    ClassBuilder<RenderMode>(image).Name(ns, "RenderMode");
    ScriptRuntime::RegisterClass<Canvas>(image);
    // Registered through its nested Interface type and marked as an interface, unlike the classes
    // around it.
    ClassBuilder<ICanvasRaycastFilter::Interface>(image)
        .Name(ns, "ICanvasRaycastFilter")
        .Interface();
    ScriptRuntime::RegisterClass<CanvasGroup>(image);
    ScriptRuntime::RegisterClass<CanvasRenderer>(image);
    ScriptRuntime::RegisterClass<TrackedReference>(image);
    ScriptRuntime::RegisterClass<RectTransformUtility>(image);
}
} // namespace DivivUvozev
