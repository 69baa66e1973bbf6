// Natives of Sprite and Sprites.DataUtility.
#include "Runtime/Graphics/Sprites/Sprite.h"
#include "Runtime/ScriptBindings/Math/InternalCallList.h"
#include "Runtime/ScriptBindings/Math/ValueConversions.h"
#include "Runtime/ScriptBindings/Rendering/RenderingBindings.h"
#include "Runtime/ScriptBindings/Rendering/RenderingObjectConversion.h"
#include "ScriptAPI/Rendering/Sprite.h"
#include <utility>

namespace
{
namespace S = DivivUvozev;


// A null texture, or one never connected, gives null; a destroyed one raises.
Ref<S::Sprite> Create(S::Texture2D* texture, S::Rect* rect, S::Vector2* pivot, float pixelsPerUnit, uint32_t extrude,
                      S::SpriteMeshType meshType, S::Vector4* border)
{
    // The null test must come first because the second test reads through the pointer. The ID test
    // must precede the strict conversion, which would raise for a texture that was never connected
    // instead of giving null.
    if (!texture || texture->GetInstanceID() == 0)
        return nullptr;
    // A destroyed texture still has a nonzero ID, so it gets past the test above and raises here.
    Texture2D& source = ScriptingObjectToTexture2DChecked(texture);
    // The mesh type crosses as its plain number, so the script enum's values must match the ones
    // the engine function expects.
    Sprite* sprite = CreateSpriteFromScript(&source, ToEngine(*rect), ToEngine(*pivot), pixelsPerUnit, extrude,
                                            int(meshType), ToEngine(*border));
    return ScriptingWrapperFor<S::Sprite>(sprite);
}

Sprite& SpriteSelf(S::Sprite* self) { return ScriptingObjectToChecked<Sprite>(self); }
S::Rect SpriteGetRect(S::Sprite* self) { return ToScript(SpriteSelf(self).GetRect()); }
// Script and engine name this differently, but the number is passed through without being
// inverted.
float GetPixelsPerUnit(S::Sprite* self) { return SpriteSelf(self).GetPixelsToUnits(); }

Ref<S::Texture2D> SpriteGetTexture(S::Sprite* self)
{
    // The const view selects the read-only GetRenderData, so asking for the texture cannot go
    // through mutable access to the render data.
    return ScriptingWrapperFor<S::Texture2D>(static_cast<Texture2D*>(std::as_const(SpriteSelf(self)).GetRenderData().texture));
}

// The texture rectangle comes from a separate engine helper, not from the GetRect that
// SpriteGetRect uses, so the two may differ.
S::Rect GetTextureRect(S::Sprite* self) { return ToScript(GetSpriteTextureRectFromScript(SpriteSelf(self))); }
S::Vector4 GetBorder(S::Sprite* self) { return ToScript(SpriteSelf(self).GetBorder()); }
S::Vector4 GetInnerUV(S::Sprite* sprite) { return ToScript(SpriteSelf(sprite).GetInnerUV()); }
S::Vector4 GetOuterUV(S::Sprite* sprite) { return ToScript(SpriteSelf(sprite).GetOuterUV()); }
S::Vector4 GetPadding(S::Sprite* sprite) { return ToScript(SpriteSelf(sprite).GetPadding()); }

void GetMinSize(S::Sprite* sprite, S::Vector2* size)
{
    // The size is fetched completely before the output is written; if the sprite raises, the
    // caller's vector keeps its old value.
    const Vector2f minSize = SpriteSelf(sprite).GetMinSize();
    *size = {minSize.x, minSize.y};
}
} // namespace

void RegisterSpriteBindings()
{
    const InternalCallEntry calls[] = {
        {"DivivUvozev.Sprite::INTERNAL_CALL_Create", &Create},
        {"DivivUvozev.Sprite::get_rect", &SpriteGetRect},
        {"DivivUvozev.Sprite::get_pixelsPerUnit", &GetPixelsPerUnit},
        {"DivivUvozev.Sprite::get_texture", &SpriteGetTexture},
        {"DivivUvozev.Sprite::get_textureRect", &GetTextureRect},
        {"DivivUvozev.Sprite::get_border", &GetBorder},
        {"DivivUvozev.Sprites.DataUtility::GetInnerUV", &GetInnerUV},
        {"DivivUvozev.Sprites.DataUtility::GetOuterUV", &GetOuterUV},
        {"DivivUvozev.Sprites.DataUtility::GetPadding", &GetPadding},
        {"DivivUvozev.Sprites.DataUtility::Internal_GetMinSize", &GetMinSize},
    };
    RegisterInternalCalls(calls);
}
