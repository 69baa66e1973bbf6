// Natives of DivivUvozev.Gizmos: the player draws no gizmos.
#include "Runtime/ScriptBindings/IMGUI/IMGUIBindings.h"
#include "Runtime/ScriptBindings/Math/InternalCallList.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Math/Matrix4x4.h"
#include "ScriptAPI/Math/Vector3.h"

namespace
{
namespace S = DivivUvozev;

void DrawShape(S::Vector3*, S::Vector3*) {}
void SetColor(S::Color*) {}
void SetMatrix(S::Matrix4x4*) {}
} // namespace

void RegisterGizmosBindings()
{
    const InternalCallEntry calls[] = {
        {"DivivUvozev.Gizmos::INTERNAL_CALL_DrawLine", &DrawShape},
        {"DivivUvozev.Gizmos::INTERNAL_CALL_DrawWireCube", &DrawShape},
        {"DivivUvozev.Gizmos::INTERNAL_CALL_DrawCube", &DrawShape},
        {"DivivUvozev.Gizmos::INTERNAL_set_color", &SetColor},
        {"DivivUvozev.Gizmos::INTERNAL_set_matrix", &SetMatrix},
    };
    RegisterInternalCalls(calls);
}
