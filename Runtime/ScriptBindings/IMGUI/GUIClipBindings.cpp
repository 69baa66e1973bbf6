// Natives of DivivUvozev.GUIClip over the current GUI state's clip stack,
// which re-expresses the state's current event as the top clip changes.
#include <cstring>
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/ScriptBindings/IMGUI/IMGUIBindings.h"
#include "Runtime/ScriptBindings/Math/InternalCallList.h"
#include "Runtime/ScriptBindings/Math/ValueConversions.h"
#include "ScriptAPI/Math/Matrix4x4.h"
#include "ScriptAPI/Math/Rect.h"

namespace
{
namespace S = DivivUvozev;
static_assert(sizeof(S::Matrix4x4) == sizeof(Matrix4x4f::m_Data), "both are sixteen floats, column-major");

void ClipPush(S::Rect* screenRect, S::Vector2* scrollOffset, S::Vector2* renderOffset, bool resetOffset)
{
    GUIState& state = GetGUIState();
    state.clipState.Push(*state.currentEvent, ToEngine(*screenRect), ToEngine(*scrollOffset), ToEngine(*renderOffset),
                         resetOffset);
}

void ClipPop()
{
    GUIState& state = GetGUIState();
    state.clipState.Pop(*state.currentEvent);
}

void ClipUnclip(S::Vector2* point) { *point = ToScript(GetGUIState().clipState.Unclip(ToEngine(*point))); }

S::Matrix4x4 ClipGetMatrix()
{
    S::Matrix4x4 result;
    std::memcpy(&result, GetGUIState().clipState.GetMatrix().m_Data, sizeof result);
    return result;
}

void ClipSetMatrix(S::Matrix4x4* matrix)
{
    Matrix4x4f value;
    std::memcpy(value.m_Data, matrix, sizeof value.m_Data);
    GUIState& state = GetGUIState();
    state.clipState.SetMatrix(*state.currentEvent, value);
}
} // namespace

void RegisterGUIClipBindings()
{
    const InternalCallEntry calls[] = {
        {"DivivUvozev.GUIClip::INTERNAL_CALL_Push", &ClipPush},
        {"DivivUvozev.GUIClip::Pop", &ClipPop},
        {"DivivUvozev.GUIClip::INTERNAL_CALL_Unclip_Vector2", &ClipUnclip},
        {"DivivUvozev.GUIClip::GetMatrix", &ClipGetMatrix},
        {"DivivUvozev.GUIClip::INTERNAL_CALL_SetMatrix", &ClipSetMatrix},
    };
    RegisterInternalCalls(calls);
}
