#include "ScriptAPI/Rendering/Sprite.h"
#include "ScriptAPI/Rendering/RenderingInternalCalls.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"

namespace DivivUvozev
{
namespace
{
InternalCall<Ref<Sprite>(Texture2D*, Rect*, Vector2*, float, uint32_t, SpriteMeshType, Vector4*)> s_SpriteCreate{
    "DivivUvozev.Sprite::INTERNAL_CALL_Create(DivivUvozev.Texture2D,DivivUvozev.Rect&,DivivUvozev.Vector2&,"
    "System.Single,System.UInt32,DivivUvozev.SpriteMeshType,DivivUvozev.Vector4&)"};
InternalCall<Rect(Sprite*)> s_SpriteGetRect{"DivivUvozev.Sprite::get_rect()"};
InternalCall<float(Sprite*)> s_SpriteGetPixelsPerUnit{"DivivUvozev.Sprite::get_pixelsPerUnit()"};
InternalCall<Ref<Texture2D>(Sprite*)> s_SpriteGetTexture{"DivivUvozev.Sprite::get_texture()"};
InternalCall<Rect(Sprite*)> s_SpriteGetTextureRect{"DivivUvozev.Sprite::get_textureRect()"};
InternalCall<Vector4(Sprite*)> s_SpriteGetBorder{"DivivUvozev.Sprite::get_border()"};

InternalCall<Ref<Sprite>(SpriteRenderer*)> s_SpriteGetSprite{"DivivUvozev.SpriteRenderer::GetSprite_INTERNAL()"};
InternalCall<void(SpriteRenderer*, Sprite*)> s_SpriteSetSprite{
    "DivivUvozev.SpriteRenderer::SetSprite_INTERNAL(DivivUvozev.Sprite)"};
InternalCall<void(SpriteRenderer*, Color*)> s_SpriteGetColor{
    "DivivUvozev.SpriteRenderer::INTERNAL_get_color(DivivUvozev.Color&)"};
InternalCall<void(SpriteRenderer*, Color*)> s_SpriteSetColor{
    "DivivUvozev.SpriteRenderer::INTERNAL_set_color(DivivUvozev.Color&)"};

using UV = InternalCall<Vector4(Sprite*)>;
UV s_SpriteGetInnerUV{"DivivUvozev.Sprites.DataUtility::GetInnerUV(DivivUvozev.Sprite)"};
UV s_SpriteGetOuterUV{"DivivUvozev.Sprites.DataUtility::GetOuterUV(DivivUvozev.Sprite)"};
UV s_SpriteGetPadding{"DivivUvozev.Sprites.DataUtility::GetPadding(DivivUvozev.Sprite)"};
InternalCall<void(Sprite*, Vector2*)> s_SpriteGetMinSize{
    "DivivUvozev.Sprites.DataUtility::Internal_GetMinSize(DivivUvozev.Sprite,DivivUvozev.Vector2&)"};

InternalCallSlot* const kSpriteSlots[] = {&s_SpriteCreate, &s_SpriteGetRect, &s_SpriteGetPixelsPerUnit,
                                          &s_SpriteGetTexture, &s_SpriteGetTextureRect, &s_SpriteGetBorder,
                                          &s_SpriteGetInnerUV, &s_SpriteGetOuterUV, &s_SpriteGetPadding,
                                          &s_SpriteGetMinSize};
InternalCallSlot* const kSpriteRendererSlots[] = {&s_SpriteGetSprite, &s_SpriteSetSprite, &s_SpriteGetColor,
                                                  &s_SpriteSetColor};
} // namespace

InternalCallList SpriteInternalCalls() { return kSpriteSlots; }
InternalCallList SpriteRendererInternalCalls() { return kSpriteRendererSlots; }

Ref<Sprite> Sprite::Create(Ref<Texture2D> texture, Rect rect, Vector2 pivot, float pixelsPerUnit)
{
    Vector4 border;
    return INTERNAL_CALL_Create(std::move(texture), rect, pivot, pixelsPerUnit, 0, SpriteMeshType::Tight, border);
}

Ref<Sprite> Sprite::INTERNAL_CALL_Create(Ref<Texture2D> texture, Rect& rect, Vector2& pivot, float pixelsPerUnit,
                                         uint32_t extrude, SpriteMeshType meshType, Vector4& border)
{
    return s_SpriteCreate(texture.Get(), &rect, &pivot, pixelsPerUnit, extrude, meshType, &border);
}

Rect Sprite::rect() { return s_SpriteGetRect(this); }
float Sprite::pixelsPerUnit() { return s_SpriteGetPixelsPerUnit(this); }
Ref<Texture2D> Sprite::texture() { return s_SpriteGetTexture(this); }
Rect Sprite::textureRect() { return s_SpriteGetTextureRect(this); }
Vector4 Sprite::border() { return s_SpriteGetBorder(this); }

void Sprite::DescribeScriptClass(ScriptRuntime::ClassBuilder<Sprite>& b) { b.Name("DivivUvozev", "Sprite").Base<Object>(); }

Ref<Sprite> SpriteRenderer::GetSprite_INTERNAL() { return s_SpriteGetSprite(this); }
void SpriteRenderer::SetSprite_INTERNAL(Ref<Sprite> sprite) { s_SpriteSetSprite(this, sprite.Get()); }

Color SpriteRenderer::color()
{
    Color value;
    s_SpriteGetColor(this, &value);
    return value;
}

void SpriteRenderer::set_color(Color value) { s_SpriteSetColor(this, &value); }

void SpriteRenderer::DescribeScriptClass(ScriptRuntime::ClassBuilder<SpriteRenderer>& b)
{
    b.Name("DivivUvozev", "SpriteRenderer").Base<Renderer>();
}

namespace Sprites
{
Vector4 DataUtility::GetInnerUV(const Ref<Sprite>& sprite) { return s_SpriteGetInnerUV(sprite.Get()); }
Vector4 DataUtility::GetOuterUV(const Ref<Sprite>& sprite) { return s_SpriteGetOuterUV(sprite.Get()); }
Vector4 DataUtility::GetPadding(const Ref<Sprite>& sprite) { return s_SpriteGetPadding(sprite.Get()); }

Vector2 DataUtility::GetMinSize(const Ref<Sprite>& sprite)
{
    Vector2 size;
    s_SpriteGetMinSize(sprite.Get(), &size);
    return size;
}

void DataUtility::DescribeScriptClass(ScriptRuntime::ClassBuilder<DataUtility>& b)
{
    b.Name("DivivUvozev.Sprites", "DataUtility");
}
} // namespace Sprites
} // namespace DivivUvozev
