// Natives of GUILayer: the hit test of the camera's GUI layer.
#include "Runtime/Effects/GUIElement.h"
#include "Runtime/Effects/GUILayer.h"
#include "Runtime/ScriptBindings/Core/ScriptingObjectConversion.h"
#include "Runtime/ScriptBindings/Math/InternalCallList.h"
#include "Runtime/ScriptBindings/Rendering/RenderingBindings.h"
#include "ScriptAPI/Rendering/GUILayer.h"

namespace
{
namespace S = DivivUvozev;

// S::GUILayer is the script's object and ::GUILayer the engine's; the hit test runs on the
// engine's, and its result goes back as a script wrapper.
Ref<S::GUIElement> GUILayerHitTest(S::GUILayer* self, S::Vector3* screenPosition)
{
    ::GUILayer& layer = ScriptingObjectToChecked<::GUILayer>(self);
    // Only x and y reach the test: (10, 20, 0) and (10, 20, 5) hit the same element.
    return ScriptingWrapperFor<S::GUIElement>(layer.HitTest(screenPosition->x, screenPosition->y));
}
} // namespace

void RegisterGUILayerBindings()
{
    const InternalCallEntry calls[] = {
        {"DivivUvozev.GUILayer::INTERNAL_CALL_HitTest", &GUILayerHitTest},
    };
    RegisterInternalCalls(calls);
}
