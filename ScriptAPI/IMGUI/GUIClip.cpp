/*
 * Passes clip stack and GUI matrix calls on to the engine through slots, each named by the engine
 * function's full signature. Where that signature takes a parameter by reference, the wrapper
 * passes the address of its own by-value copy. GUIClipInternalCalls hands out the table of these
 * slots.
 */
#include "ScriptAPI/IMGUI/GUIClip.h"
#include "ScriptAPI/IMGUI/IMGUIInternalCalls.h"

namespace DivivUvozev
{
namespace
{
InternalCall<void(Rect*, Vector2*, Vector2*, bool)> s_ClipPush{
    "DivivUvozev.GUIClip::INTERNAL_CALL_Push(DivivUvozev.Rect&,DivivUvozev.Vector2&,DivivUvozev.Vector2&,System.Boolean)"};
InternalCall<void()> s_ClipPop{"DivivUvozev.GUIClip::Pop()"};
InternalCall<void(Vector2*)> s_ClipUnclip{"DivivUvozev.GUIClip::INTERNAL_CALL_Unclip_Vector2(DivivUvozev.Vector2&)"};
InternalCall<Matrix4x4()> s_ClipGetMatrix{"DivivUvozev.GUIClip::GetMatrix()"};
InternalCall<void(Matrix4x4*)> s_ClipSetMatrix{"DivivUvozev.GUIClip::INTERNAL_CALL_SetMatrix(DivivUvozev.Matrix4x4&)"};

// Every slot declared above has its entry here; a new one must be added too, or
// GUIClipInternalCalls will not list it.
InternalCallSlot* const kGUIClipSlots[] = {&s_ClipPush, &s_ClipPop, &s_ClipUnclip, &s_ClipGetMatrix, &s_ClipSetMatrix};
} // namespace

InternalCallList GUIClipInternalCalls() { return kGUIClipSlots; }

void GUIClip::Push(Rect screenRect, Vector2 scrollOffset, Vector2 renderOffset, bool resetOffset)
{
    s_ClipPush(&screenRect, &scrollOffset, &renderOffset, resetOffset);
}

void GUIClip::Pop() { s_ClipPop(); }

Vector2 GUIClip::Unclip(Vector2 pos)
{
    // The engine writes the result over pos, which is this function's copy, so the caller's vector
    // stays in clip space.
    s_ClipUnclip(&pos);
    return pos;
}

Matrix4x4 GUIClip::GetMatrix() { return s_ClipGetMatrix(); }
void GUIClip::SetMatrix(Matrix4x4 m) { s_ClipSetMatrix(&m); }

void GUIClip::DescribeScriptClass(ScriptRuntime::ClassBuilder<GUIClip>& b)
{
    b.Name("DivivUvozev", "GUIClip")
        .Method<&GUIClip::Push>("Push")
        .Method<&GUIClip::Pop>("Pop")
        .Method<&GUIClip::Unclip>("Unclip")
        .Method<&GUIClip::GetMatrix>("GetMatrix")
        .Method<&GUIClip::SetMatrix>("SetMatrix");
}
} // namespace DivivUvozev
