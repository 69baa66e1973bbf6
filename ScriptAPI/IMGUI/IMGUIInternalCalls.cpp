/*
 * Gathers the module's internal-call lists for one check, registers its script classes on an image
 * and resets its static state. RegisterIMGUIClasses registers the rendering classes first, then
 * this module's own, and last hands ResetIMGUIStatics to the engine image's reset list. The reset
 * covers fields spread over many classes, and two of them, GUILayoutUtility and GUIStateObjects,
 * clear their own through ResetStatics.
 */
#include "ScriptAPI/IMGUI/IMGUIInternalCalls.h"
#include "ScriptAPI/Core/EngineImage.h"
#include "ScriptAPI/IMGUI/Event.h"
#include "ScriptAPI/IMGUI/ExitGUIException.h"
#include "ScriptAPI/IMGUI/GUI.h"
#include "ScriptAPI/IMGUI/Gizmos.h"
#include "ScriptAPI/IMGUI/Gradient.h"
#include "ScriptAPI/IMGUI/GUIClip.h"
#include "ScriptAPI/IMGUI/GUIContent.h"
#include "ScriptAPI/IMGUI/GUILayout.h"
#include "ScriptAPI/IMGUI/GUILayoutEntry.h"
#include "ScriptAPI/IMGUI/GUILayoutUtility.h"
#include "ScriptAPI/IMGUI/GUISkin.h"
#include "ScriptAPI/IMGUI/GUIStyle.h"
#include "ScriptAPI/IMGUI/GUIScrollGroup.h"
#include "ScriptAPI/IMGUI/GUIWordWrapSizer.h"
#include "ScriptAPI/IMGUI/GUIStateObjects.h"
#include "ScriptAPI/IMGUI/GUIUtility.h"
#include "ScriptAPI/IMGUI/GenericStack.h"
#include "ScriptAPI/IMGUI/PropertyAttributes.h"
#include "ScriptAPI/IMGUI/RectOffset.h"
#include "ScriptAPI/IMGUI/ScrollView.h"
#include "ScriptAPI/IMGUI/SliderHandler.h"
#include "ScriptAPI/IMGUI/TextEditor.h"
#include "ScriptAPI/IMGUI/UserAuthorizationDialog.h"
#include "ScriptAPI/Rendering/RenderingInternalCalls.h"

namespace DivivUvozev
{
std::vector<std::string> CheckIMGUIInternalCalls()
{
    // Each list comes from the source that defines its slots. A module source that gains a list
    // has to be named here too, or its slots stay out of the check.
    return CheckInternalCallLists({EventInternalCalls(), GizmosInternalCalls(), GradientInternalCalls(), GUIClipInternalCalls(), GUIInternalCalls(), GUILayoutUtilityInternalCalls(), GUIWindowInternalCalls(),
                                   GUIStyleInternalCalls(), GUIStyleStateInternalCalls(), GUIUtilityInternalCalls(),
                                 RectOffsetInternalCalls()});
}

void RegisterIMGUIClasses(ScriptRuntime::Image& image)
{
    // Styles and contents hold textures, fonts and materials.
    RegisterRenderingClasses();
    using ScriptRuntime::ClassBuilder;
    // These types have no DescribeScriptClass in use here, so their names are given in place; the
    // classes passed to RegisterClass describe themselves.
    ClassBuilder<EventType>(image).Name("DivivUvozev", "EventType");
    ClassBuilder<EventModifiers>(image).Name("DivivUvozev", "EventModifiers");
    ClassBuilder<FocusType>(image).Name("DivivUvozev", "FocusType");
    ClassBuilder<ScaleMode>(image).Name("DivivUvozev", "ScaleMode");
    ClassBuilder<ImagePosition>(image).Name("DivivUvozev", "ImagePosition");
    ClassBuilder<Internal_DrawArguments>(image).Name("DivivUvozev", "Internal_DrawArguments");
    // The base is named as well, so that script code catching System.Exception also matches this
    // type.
    ClassBuilder<ExitGUIException>(image).Name("DivivUvozev", "ExitGUIException").Base<System::Exception>();
    ScriptRuntime::RegisterClass<Event>(image);
    ScriptRuntime::RegisterClass<Gizmos>(image);
    ScriptRuntime::RegisterClass<Gradient>(image);
    ScriptRuntime::RegisterClass<RectOffset>(image);
    ScriptRuntime::RegisterClass<GUIStateObjects>(image);
    ScriptRuntime::RegisterClass<GUIContent>(image);
    ScriptRuntime::RegisterClass<GUIStyleState>(image);
    ScriptRuntime::RegisterClass<GUIStyle>(image);
    ScriptRuntime::RegisterClass<GUISettings>(image);
    ScriptRuntime::RegisterClass<GUISkin>(image);
    ScriptRuntime::RegisterClass<GUISkin::StyleEnumerator>(image);
    ScriptRuntime::RegisterClass<GUI>(image);
    // The window classes are registered by a function of their own, declared in this module's
    // header.
    RegisterWindowClasses(image);
    ScriptRuntime::RegisterClass<GUIUtility>(image);
    ScriptRuntime::RegisterClass<GUIClip>(image);
    // The slash marks a nested type: Type is declared inside GUILayoutOption.
    ClassBuilder<GUILayoutOption::Type>(image).Name("DivivUvozev", "GUILayoutOption/Type");
    ScriptRuntime::RegisterClass<GUILayoutOption>(image);
    // Base entries come before the classes built on them: GUILayoutEntry stands ahead of
    // GUIWordWrapSizer, which names it as its base. Keep that order when adding a class.
    ScriptRuntime::RegisterClass<GUILayoutEntry>(image);
    ScriptRuntime::RegisterClass<GUILayoutGroup>(image);
    ScriptRuntime::RegisterClass<GUIScrollGroup>(image);
    ScriptRuntime::RegisterClass<GUIWordWrapSizer>(image);
    ScriptRuntime::RegisterClass<GUILayoutUtility::LayoutCache>(image);
    ScriptRuntime::RegisterClass<GUILayoutUtility>(image);
    ScriptRuntime::RegisterClass<GUILayout>(image);
    ScriptRuntime::RegisterClass<TextEditor>(image);
    ScriptRuntime::RegisterClass<UserAuthorizationDialog>(image);
    ScriptRuntime::RegisterClass<SliderState>(image);
    ScriptRuntime::RegisterClass<ScrollViewState>(image);
    ScriptRuntime::RegisterClass<SystemClock>(image);
    // PropertyAttribute precedes the attributes that name it in Base, such as TooltipAttribute and
    // RangeAttribute.
    ScriptRuntime::RegisterClass<PropertyAttribute>(image);
    ScriptRuntime::RegisterClass<ContextMenuItemAttribute>(image);
    ScriptRuntime::RegisterClass<TooltipAttribute>(image);
    ScriptRuntime::RegisterClass<SpaceAttribute>(image);
    ScriptRuntime::RegisterClass<HeaderAttribute>(image);
    ScriptRuntime::RegisterClass<RangeAttribute>(image);
    ScriptRuntime::RegisterClass<TextAreaAttribute>(image);
    ScriptRuntime::RegisterClass<SelectionBaseAttribute>(image);
    ScriptRuntime::RegisterClass<Security>(image);
    ScriptRuntime::RegisterClass<DivivUvozevInternal::GenericStack>(image);
    // Registers the function's address and doesn't call it here; the statics keep their values
    // until the reset list is run.
    AddEngineImageReset(&ResetIMGUIStatics);
}

void ResetIMGUIStatics()
{
    // Both references are dropped together, so no event object of an earlier run stays reachable
    // from here.
    Event::s_Current = Event::s_MasterEvent = nullptr;
    GUIContent::s_None = GUIContent::s_Text = GUIContent::s_Image = GUIContent::s_TextImage = nullptr;
    // The same values as the initializers in GUIUtility's class; a changed initializer has to be
    // changed here as well.
    GUIUtility::s_SkinMode = 0;
    GUIUtility::s_OriginalID = 0;
    // Not every field starts at zero: this one goes to 10, hotTextField and s_WindowID to -1 and
    // showKeyboardFocus to true, so the assignments can't be replaced by a general clearing.
    GUI::scrollStepSize = 10;
    GUI::scrollControlID = 0;
    GUI::hotTextField = -1;
    GUI::nextScrollStepTime = {};
    GUI::scrollTroughSide = 0;
    GUI::s_ScrollViewStates = nullptr;
    GUI::s_Skin = nullptr;
    GUI::s_WindowID = -1;
    GUI::s_ToolTipRect = {};
    GUISkin::ms_Error = nullptr;
    // Emptying this drops whatever handlers were attached, so none from an earlier run is called
    // after the reset.
    GUISkin::m_SkinChanged = nullptr;
    GUISkin::s_Current = nullptr;
    GUIStyle::showKeyboardFocus = true;
    GUIStyle::s_None = nullptr;
    GUILayoutEntry::indent = 0;
    // Left to the classes themselves, so a static added to either belongs in its own ResetStatics
    // rather than in this list.
    GUILayoutUtility::ResetStatics();
    GUIStateObjects::ResetStatics();
}
} // namespace DivivUvozev
