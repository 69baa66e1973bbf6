/*
 * Sends a line's widths, colours and point count to the natives. Each operation has two entries,
 * an instance method and a static INTERNAL_CALL_ method naming the renderer explicitly, and both
 * end in the same slot.
 */
#include "ScriptAPI/Rendering/LineRenderer.h"
#include "ScriptAPI/Rendering/RenderingInternalCalls.h"

namespace DivivUvozev
{
namespace
{
InternalCall<void(LineRenderer*, float, float)> s_SetWidth{
    "DivivUvozev.LineRenderer::INTERNAL_CALL_SetWidth(DivivUvozev.LineRenderer,System.Single,System.Single)"};
InternalCall<void(LineRenderer*, Color*, Color*)> s_SetColors{
    "DivivUvozev.LineRenderer::INTERNAL_CALL_SetColors(DivivUvozev.LineRenderer,DivivUvozev.Color&,DivivUvozev.Color&)"};
InternalCall<void(LineRenderer*, int32_t)> s_SetVertexCount{
    "DivivUvozev.LineRenderer::INTERNAL_CALL_SetVertexCount(DivivUvozev.LineRenderer,System.Int32)"};

InternalCallSlot* const kLineRendererSlots[] = {&s_SetWidth, &s_SetColors, &s_SetVertexCount};
} // namespace

InternalCallList LineRendererInternalCalls() { return kLineRendererSlots; }

void LineRenderer::SetWidth(float start, float end) { s_SetWidth(this, start, end); }
// Takes the colours by value, so the native sees the addresses of local copies.
void LineRenderer::SetColors(Color start, Color end) { s_SetColors(this, &start, &end); }
void LineRenderer::SetVertexCount(int32_t count) { s_SetVertexCount(this, count); }
void LineRenderer::INTERNAL_CALL_SetWidth(Ref<LineRenderer> self, float start, float end) { s_SetWidth(self.Get(), start, end); }
void LineRenderer::INTERNAL_CALL_SetColors(Ref<LineRenderer> self, Color& start, Color& end)
{
    // Here the addresses are those of the caller's own colours, unlike in SetColors. The renderer
    // comes from self, since a static method has no this.
    s_SetColors(self.Get(), &start, &end);
}
void LineRenderer::INTERNAL_CALL_SetVertexCount(Ref<LineRenderer> self, int32_t count) { s_SetVertexCount(self.Get(), count); }

void LineRenderer::DescribeScriptClass(ScriptRuntime::ClassBuilder<LineRenderer>& b)
{
    b.Name("DivivUvozev", "LineRenderer").Base<Renderer>();
}
} // namespace DivivUvozev
