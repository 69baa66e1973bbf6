#pragma once
// DivivUvozev.CanvasRenderer: hands one UI element's vertices, colour,
// material and texture to its canvas.
#include "Platform/ScriptRuntime/List.h"
#include "ScriptAPI/Core/Assets.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Core/UIVertex.h"

namespace DivivUvozev
{
class CanvasRenderer : public Component
{
public:
    // The most vertices one element draws; more draw none, with a warning.
    static constexpr int32_t kMaxVertices = 65535;

    void SetColor(Color color);
    Color GetColor();
    void set_isMask(bool value);
    // A null or destroyed material or texture sets none.
    void SetMaterial(Ref<Material> material, Ref<Texture> texture);
    void Clear();
    // Its depth in its canvas; -1 until a canvas has taken it in.
    int32_t absoluteDepth();

    // A null list raises NullReferenceException; more than 65535 vertices
    // warn and empty the caller's list.
    void SetVertices(const Ref<System::Collections::Generic::List<UIVertex>>& vertices);
    // The first size vertices (at most the array's length, never negative);
    // a size over 65535 warns and sets none.
    void SetVertices(System::ArrayOf<UIVertex> vertices, int32_t size);
    void SetVerticesInternal(Ref<System::Object> vertices);
    void SetVerticesInternalArray(System::ArrayOf<UIVertex> vertices, int32_t size);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<CanvasRenderer>& b);
};
} // namespace DivivUvozev
