/*
 * Keeps the settings of a sprite graphic and turns them into textured quads. A setter here stores
 * its value and marks the graphic dirty when the value changed; OnFillVBO then picks one layout by
 * m_Type and appends its quads to the vertex list. Positions are in canvas units and UVs in
 * texture fractions, with pixelsPerUnit converting between sprite pixels and units. Hit testing
 * runs the other way: a screen point becomes a local point, then a sprite pixel through
 * MapCoordinate, and that pixel's alpha decides.
 */
#include "ScriptAPI/UI/Core/Image.h"
#include <string>
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptAPI/Core/Attributes.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/EngineHelpers.h"
#include "ScriptAPI/Core/RorodOzorirozo.h"
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/UIBase/SetPropertyUtility.h"
#include "ScriptAPI/UI/RectTransformUtility.h"

namespace DivivUvozev::UI
{
namespace
{
// Stands in for the sprite's density without m_Sprite and for the canvas's without a canvas; with
// neither, pixelsPerUnit() is 1.
constexpr float kDefaultPixelsPerUnit = 100;

// Null text becomes an empty string, so a message can be joined without a check.
std::string Utf8(const Ref<System::String>& text) { return text.Get() ? text->ToUTF8() : std::string(); }

// Scales one axis's two borders down together when they overlap its size.
void FitBorders(float& low, float& high, float size)
{
    // Borders of 30 and 10 on a size of 20 get the ratio 0.5 and become 15 and 5, which just meet.
    // The test for 0 matters when the size is negative and both borders are 0, where the division
    // would fail.
    const float combined = low + high;
    if (size < combined && combined != 0)
    {
        const float ratio = size / combined;
        low *= ratio;
        high *= ratio;
    }
}
} // namespace

void Image::set_sprite(Ref<Sprite> value)
{
    // The sprite feeds mainTexture and the preferred size as well as the mesh, so everything is
    // marked dirty, not just the vertices.
    if (SetPropertyUtility::SetClass(m_Sprite, std::move(value)))
        SetAllDirty();
}

void Image::set_overrideSprite(Ref<Sprite> value)
{
    // Setting null takes the override off, and overrideSprite() falls back to m_Sprite.
    if (SetPropertyUtility::SetClass(m_OverrideSprite, std::move(value)))
        SetAllDirty();
}

void Image::set_type(Type value)
{
    if (SetPropertyUtility::SetStruct(m_Type, value))
        SetVerticesDirty();
}

void Image::set_preserveAspect(bool value)
{
    if (SetPropertyUtility::SetStruct(m_PreserveAspect, value))
        SetVerticesDirty();
}

void Image::set_fillCenter(bool value)
{
    if (SetPropertyUtility::SetStruct(m_FillCenter, value))
        SetVerticesDirty();
}

void Image::set_fillMethod(FillMethod value)
{
    // Setting the current method again returns here and keeps the origin. A real change drops it,
    // because origins are numbered per method: 3 is a valid radial origin but means nothing to a
    // horizontal wipe. Callers that set both must set the method first.
    if (!SetPropertyUtility::SetStruct(m_FillMethod, value))
        return;
    SetVerticesDirty();
    m_FillOrigin = 0;
}

void Image::set_fillAmount(float value)
{
    // Clamped before the comparison, so setting 1.5 on a full image changes nothing and marks
    // nothing dirty.
    if (SetPropertyUtility::SetStruct(m_FillAmount, Mathf::Clamp01(value)))
        SetVerticesDirty();
}

void Image::set_fillClockwise(bool value)
{
    if (SetPropertyUtility::SetStruct(m_FillClockwise, value))
        SetVerticesDirty();
}

void Image::set_fillOrigin(int32_t value)
{
    // A value out of range is stored as it is; GenerateFilledSprite draws it as origin 0 until
    // OnAfterDeserialize resets it.
    if (SetPropertyUtility::SetStruct(m_FillOrigin, value))
        SetVerticesDirty();
}

// A sprite whose texture is gone draws with the white texture.
Ref<Texture> Image::mainTexture()
{
    Ref<Sprite> drawn = overrideSprite();
    if (drawn == nullptr)
        return s_WhiteTexture;
    Ref<Texture> texture = drawn->texture();
    return texture != nullptr ? texture : s_WhiteTexture;
}

bool Image::hasBorder()
{
    Ref<Sprite> drawn = overrideSprite();
    // One nonzero side is enough to count as a border.
    return drawn != nullptr && drawn->border().sqrMagnitude() > 0;
}

float Image::pixelsPerUnit()
{
    // The density is read from m_Sprite even while an override is drawn. A sprite at 200 on a
    // canvas at 100 gives 2, so 64 sprite pixels cover 32 canvas units.
    float spritePixelsPerUnit = kDefaultPixelsPerUnit;
    if (m_Sprite != nullptr)
        spritePixelsPerUnit = m_Sprite->pixelsPerUnit();
    float referencePixelsPerUnit = kDefaultPixelsPerUnit;
    if (Ref<Canvas> owner = canvas(); owner != nullptr)
        referencePixelsPerUnit = owner->referencePixelsPerUnit();
    return spritePixelsPerUnit / referencePixelsPerUnit;
}

void Image::SetNativeSize()
{
    Ref<Sprite> drawn = overrideSprite();
    if (drawn == nullptr)
        return;
    Rect spriteRect = drawn->rect();
    const float w = spriteRect.width() / pixelsPerUnit();
    const float h = spriteRect.height() / pixelsPerUnit();
    Ref<RectTransform> rect = rectTransform();
    // sizeDelta is measured relative to the anchors, so it equals the real size only once both
    // anchors coincide. The maximum is moved onto the minimum before the size is set.
    rect->set_anchorMax(rect->anchorMin());
    rect->set_sizeDelta({w, h});
    SetAllDirty();
}

void Image::OnAfterDeserialize()
{
    const bool linear = m_FillMethod == FillMethod::Horizontal || m_FillMethod == FillMethod::Vertical;
    // Linear wipes have origins 0 and 1, radial ones 0 to 3. A stored 2 survives under Radial90
    // but becomes 0 under Horizontal.
    if (m_FillOrigin < 0 || (linear && m_FillOrigin > 1) || m_FillOrigin > 3)
        m_FillOrigin = 0;
    // Loaded values do not pass through set_fillAmount, so its range is enforced again here.
    m_FillAmount = Mathf::Clamp(m_FillAmount, 0.0f, 1.0f);
}

float Image::preferredWidth()
{
    Ref<Sprite> drawn = overrideSprite();
    if (drawn == nullptr)
        return 0;
    // A sliced or tiled image can stretch or repeat its middle, so it asks only for the sprite's
    // minimum size. The other types ask for the full sprite: 64 pixels at a ratio of 2 prefer 32
    // units.
    if (m_Type == Type::Sliced || m_Type == Type::Tiled)
        return Sprites::DataUtility::GetMinSize(drawn).x / pixelsPerUnit();
    return drawn->rect().size().x / pixelsPerUnit();
}

float Image::preferredHeight()
{
    Ref<Sprite> drawn = overrideSprite();
    if (drawn == nullptr)
        return 0;
    // The same choice as in preferredWidth, taken on the y axis.
    if (m_Type == Type::Sliced || m_Type == Type::Tiled)
        return Sprites::DataUtility::GetMinSize(drawn).y / pixelsPerUnit();
    return drawn->rect().size().y / pixelsPerUnit();
}

void Image::OnFillVBO(VertexList& vbo)
{
    // Without a sprite the base class draws the graphic. The sliced and tiled generators rely on
    // this check, since they use the drawn sprite without testing it.
    if (overrideSprite() == nullptr)
    {
        Graphic::OnFillVBO(vbo);
        return;
    }
    switch (m_Type)
    {
    // Only the simple and filled layouts honour m_PreserveAspect; sliced and tiled ones cover the
    // whole rectangle.
    case Type::Simple: GenerateSimpleSprite(vbo, m_PreserveAspect); break;
    case Type::Sliced: GenerateSlicedSprite(vbo); break;
    case Type::Tiled: GenerateTiledSprite(vbo); break;
    case Type::Filled: GenerateFilledSprite(vbo, m_PreserveAspect); break;
    }
}

UIVertex Image::TemplateVertex()
{
    // Carries the tint shared by all corners of the image; AddQuad replaces the position and first
    // UV for each corner.
    UIVertex vert = UIVertex::simpleVert;
    vert.color = Color32(color());
    return vert;
}

// Returns the edges of the drawn area as left, bottom, right, top, with the sprite's transparent
// padding left out.
Vector4 Image::GetDrawingDimensions(bool shouldPreserveAspect)
{
    Ref<Sprite> drawn = overrideSprite();
    const Vector4 padding = drawn == nullptr ? Vector4() : Sprites::DataUtility::GetPadding(drawn);
    const Vector2 size = drawn == nullptr ? Vector2() : drawn->rect().size();
    Rect r = GetPixelAdjustedRect();
    const int32_t spriteW = Mathf::RoundToInt(size.x);
    const int32_t spriteH = Mathf::RoundToInt(size.y);
    // Padding as fractions of the sprite: 10 on the left and 20 on the right of a 100 pixel sprite
    // give 0.1 and 0.8, so a rectangle 200 wide starting at 0 is drawn from 20 to 160.
    const Vector4 v(padding.x / spriteW, padding.y / spriteH, (spriteW - padding.z) / spriteW,
                    (spriteH - padding.w) / spriteH);
    if (shouldPreserveAspect && size.sqrMagnitude() > 0)
    {
        const float spriteRatio = size.x / size.y;
        const float rectRatio = r.width() / r.height();
        const Vector2 pivot = rectTransform()->pivot();
        // The axis with room to spare shrinks, and the pivot decides where the spare room goes. A
        // 200 by 100 sprite in a 100 by 100 rectangle gets a height of 50; with pivot.y at 0.5 it
        // moves up by 25 and sits in the middle.
        if (spriteRatio > rectRatio)
        {
            const float old = r.height();
            r.set_height(r.width() * (1 / spriteRatio));
            r.set_y(r.y() + (old - r.height()) * pivot.y);
        }
        else
        {
            const float old = r.width();
            r.set_width(r.height() * spriteRatio);
            r.set_x(r.x() + (old - r.width()) * pivot.x);
        }
    }
    return {r.x() + r.width() * v.x, r.y() + r.height() * v.y, r.x() + r.width() * v.z, r.y() + r.height() * v.w};
}

void Image::AddQuad(VertexList& vbo, const UIVertex& v, Vector2 posMin, Vector2 posMax, Vector2 uvMin, Vector2 uvMax)
{
    // Corners run bottom left, top left, top right, bottom right. RadialCut finds a corner's
    // neighbours by this order, so positions and UVs must both keep it.
    AddQuad(vbo, v, Quad{{{posMin.x, posMin.y}, {posMin.x, posMax.y}, {posMax.x, posMax.y}, {posMax.x, posMin.y}}},
            Quad{{{uvMin.x, uvMin.y}, {uvMin.x, uvMax.y}, {uvMax.x, uvMax.y}, {uvMax.x, uvMin.y}}});
}

void Image::GenerateSimpleSprite(VertexList& vbo, bool preserveAspect)
{
    const Vector4 v = GetDrawingDimensions(preserveAspect);
    Ref<Sprite> drawn = overrideSprite();
    const Vector4 uv = drawn == nullptr ? Vector4() : Sprites::DataUtility::GetOuterUV(drawn);
    AddQuad(vbo, TemplateVertex(), {v.x, v.y}, {v.z, v.w}, {uv.x, uv.y}, {uv.z, uv.w});
}

Vector4 Image::GetAdjustedBorders(Vector4 border, Rect rect)
{
    // A border holds left, bottom, right, top, so x pairs with z and y with w. Each axis is fitted
    // on its own: a narrow rectangle shrinks the side borders and leaves the top and bottom alone.
    const Vector2 size = rect.size();
    FitBorders(border.x, border.z, size.x);
    FitBorders(border.y, border.w, size.y);
    return border;
}

void Image::GenerateSlicedSprite(VertexList& vbo)
{
    // The drawn sprite is known to exist here; its border decides hasBorder.
    Ref<Sprite> drawn = overrideSprite();
    const Vector4 spriteBorder = drawn->border();
    // Without a border the grid would be just its centre cell, so one plain quad does. It covers
    // the full rectangle, as m_PreserveAspect does not apply to sliced images.
    if (!(spriteBorder.sqrMagnitude() > 0))
    {
        GenerateSimpleSprite(vbo, false);
        return;
    }
    const Vector4 outer = Sprites::DataUtility::GetOuterUV(drawn);
    const Vector4 inner = Sprites::DataUtility::GetInnerUV(drawn);
    const float ppu = pixelsPerUnit();
    const Vector4 padding = Sprites::DataUtility::GetPadding(drawn) / ppu;
    const Rect r = GetPixelAdjustedRect();
    const Vector4 border = GetAdjustedBorders(spriteBorder / ppu, r);

    Quad vertScratch;
    Quad uvScratch;
    // Entries 0 and 3 are the outer edges, moved in by the padding; 1 and 2 are the border lines,
    // measured from the rectangle's own edges. With a width of 100, borders of 10 and no padding
    // the x values are 0, 10, 90 and 100. They count from 0 until the loop below adds the
    // rectangle's origin.
    vertScratch[0] = {padding.x, padding.y};
    vertScratch[3] = {r.width() - padding.z, r.height() - padding.w};
    vertScratch[1] = {border.x, border.y};
    vertScratch[2] = {r.width() - border.z, r.height() - border.w};
    for (Vector2& line : vertScratch)
        line = {line.x + r.x(), line.y + r.y()};
    // Each UV line must have the same index as the position line it belongs to, since
    // AddSlicedQuads pairs them by index.
    uvScratch[0] = {outer.x, outer.y};
    uvScratch[1] = {inner.x, inner.y};
    uvScratch[2] = {inner.z, inner.w};
    uvScratch[3] = {outer.z, outer.w};

    AddSlicedQuads(vbo, TemplateVertex(), vertScratch, uvScratch, m_FillCenter);
}

void Image::GenerateTiledSprite(VertexList& vbo)
{
    Ref<Sprite> drawn = overrideSprite();
    const Vector4 outer = Sprites::DataUtility::GetOuterUV(drawn);
    const Vector4 inner = Sprites::DataUtility::GetInnerUV(drawn);
    const Vector4 spriteBorder = drawn->border();
    const Vector2 spriteSize = drawn->rect().size();
    const Rect r = GetPixelAdjustedRect();
    const float ppu = pixelsPerUnit();

    // One tile is the sprite's middle in canvas units: 64 pixels with borders of 8 leave 48, or 24
    // units at a ratio of 2.
    float tileWidth = (spriteSize.x - spriteBorder.x - spriteBorder.z) / ppu;
    float tileHeight = (spriteSize.y - spriteBorder.y - spriteBorder.w) / ppu;
    const Vector4 border = GetAdjustedBorders(spriteBorder / ppu, r);
    const Vector2 uvMin(inner.x, inner.y), uvMax(inner.z, inner.w);
    const float xMin = border.x, xMax = r.width() - border.z;
    const float yMin = border.y, yMax = r.height() - border.w;
    // At most 100 whole tiles per axis, whatever the sprite's size.
    if (tileWidth * 100 < xMax - xMin || tileHeight * 100 < yMax - yMin)
    {
        // Either axis over the limit resets both, so the tiles then take the proportions of the
        // middle area. A tile of no width is caught here too, as long as there is width to cover.
        tileWidth = (xMax - xMin) / 100;
        tileHeight = (yMax - yMin) / 100;
    }

    const UIVertex v = TemplateVertex();
    const Vector2 offset = r.position();
    // Takes corners measured from the rectangle's lower left and adds its position, so the code
    // below can work from 0.
    auto add = [&](Vector2 posMin, Vector2 posMax, Vector2 quadUvMin, Vector2 quadUvMax) {
        AddQuad(vbo, v, {posMin.x + offset.x, posMin.y + offset.y}, {posMax.x + offset.x, posMax.y + offset.y}, quadUvMin,
                quadUvMax);
    };
    // The next tile starts at the unclipped end; the last one shows the
    // matching fraction of the middle, cut rather than squeezed.
    auto forEachTile = [](float start, float end, float tile, float uvFrom, float uvTo, auto&& body) {
        // From 0 to 100 with tiles of 40 this yields 0 to 40, 40 to 80 and a cut tile from 80 to
        // 100.
        for (float t1 = start; t1 < end; t1 += tile)
        {
            float t2 = t1 + tile;
            // Without this exit, a tile of 0 or one lost to float rounding would keep the loop
            // running forever. Written as a negation, it also stops on NaN.
            if (!(t2 > t1))
                return;  // a tile too small to advance at this position
            float clip = uvTo;
            if (t2 > end)
            {
                // Must be computed before t2 is cut back: the tile from 80 to 120 ending at 100
                // shows 20 / 40, half of the UV range.
                clip = uvFrom + (uvTo - uvFrom) * (end - t1) / (t2 - t1);
                t2 = end;
            }
            body(t1, t2, clip);
        }
    };

    // Tiles are repeated as separate quads that each read the inner UVs, not by texture wrapping,
    // so this also works for a sprite that fills just part of its texture.
    if (m_FillCenter)
        forEachTile(yMin, yMax, tileHeight, uvMin.y, uvMax.y, [&](float y1, float y2, float clipV) {
            forEachTile(xMin, xMax, tileWidth, uvMin.x, uvMax.x, [&](float x1, float x2, float clipU) {
                add({x1, y1}, {x2, y2}, uvMin, {clipU, clipV});
            });
        });
    if (!hasBorder())
        return;
    // The side columns use the same vertical steps as the centre, so their seams line up with its
    // rows. Their width is the border's and is not repeated.
    forEachTile(yMin, yMax, tileHeight, uvMin.y, uvMax.y, [&](float y1, float y2, float clipV) {
        add({0, y1}, {xMin, y2}, {outer.x, uvMin.y}, {uvMin.x, clipV});
        add({xMax, y1}, {r.width(), y2}, {uvMax.x, uvMin.y}, {outer.z, clipV});
    });
    // The bottom and top rows repeat along x in the same way, cutting u at the last tile and
    // keeping the full border height.
    forEachTile(xMin, xMax, tileWidth, uvMin.x, uvMax.x, [&](float x1, float x2, float clipU) {
        add({x1, 0}, {x2, yMin}, {uvMin.x, outer.y}, {clipU, uvMin.y});
        add({x1, yMax}, {x2, r.height()}, {uvMin.x, uvMax.y}, {clipU, outer.w});
    });
    // The four corners are drawn once each and do not repeat.
    add({0, 0}, {xMin, yMin}, {outer.x, outer.y}, {uvMin.x, uvMin.y});
    add({xMax, 0}, {r.width(), yMin}, {uvMax.x, outer.y}, {outer.z, uvMin.y});
    add({0, yMax}, {xMin, r.height()}, {outer.x, uvMax.y}, {uvMin.x, outer.w});
    add({xMax, yMax}, {r.width(), r.height()}, {uvMax.x, uvMax.y}, {outer.z, outer.w});
}

// Points beyond the sprite read its edge: the lerps clamp.
bool Image::IsRaycastLocationValid(Vector2 screenPoint, Ref<Camera> eventCamera)
{
    // The default threshold of 1 ends here, so the texture is not read and need not be readable.
    if (m_EventAlphaThreshold >= 1)
        return true;
    Ref<Sprite> drawn = overrideSprite();
    if (drawn == nullptr)
        return true;
    Vector2 local;
    RectTransformUtility::ScreenPointToLocalPointInRectangle(rectTransform(), screenPoint, eventCamera, local);
    const Rect r = GetPixelAdjustedRect();
    const Vector2 pivot = rectTransform()->pivot();
    // The local point is measured from the pivot; this moves its zero to the lower left corner.
    // With a width of 100 and a pivot of 0.5, -50 becomes 0.
    local.x += r.width() * pivot.x;
    local.y += r.height() * pivot.y;
    local = MapCoordinate(local, r);
    const Rect tr = drawn->textureRect();
    const Vector2 normalized(local.x / tr.width(), local.y / tr.height());
    Ref<Texture2D> texture = drawn->texture();
    if (texture == nullptr)
        return true;  // nothing to read: the hit counts
    // Goes from the sprite's part of the texture to a fraction of the whole. With that part
    // starting at 64 and 32 wide in a 128 texture, pixel 16 is 0.5 of the part, texel 80, and u is
    // 0.625.
    const float u = Mathf::Lerp(tr.x(), tr.xMax(), normalized.x) / texture->width();
    const float v = Mathf::Lerp(tr.y(), tr.yMax(), normalized.y) / texture->height();
    try
    {
        return drawn->texture()->GetPixelBilinear(u, v).a >= m_EventAlphaThreshold;
    }
    catch (const ScriptRuntime::ScriptException& e)
    {
        // This one exception type becomes a logged error and the hit counts, so the image stays
        // clickable. Other script exceptions go on to the caller.
        if (!As<RorodOzorirozo>(e.GetException()))
            throw;
        Debug::LogError(System::String::New("Using clickAlphaThreshold lower than 1 on Image whose sprite texture cannot "
                                            "be read. " +
                                            Utf8(e.GetException()->Message()) +
                                            " Also make sure to disable sprite packing for this sprite."),
                        Ref<Object>(this));
        return true;
    }
}

// Maps through m_Sprite; with only an override sprite set, through that one.
Vector2 Image::MapCoordinate(Vector2 local, Rect rect)
{
    // At least one of the two sprites must be set; IsRaycastLocationValid has checked that before
    // the call.
    Ref<Sprite> mapped = m_Sprite != nullptr ? m_Sprite : overrideSprite();
    const Rect spriteRect = mapped->rect();
    if (m_Type == Type::Simple || m_Type == Type::Filled)
        return {local.x * spriteRect.width() / rect.width(), local.y * spriteRect.height() / rect.height()};
    const Vector4 border = mapped->border();
    const Vector4 adjusted = GetAdjustedBorders(border / pixelsPerUnit(), rect);
    // Index i is the low border and i + 2 the high one. Take a 64 pixel sprite with borders of 8
    // in a rectangle of 200 at a ratio of 1: 5 stays 5 and 195 becomes 59, its distance from the
    // far edge kept. Between the borders, 100 becomes 32 when sliced, halfway from 8 to 56, and 52
    // when tiled, since 92 repeats over 48 as 44 and the border adds 8.
    for (int i = 0; i < 2; ++i)
    {
        if (local[i] <= adjusted[i])
            continue;
        if (rect.size()[i] - local[i] <= adjusted[i + 2])
            local[i] -= rect.size()[i] - spriteRect.size()[i];
        else if (m_Type == Type::Sliced)
            local[i] = Mathf::Lerp(border[i], spriteRect.size()[i] - border[i + 2],
                                   Mathf::InverseLerp(adjusted[i], rect.size()[i] - adjusted[i + 2], local[i]));
        else
            local[i] = Mathf::Repeat(local[i] - adjusted[i], spriteRect.size()[i] - border[i] - border[i + 2]) + border[i];
    }
    return local;
}

void Image::DescribeScriptClass(ScriptRuntime::ClassBuilder<Image>& b)
{
    constexpr uint32_t kPrivate = ScriptRuntime::kFieldPrivate;
    // An attribute applies to the class or field listed before it, so the two must move together.
    // m_Sprite also loads from data saved under m_Frame, while m_OverrideSprite is marked as not
    // serialized.
    b.Name("DivivUvozev.UI", "Image")
        .Base<MaskableGraphic>()
        .Implements<ISerializationCallbackReceiver>()
        .Implements<ILayoutElement>()
        .Implements<ICanvasRaycastFilter::Interface>()
        .Attribute(AddComponentMenu::New(System::String::New("UI/Image"), 10))
        .Field("m_Sprite", &Image::m_Sprite, kPrivate)
        .Attribute<SerializeField>()
        .Attribute(FormerlySerializedAsAttribute::New("m_Frame"))
        .Field("m_OverrideSprite", &Image::m_OverrideSprite, kPrivate | ScriptRuntime::kFieldNotSerialized)
        .Field("m_Type", &Image::m_Type, kPrivate)
        .Attribute<SerializeField>()
        .Field("m_PreserveAspect", &Image::m_PreserveAspect, kPrivate)
        .Attribute<SerializeField>()
        .Field("m_FillCenter", &Image::m_FillCenter, kPrivate)
        .Attribute<SerializeField>()
        .Field("m_FillMethod", &Image::m_FillMethod, kPrivate)
        .Attribute<SerializeField>()
        .Field("m_FillAmount", &Image::m_FillAmount, kPrivate)
        .Attribute<SerializeField>()
        .Field("m_FillClockwise", &Image::m_FillClockwise, kPrivate)
        .Attribute<SerializeField>()
        .Field("m_FillOrigin", &Image::m_FillOrigin, kPrivate)
        .Attribute<SerializeField>()
        .Field("m_EventAlphaThreshold", &Image::m_EventAlphaThreshold, kPrivate)
        .Method<&Image::OnBeforeSerialize>("OnBeforeSerialize")
        .Method<&Image::OnAfterDeserialize>("OnAfterDeserialize")
        .Method<&Image::IsRaycastLocationValid>("IsRaycastLocationValid");
}
} // namespace DivivUvozev::UI
