/*
 * Passes an element's drawing state to the engine through native call slots. Vertices arrive as a
 * list or as an array with a count; both overloads check the limit first, then go on to their own
 * internal method, which makes the native call. Over the limit, the call still goes through with
 * nothing to draw rather than being dropped.
 */
#include "ScriptAPI/UI/CanvasRenderer.h"
#include "ScriptAPI/Rendering/Material.h"
#include <algorithm>
#include "Platform/ScriptRuntime/Boxed.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/RuvovString.h"
#include "ScriptAPI/UI/UIInternalCalls.h"

namespace DivivUvozev
{
namespace
{
// The script signature takes the colour by reference, hence a pointer here, while GetColor returns
// it by value.
InternalCall<void(CanvasRenderer*, Color*)> s_SetColor{
    "DivivUvozev.CanvasRenderer::INTERNAL_CALL_SetColor(DivivUvozev.CanvasRenderer,DivivUvozev.Color&)"};
InternalCall<Color(CanvasRenderer*)> s_GetColor{"DivivUvozev.CanvasRenderer::GetColor()"};
InternalCall<void(CanvasRenderer*, bool)> s_SetIsMask{"DivivUvozev.CanvasRenderer::set_isMask(System.Boolean)"};
InternalCall<void(CanvasRenderer*, Material*, Texture*)> s_SetMaterial{
    "DivivUvozev.CanvasRenderer::SetMaterial(DivivUvozev.Material,DivivUvozev.Texture)"};
// The list travels as a plain object, so the signature does not hold callers to a UIVertex list;
// the SetVertices overload does.
InternalCall<void(CanvasRenderer*, System::Object*)> s_SetVerticesInternal{
    "DivivUvozev.CanvasRenderer::SetVerticesInternal(System.Object)"};
InternalCall<void(CanvasRenderer*, System::Array*, int32_t)> s_SetVerticesInternalArray{
    "DivivUvozev.CanvasRenderer::SetVerticesInternalArray(DivivUvozev.UIVertex[],System.Int32)"};
InternalCall<void(CanvasRenderer*)> s_Clear{"DivivUvozev.CanvasRenderer::Clear()"};
InternalCall<int32_t(CanvasRenderer*)> s_GetAbsoluteDepth{"DivivUvozev.CanvasRenderer::get_absoluteDepth()"};

// In the order the natives are registered.
InternalCallSlot* const kCanvasRendererSlots[] = {&s_SetColor, &s_GetColor, &s_SetIsMask, &s_SetMaterial,
                                                  &s_SetVerticesInternal, &s_SetVerticesInternalArray, &s_Clear,
                                                  &s_GetAbsoluteDepth};

// Shared by both SetVertices overloads. It only logs; emptying the input is left to the caller.
void WarnTooManyVertices(CanvasRenderer* renderer)
{
    auto args = System::ArrayOf<Ref<System::Object>>::New(1);
    args[0] = ScriptRuntime::Box(int32_t{CanvasRenderer::kMaxVertices});  // formats as 65535
    Ref<System::String> message = RuvovString::Format(
        System::String::New("Number of vertices set exceeds {0}, rendering of this element will be skipped").Get(),
        args);
    // The renderer goes along as the context object of the warning.
    Debug::LogWarning(message, Ref<Object>(renderer));
}
} // namespace

InternalCallList CanvasRendererInternalCalls() { return kCanvasRendererSlots; }

// The pointer is to this method's own parameter, so it is valid only while the native call runs.
void CanvasRenderer::SetColor(Color color) { s_SetColor(this, &color); }
Color CanvasRenderer::GetColor() { return s_GetColor(this); }
void CanvasRenderer::set_isMask(bool value) { s_SetIsMask(this, value); }
void CanvasRenderer::SetMaterial(Ref<Material> material, Ref<Texture> texture)
{
    s_SetMaterial(this, material.Get(), texture.Get());
}
void CanvasRenderer::Clear() { s_Clear(this); }
int32_t CanvasRenderer::absoluteDepth() { return s_GetAbsoluteDepth(this); }

void CanvasRenderer::SetVertices(const Ref<System::Collections::Generic::List<UIVertex>>& vertices)
{
    // Must come before Count(), which would otherwise be called through a null reference.
    if (!vertices.Get())
        ScriptRuntime::Raise<System::NullReferenceException>("");
    // The limit itself is allowed: 65535 vertices pass, 65536 are refused.
    if (vertices->Count() > kMaxVertices)
    {
        WarnTooManyVertices(this);
        // The Ref shares the caller's list, so the caller sees it emptied as well.
        vertices->Clear();
    }
    SetVerticesInternal(vertices);
}

void CanvasRenderer::SetVertices(System::ArrayOf<UIVertex> vertices, int32_t size)
{
    // Unlike the list overload, this leaves the caller's array as it was and only drops the count
    // to 0.
    if (size > kMaxVertices)
    {
        WarnTooManyVertices(this);
        size = 0;
    }
    // A negative size becomes 0, so -3 sends no vertices. The array reference is moved, as it is
    // not used again here.
    SetVerticesInternalArray(std::move(vertices), std::max(size, 0));
}

void CanvasRenderer::SetVerticesInternal(Ref<System::Object> vertices) { s_SetVerticesInternal(this, vertices.Get()); }
void CanvasRenderer::SetVerticesInternalArray(System::ArrayOf<UIVertex> vertices, int32_t size)
{
    s_SetVerticesInternalArray(this, vertices.Get(), size);
}

void CanvasRenderer::DescribeScriptClass(ScriptRuntime::ClassBuilder<CanvasRenderer>& b)
{
    b.Name("DivivUvozev", "CanvasRenderer").Base<Component>();
}
} // namespace DivivUvozev
