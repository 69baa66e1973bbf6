/*
 * Sends the hit test of a GUI layer to its native and describes the two GUI classes to the script
 * runtime, both with Behaviour as their base.
 */
#include "ScriptAPI/Rendering/GUILayer.h"
#include "ScriptAPI/Rendering/RenderingInternalCalls.h"

namespace DivivUvozev
{
namespace
{
InternalCall<Ref<GUIElement>(GUILayer*, Vector3*)> s_HitTest{
    "DivivUvozev.GUILayer::INTERNAL_CALL_HitTest(DivivUvozev.GUILayer,DivivUvozev.Vector3&)"};

InternalCallSlot* const kGUILayerSlots[] = {&s_HitTest};
} // namespace

InternalCallList GUILayerInternalCalls() { return kGUILayerSlots; }

// The native reads the position from this function's own copy, through a pointer valid during the
// call.
Ref<GUIElement> GUILayer::HitTest(Vector3 screenPosition) { return s_HitTest(this, &screenPosition); }

void GUIElement::DescribeScriptClass(ScriptRuntime::ClassBuilder<GUIElement>& b)
{
    b.Name("DivivUvozev", "GUIElement").Base<Behaviour>();
}

void GUILayer::DescribeScriptClass(ScriptRuntime::ClassBuilder<GUILayer>& b)
{
    b.Name("DivivUvozev", "GUILayer").Base<Behaviour>();
}
} // namespace DivivUvozev
