#include "ScriptAPI/Rendering/Sprite.h"
#include "ScriptAPI/Rendering/RenderingInternalCalls.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"

namespace DivivUvozev
{
namespace
{
InternalCall<Ref<Sprite>(Texture2D*, Rect*, Vector2*, float, uint32_t, SpriteMeshType, Vector4*)> s_Create{
    "DivivUvozev.Sprite::INTERNAL_CALL_Create(DivivUvozev.Texture2D,DivivUvozev.Rect&,DivivUvozev.Vector2&,"
    "System.Single,System.UInt32,DivivUvozev.SpriteMeshType,DivivUvozev.Vector4&)"};
InternalCall<Rect(Sprite*)> s_GetRect{"DivivUvozev.Sprite::get_rect()"};
InternalCall<float(Sprite*)> s_GetPixelsPerUnit{"DivivUvozev.Sprite::get_pixelsPerUnit()"};
InternalCall<Ref<Texture2D>(Sprite*)> s_GetTexture{"DivivUvozev.Sprite::get_texture()"};
InternalCall<Rect(Sprite*)> s_GetTextureRect{"DivivUvozev.Sprite::get_textureRect()"};
InternalCall<Vector4(Sprite*)> s_GetBorder{"DivivUvozev.Sprite::get_border()"};

InternalCall<Ref<Sprite>(SpriteRenderer*)> s_GetSprite{"DivivUvozev.SpriteRenderer::GetSprite_INTERNAL()"};
InternalCall<void(SpriteRenderer*, Sprite*)> s_SetSprite{
    "DivivUvozev.SpriteRenderer::SetSprite_INTERNAL(DivivUvozev.Sprite)"};
InternalCall<void(SpriteRenderer*, Color*)> s_GetColor{
    "DivivUvozev.SpriteRenderer::INTERNAL_get_color(DivivUvozev.Color&)"};
InternalCall<void(SpriteRenderer*, Color*)> s_SetColor{
    "DivivUvozev.SpriteRenderer::INTERNAL_set_color(DivivUvozev.Color&)"};

using UV = InternalCall<Vector4(Sprite*)>;
UV s_GetInnerUV{"DivivUvozev.Sprites.DataUtility::GetInnerUV(DivivUvozev.Sprite)"};
UV s_GetOuterUV{"DivivUvozev.Sprites.DataUtility::GetOuterUV(DivivUvozev.Sprite)"};
UV s_GetPadding{"DivivUvozev.Sprites.DataUtility::GetPadding(DivivUvozev.Sprite)"};
InternalCall<void(Sprite*, Vector2*)> s_GetMinSize{
    "DivivUvozev.Sprites.DataUtility::Internal_GetMinSize(DivivUvozev.Sprite,DivivUvozev.Vector2&)"};

InternalCallSlot* const kSlots[] = {&s_Create, &s_GetRect, &s_GetPixelsPerUnit, &s_GetTexture,
                                    &s_GetTextureRect, &s_GetBorder, &s_GetInnerUV, &s_GetOuterUV,
                                    &s_GetPadding, &s_GetMinSize};
InternalCallSlot* const kRendererSlots[] = {&s_GetSprite, &s_SetSprite, &s_GetColor, &s_SetColor};
} // namespace

InternalCallList SpriteInternalCalls() { return kSlots; }
InternalCallList SpriteRendererInternalCalls() { return kRendererSlots; }

Ref<Sprite> Sprite::Create(Ref<Texture2D> texture, Rect rect, Vector2 pivot, float pixelsPerUnit)
{
    Vector4 border;
    return INTERNAL_CALL_Create(std::move(texture), rect, pivot, pixelsPerUnit, 0, SpriteMeshType::Tight, border);
}

Ref<Sprite> Sprite::INTERNAL_CALL_Create(Ref<Texture2D> texture, Rect& rect, Vector2& pivot, float pixelsPerUnit,
                                         uint32_t extrude, SpriteMeshType meshType, Vector4& border)
{
    return s_Create(texture.Get(), &rect, &pivot, pixelsPerUnit, extrude, meshType, &border);
}

Rect Sprite::rect() { return s_GetRect(this); }
float Sprite::pixelsPerUnit() { return s_GetPixelsPerUnit(this); }
Ref<Texture2D> Sprite::texture() { return s_GetTexture(this); }
Rect Sprite::textureRect() { return s_GetTextureRect(this); }
Vector4 Sprite::border() { return s_GetBorder(this); }

void Sprite::DescribeScriptClass(ScriptRuntime::ClassBuilder<Sprite>& b) { b.Name("DivivUvozev", "Sprite").Base<Object>(); }

Ref<Sprite> SpriteRenderer::GetSprite_INTERNAL() { return s_GetSprite(this); }
void SpriteRenderer::SetSprite_INTERNAL(Ref<Sprite> sprite) { s_SetSprite(this, sprite.Get()); }

Color SpriteRenderer::color()
{
    Color value;
    s_GetColor(this, &value);
    return value;
}

void SpriteRenderer::set_color(Color value) { s_SetColor(this, &value); }

void SpriteRenderer::DescribeScriptClass(ScriptRuntime::ClassBuilder<SpriteRenderer>& b)
{
    b.Name("DivivUvozev", "SpriteRenderer").Base<Renderer>();
}

namespace Sprites
{
Vector4 DataUtility::GetInnerUV(Ref<Sprite> sprite) { return s_GetInnerUV(sprite.Get()); }
Vector4 DataUtility::GetOuterUV(Ref<Sprite> sprite) { return s_GetOuterUV(sprite.Get()); }
Vector4 DataUtility::GetPadding(Ref<Sprite> sprite) { return s_GetPadding(sprite.Get()); }

Vector2 DataUtility::GetMinSize(Ref<Sprite> sprite)
{
    Vector2 size;
    s_GetMinSize(sprite.Get(), &size);
    return size;
}

void DataUtility::DescribeScriptClass(ScriptRuntime::ClassBuilder<DataUtility>& b)
{
    b.Name("DivivUvozev.Sprites", "DataUtility");
}
} // namespace Sprites
} // namespace DivivUvozev
