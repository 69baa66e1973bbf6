// Natives of GUILayer. The layer draws no elements yet, so no element is
// ever under the pointer.
#include "Runtime/ScriptBindings/Math/InternalCallList.h"
#include "Runtime/ScriptBindings/Rendering/RenderingBindings.h"
#include "ScriptAPI/Rendering/GUILayer.h"

namespace
{
namespace S = DivivUvozev;

Ref<S::GUIElement> GUILayerHitTest(S::GUILayer*, S::Vector3*) { return nullptr; }
} // namespace

void RegisterGUILayerBindings()
{
    static const InternalCallEntry calls[] = {
        {"DivivUvozev.GUILayer::INTERNAL_CALL_HitTest", &GUILayerHitTest},
    };
    RegisterInternalCalls(calls);
}
