#include "ScriptAPI/IMGUI/IMGUIInternalCalls.h"
#include "ScriptAPI/IMGUI/Event.h"
#include "ScriptAPI/IMGUI/Gizmos.h"
#include "ScriptAPI/IMGUI/Gradient.h"
#include "ScriptAPI/IMGUI/GUIClip.h"
#include "ScriptAPI/IMGUI/GUIContent.h"
#include "ScriptAPI/IMGUI/GUILayoutUtility.h"
#include "ScriptAPI/IMGUI/GUIStateObjects.h"
#include "ScriptAPI/IMGUI/GUIUtility.h"
#include "ScriptAPI/IMGUI/GenericStack.h"
#include "ScriptAPI/IMGUI/RectOffset.h"
#include "ScriptAPI/IMGUI/TextEditor.h"

namespace DivivUvozev
{
std::vector<std::string> CheckIMGUIInternalCalls()
{
    return CheckInternalCallLists({EventInternalCalls(), GizmosInternalCalls(), GradientInternalCalls(), GUIClipInternalCalls(), GUIUtilityInternalCalls(),
                                 RectOffsetInternalCalls()});
}

void RegisterIMGUIClasses(ScriptRuntime::Image& image)
{
    using ScriptRuntime::ClassBuilder;
    ClassBuilder<EventType>(image).Name("DivivUvozev", "EventType");
    ClassBuilder<EventModifiers>(image).Name("DivivUvozev", "EventModifiers");
    ClassBuilder<FocusType>(image).Name("DivivUvozev", "FocusType");
    ScriptRuntime::RegisterClass<Event>(image);
    ScriptRuntime::RegisterClass<Gizmos>(image);
    ScriptRuntime::RegisterClass<Gradient>(image);
    ScriptRuntime::RegisterClass<RectOffset>(image);
    ScriptRuntime::RegisterClass<GUIStateObjects>(image);
    ScriptRuntime::RegisterClass<GUIContent>(image);
    ScriptRuntime::RegisterClass<GUIUtility>(image);
    ScriptRuntime::RegisterClass<GUIClip>(image);
    ScriptRuntime::RegisterClass<GUILayoutUtility>(image);
    ScriptRuntime::RegisterClass<TextEditor>(image);
    ScriptRuntime::RegisterClass<DivivUvozevInternal::GenericStack>(image);
}
} // namespace DivivUvozev
