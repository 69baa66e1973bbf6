// Natives of the renderer components: Renderer's enabling and world bounds,
// MeshFilter, TextMesh, LineRenderer and SpriteRenderer.
#include "Runtime/Filters/LineRenderer.h"
#include "Runtime/Filters/MeshFilter.h"
#include "Runtime/Filters/TextMesh.h"
#include "Runtime/Renderers/Sprites/SpriteRenderer.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Graphics/Sprites/Sprite.h"
#include "Runtime/Particles/GameObjectBounds.h"
#include "Runtime/ScriptBindings/Math/InternalCallList.h"
#include "Runtime/ScriptBindings/Math/ValueConversions.h"
#include "Runtime/ScriptBindings/Rendering/RenderingBindings.h"
#include "Runtime/ScriptBindings/Rendering/RenderingObjectConversion.h"
#include "Runtime/Scripting/ScriptingStringArgument.h"
#include "Runtime/Scripting/ScriptingStrings.h"
#include "ScriptAPI/Math/Bounds.h"
#include "ScriptAPI/Rendering/LineRenderer.h"
#include "ScriptAPI/Rendering/MeshFilter.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Rendering/TextMesh.h"

namespace
{
namespace S = DivivUvozev;


// Renderer.
void SetRendererEnabled(S::Renderer* self, bool enabled) { ScriptingObjectToRendererChecked(self).SetEnabled(enabled); }

// The world bounds of the renderer's game object; zero when it is detached.
S::Bounds GetRendererBounds(S::Renderer* self)
{
    // The strict conversion raises for a wrapper without an engine object, so the zero box chosen
    // on the next line stands for a live renderer that has no game object.
    Ruvov::GameObject* gameObject = ScriptingObjectToRendererChecked(self).GetGameObjectPtr();
    const AABB bounds = gameObject != nullptr ? GetRendererMeshOrSpriteWorldBounds(*gameObject) : AABB{};
    S::Bounds out;
    // Both sides keep a centre and an extent, so the numbers are copied one for one; nothing is
    // doubled into a size here.
    out.m_Center = S::Vector3{bounds.m_Center.x, bounds.m_Center.y, bounds.m_Center.z};
    out.m_Extents = S::Vector3{bounds.m_Extent.x, bounds.m_Extent.y, bounds.m_Extent.z};
    return out;
}

// MeshFilter: "mesh" is the filter's own copy, made on first use.
MeshFilter& Filter(S::MeshFilter* self) { return ScriptingObjectToChecked<MeshFilter>(self); }
// Reading can change state, because the first read may make the filter's own copy. Code that just
// needs to look at the geometry should go through GetSharedMesh.
Ref<S::Mesh> GetMesh(S::MeshFilter* self) { return ScriptingWrapperFor<S::Mesh>(Filter(self).GetInstantiatedMesh()); }
// The mesh takes the plain conversion, so a null mesh reaches the filter as a null pointer, while
// a null filter raises.
void SetMesh(S::MeshFilter* self, S::Mesh* mesh) { Filter(self).SetInstantiatedMesh(ScriptingObjectToMesh(mesh)); }
Ref<S::Mesh> GetSharedMesh(S::MeshFilter* self)
{
    // No instantiated copy is requested here, unlike in GetMesh. The cast turns the filter's
    // reference into the plain pointer that the wrapper lookup is given.
    return ScriptingWrapperFor<S::Mesh>(static_cast<Mesh*>(Filter(self).GetSharedMesh()));
}

// TextMesh.
TextMesh& Text(S::TextMesh* self) { return ScriptingObjectToChecked<TextMesh>(self); }
// The pointer carries no length, so the script string ends at the first zero character of the
// text.
Ref<System::String> RendererComponentGetText(S::TextMesh* self) { return ScriptingStringNew(Text(self).GetText().c_str()); }
// The UTF-8 copy is a temporary that lives until SetText returns.
void SetText(S::TextMesh* self, System::String* text) { Text(self).SetText(ScriptingStringArgument{text}.ToUTF8()); }
void GetTextColor(S::TextMesh* self, S::Color* out)
{
    // The text colour is held in 8 bits per channel, so a script may not read back exactly what it
    // set: 0.5 is stored as 128 and returns as 128 / 255, about 0.502.
    const ColorRGBA32 c = Text(self).GetColor();
    *out = S::Color{c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}
// Values outside 0 to 1 are lost here: a channel of 1.5 is stored as 255 and reads back as 1.0.
void SetTextColor(S::TextMesh* self, S::Color* color) { Text(self).SetColor(ColorToColor32Rounded(*color)); }

// LineRenderer.
LineRenderer& Line(S::LineRenderer* self) { return ScriptingObjectToChecked<LineRenderer>(self); }
void SetWidth(S::LineRenderer* self, float start, float end) { Line(self).SetWidth(start, end); }
void SetColors(S::LineRenderer* self, S::Color* start, S::Color* end)
{
    // The colours arrive by address and are read before SetColors runs, so both pointers must
    // refer to valid values.
    Line(self).SetColors(ToEngine(*start), ToEngine(*end));
}
void SetVertexCount(S::LineRenderer* self, int32_t count) { Line(self).SetVertexCount(count); }

// SpriteRenderer.
SpriteRenderer& SpriteDrawer(S::SpriteRenderer* self) { return ScriptingObjectToChecked<SpriteRenderer>(self); }
Ref<S::Sprite> GetSprite(S::SpriteRenderer* self)
{
    return ScriptingWrapperFor<S::Sprite>(static_cast<Sprite*>(SpriteDrawer(self).GetSprite()));
}
void SetSprite(S::SpriteRenderer* self, S::Sprite* sprite)
{
    // The setter takes a persistent reference, so one is rebuilt from the instance ID; the sprite
    // does not go through the strict conversion that self does.
    SpriteDrawer(self).SetSprite(PPtr<Sprite>(PPtrFromScriptingObject(sprite).GetInstanceID()));
}
// The right side is evaluated first, so when self raises, the caller's colour is left unwritten.
void GetSpriteColor(S::SpriteRenderer* self, S::Color* out) { *out = ToScript(SpriteDrawer(self).GetColor()); }
void SetSpriteColor(S::SpriteRenderer* self, S::Color* color) { SpriteDrawer(self).SetColor(ToEngine(*color)); }
} // namespace

void RegisterRendererComponentBindings()
{
    // Each name is the key that ties a script method to its function, and the signatures must
    // agree on both sides. The colour natives take addresses, while get_bounds returns its struct
    // by value; changing a parameter above means changing the script declaration too.
    const InternalCallEntry calls[] = {
        {"DivivUvozev.Renderer::set_enabled", &SetRendererEnabled},
        {"DivivUvozev.Renderer::get_bounds", &GetRendererBounds},
        {"DivivUvozev.MeshFilter::get_mesh", &GetMesh},
        {"DivivUvozev.MeshFilter::set_mesh", &SetMesh},
        {"DivivUvozev.MeshFilter::get_sharedMesh", &GetSharedMesh},
        {"DivivUvozev.TextMesh::get_text", &RendererComponentGetText},
        {"DivivUvozev.TextMesh::set_text", &SetText},
        {"DivivUvozev.TextMesh::INTERNAL_get_color", &GetTextColor},
        {"DivivUvozev.TextMesh::INTERNAL_set_color", &SetTextColor},
        {"DivivUvozev.LineRenderer::INTERNAL_CALL_SetWidth", &SetWidth},
        {"DivivUvozev.LineRenderer::INTERNAL_CALL_SetColors", &SetColors},
        {"DivivUvozev.LineRenderer::INTERNAL_CALL_SetVertexCount", &SetVertexCount},
        {"DivivUvozev.SpriteRenderer::GetSprite_INTERNAL", &GetSprite},
        {"DivivUvozev.SpriteRenderer::SetSprite_INTERNAL", &SetSprite},
        {"DivivUvozev.SpriteRenderer::INTERNAL_get_color", &GetSpriteColor},
        {"DivivUvozev.SpriteRenderer::INTERNAL_set_color", &SetSpriteColor},
    };
    RegisterInternalCalls(calls);
}
