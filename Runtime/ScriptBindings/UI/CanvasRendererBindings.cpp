// Natives of DivivUvozev.CanvasRenderer.
#include <algorithm>

#include "Platform/ScriptRuntime/List.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/ScriptBindings/Core/ScriptingObjectConversion.h"
#include "Runtime/ScriptBindings/Math/InternalCallList.h"
#include "Runtime/ScriptBindings/UI/UIBindings.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/UI/CanvasRenderer.h"
#include "ScriptAPI/Rendering/Material.h"
#include "ScriptAPI/UI/CanvasRenderer.h"

namespace
{
namespace S = DivivUvozev;
using VertexList = System::Collections::Generic::List<S::UIVertex>;

// Vertex memory is reinterpreted, not converted field by field. This checks the size alone, so a
// change to the fields or their order must be made in both structs.
static_assert(sizeof(S::UIVertex) == sizeof(UI::UIVertex), "both sides copy one 60-byte record");

UI::CanvasRenderer& Self(S::CanvasRenderer* self) { return ScriptingObjectToChecked<UI::CanvasRenderer>(self); }
// Makes no copy: the result points into the script's own vertex memory.
const UI::UIVertex* AsEngineVertices(const S::UIVertex* vertices) { return reinterpret_cast<const UI::UIVertex*>(vertices); }

// The colour arrives by pointer but is returned by value in GetColor; both copy it channel by
// channel.
void SetColor(S::CanvasRenderer* self, S::Color* color) { Self(self).SetColor(ColorRGBAf{color->r, color->g, color->b, color->a}); }
S::Color GetColor(S::CanvasRenderer* self)
{
    const ColorRGBAf& c = Self(self).GetColor();
    return S::Color{c.r, c.g, c.b, c.a};
}
void SetIsMask(S::CanvasRenderer* self, bool value) { Self(self).SetIsMask(value); }
void SetMaterial(S::CanvasRenderer* self, S::Material* material, S::Texture* texture)
{
    // The renderer is converted first, so a bad one is noticed before the material and texture are
    // looked at.
    UI::CanvasRenderer& renderer = Self(self);
    renderer.SetMaterial(ScriptingObjectTo<Ruvov::Material>(material), ScriptingObjectTo<Texture>(texture));
}

void SetVerticesInternal(S::CanvasRenderer* self, System::Object* vertices)
{
    UI::CanvasRenderer& renderer = Self(self);
    // The cast gives null for a null argument and for an object that is not a list of UIVertex.
    // Both are treated like an empty list and clear the vertices.
    auto* list = dynamic_cast<VertexList*>(vertices);
    if (list == nullptr || list->Count() == 0)
        return renderer.SetVertices(nullptr, 0);
    renderer.SetVertices(AsEngineVertices(list->begin()), list->Count());
}

void SetVerticesInternalArray(S::CanvasRenderer* self, System::Array* vertices, int32_t size)
{
    UI::CanvasRenderer& renderer = Self(self);
    const int length = vertices ? int(vertices->Length()) : 0;
    // The requested size is limited to the array: with 4 elements, 6 becomes 4 and -1 becomes 0. A
    // null array has length 0, so its count is 0 and its data is not touched below.
    const int count = std::clamp(size, 0, length);
    // The elements must be UIVertex records, since the array's data is read as such.
    renderer.SetVertices(count > 0 ? AsEngineVertices(reinterpret_cast<const S::UIVertex*>(vertices->Data())) : nullptr,
                         count);
}

void Clear(S::CanvasRenderer* self) { Self(self).Clear(); }
int32_t GetAbsoluteDepth(S::CanvasRenderer* self) { return Self(self).GetAbsoluteDepth(); }
} // namespace

void RegisterCanvasRendererBindings()
{
    // The entry names must match the script declarations exactly, including the INTERNAL_CALL_
    // prefix of the colour setter.
    const InternalCallEntry calls[] = {
        {"DivivUvozev.CanvasRenderer::INTERNAL_CALL_SetColor", &SetColor},
        {"DivivUvozev.CanvasRenderer::GetColor", &GetColor},
        {"DivivUvozev.CanvasRenderer::set_isMask", &SetIsMask},
        {"DivivUvozev.CanvasRenderer::SetMaterial", &SetMaterial},
        {"DivivUvozev.CanvasRenderer::SetVerticesInternal", &SetVerticesInternal},
        {"DivivUvozev.CanvasRenderer::SetVerticesInternalArray", &SetVerticesInternalArray},
        {"DivivUvozev.CanvasRenderer::Clear", &Clear},
        {"DivivUvozev.CanvasRenderer::get_absoluteDepth", &GetAbsoluteDepth},
    };
    RegisterInternalCalls(calls);
}
