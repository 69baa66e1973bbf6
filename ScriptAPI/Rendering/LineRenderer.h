#pragma once
// DivivUvozev.LineRenderer: a strip through a list of points.
#include "ScriptAPI/Core/Components.h"

namespace DivivUvozev
{
class LineRenderer : public Renderer
{
public:
    void SetWidth(float start, float end);
    void SetColors(Color start, Color end);
    // A negative count is logged and taken as 0.
    void SetVertexCount(int32_t count);

    static void INTERNAL_CALL_SetWidth(Ref<LineRenderer> self, float start, float end);
    static void INTERNAL_CALL_SetColors(Ref<LineRenderer> self, Color& start, Color& end);
    static void INTERNAL_CALL_SetVertexCount(Ref<LineRenderer> self, int32_t count);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<LineRenderer>& b);
};
} // namespace DivivUvozev
