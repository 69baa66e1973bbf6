// Natives of DivivUvozev.Gradient: its engine gradient's life.
#include <utility>
#include "Runtime/Core/Math/Gradient.h"
#include "Runtime/ScriptBindings/IMGUI/IMGUIBindings.h"
#include "Runtime/ScriptBindings/Math/InternalCallList.h"
#include "ScriptAPI/IMGUI/Gradient.h"

namespace
{
namespace S = DivivUvozev;

void GradientInit(S::Gradient* self) { self->m_Ptr = new GradientNEW(); }

void GradientCleanup(S::Gradient* self)
{
    if (self)
        delete static_cast<GradientNEW*>(std::exchange(self->m_Ptr, nullptr));
}
} // namespace

void RegisterGradientBindings()
{
    const InternalCallEntry calls[] = {
        {"DivivUvozev.Gradient::Init", &GradientInit},
        {"DivivUvozev.Gradient::Cleanup", &GradientCleanup},
    };
    RegisterInternalCalls(calls);
}
