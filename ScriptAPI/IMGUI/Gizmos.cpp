/*
 * Forwards each gizmo call to an engine slot, passing its vectors, colour or matrix by address and
 * keeping no state on this side.
 */
#include "ScriptAPI/IMGUI/Gizmos.h"
#include "ScriptAPI/IMGUI/IMGUIInternalCalls.h"

namespace DivivUvozev
{
namespace
{
InternalCall<void(Vector3*, Vector3*)> s_DrawLine{
    "DivivUvozev.Gizmos::INTERNAL_CALL_DrawLine(DivivUvozev.Vector3&,DivivUvozev.Vector3&)"};
InternalCall<void(Vector3*, Vector3*)> s_DrawWireCube{
    "DivivUvozev.Gizmos::INTERNAL_CALL_DrawWireCube(DivivUvozev.Vector3&,DivivUvozev.Vector3&)"};
InternalCall<void(Vector3*, Vector3*)> s_DrawCube{
    "DivivUvozev.Gizmos::INTERNAL_CALL_DrawCube(DivivUvozev.Vector3&,DivivUvozev.Vector3&)"};
InternalCall<void(Color*)> s_SetColor{"DivivUvozev.Gizmos::INTERNAL_set_color(DivivUvozev.Color&)"};
InternalCall<void(Matrix4x4*)> s_SetMatrix{"DivivUvozev.Gizmos::INTERNAL_set_matrix(DivivUvozev.Matrix4x4&)"};

// GizmosInternalCalls hands this list to CheckIMGUIInternalCalls; a slot missing here would go
// unchecked.
InternalCallSlot* const kGizmosSlots[] = {&s_DrawLine, &s_DrawWireCube, &s_DrawCube, &s_SetColor, &s_SetMatrix};
} // namespace

InternalCallList GizmosInternalCalls() { return kGizmosSlots; }

// The parameters are by-value copies, so the addresses given to the engine are good until the call
// returns and the caller's vectors can't be changed through them. The methods below rely on the
// same rule.
void Gizmos::DrawLine(Vector3 from, Vector3 to) { s_DrawLine(&from, &to); }
void Gizmos::DrawWireCube(Vector3 center, Vector3 size) { s_DrawWireCube(&center, &size); }
void Gizmos::DrawCube(Vector3 center, Vector3 size) { s_DrawCube(&center, &size); }
void Gizmos::set_color(Color value) { s_SetColor(&value); }
void Gizmos::set_matrix(Matrix4x4 value) { s_SetMatrix(&value); }

void Gizmos::DescribeScriptClass(ScriptRuntime::ClassBuilder<Gizmos>& b) { b.Name("DivivUvozev", "Gizmos"); }
} // namespace DivivUvozev
