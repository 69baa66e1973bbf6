/*
 * Turns a string and its font data into vertices for the canvas, and keeps them current when the
 * text, the font or the font's glyph texture changes. Setters compare first and mark the graphic
 * dirty only on a real change; the later rebuild reaches OnFillVBO, which lays out the text and
 * places the result in the rect. Drawing and size queries use separate generators but build their
 * settings in the same method. Between OnEnable and OnDisable the text is registered with the font
 * update tracker, whose notice of a new glyph texture makes the drawing layout stale.
 */
#include "ScriptAPI/UI/Core/Text.h"
#include <algorithm>
#include "ScriptAPI/Core/Attributes.h"
#include "ScriptAPI/UI/Core/CanvasUpdateRegistry.h"
#include "ScriptAPI/UI/Core/FontUpdateTracker.h"

namespace DivivUvozev::UI
{
namespace
{
bool IsNullOrEmpty(const Ref<System::String>& s) { return !s.Get() || s->Length() == 0; }
} // namespace

// The other methods dereference m_FontData without a check, so it has to be set from construction
// on.
Text::Text() : m_FontData(FontData::defaultFontData()), m_Text(System::String::Empty()) {}

// Created at first use, with the length of the text at that moment passed to the generator. Later
// texts of other lengths reuse the same generator.
Ref<TextGenerator> Text::cachedTextGenerator()
{
    if (!m_TextCache.Get())
        m_TextCache = IsNullOrEmpty(m_Text) ? TextGenerator::New() : TextGenerator::New(m_Text->Length());
    return m_TextCache;
}

// Kept apart from the drawing generator, so that a size query with extents such as (0, 0) does not
// replace the layout being drawn.
Ref<TextGenerator> Text::cachedTextGeneratorForLayout()
{
    if (!m_TextCacheForLayout.Get())
        m_TextCacheForLayout = TextGenerator::New();
    return m_TextCacheForLayout;
}

Ref<Material> Text::defaultMaterial()
{
    // Shared by every Text and fetched once, until ResetStatics clears it.
    if (s_DefaultText == nullptr)
        s_DefaultText = Canvas::GetDefaultCanvasTextMaterial();
    return s_DefaultText;
}

// The font's own texture wins, because the glyph coordinates refer to it. A missing font, material
// or texture falls through to m_Material and then to the base class.
Ref<Texture> Text::mainTexture()
{
    if (Ref<Font> f = font(); f != nullptr)
        if (Ref<Material> fontMaterial = f->material(); fontMaterial != nullptr)
            if (Ref<Texture> texture = fontMaterial->mainTexture(); texture != nullptr)
                return texture;
    if (m_Material != nullptr)
        return m_Material->mainTexture();
    return Graphic::mainTexture();
}

void Text::set_font(Ref<Font> value)
{
    if (Object::CompareBaseObjects(m_FontData->font(), value))
        return;
    // The tracker is handed only the Text, not the font, so untracking has to happen while the old
    // font is still set and tracking after the new one is stored.
    FontUpdateTracker::UntrackText(Ref<Text>(this));
    m_FontData->set_font(std::move(value));
    FontUpdateTracker::TrackText(Ref<Text>(this));
    SetAllDirty();
}

void Text::set_text(Ref<System::String> value)
{
    if (IsNullOrEmpty(value))
    {
        // Null and empty count as the same text, so setting null over an empty string dirties
        // nothing.
        if (IsNullOrEmpty(m_Text))
            return;
        m_Text = System::String::Empty();
        SetVerticesDirty();
        return;
    }
    // Compares the contents, so a different string object with the same characters causes no
    // rebuild.
    if (m_Text.Get() && m_Text->Equals(value.Get()))
        return;
    m_Text = std::move(value);
    SetVerticesDirty();
    SetLayoutDirty();
}

// The getter, the setter and the value must agree on T, which is deduced from all three. The
// comparison is exact, for floats such as the line spacing too.
template <class T>
void Text::SetFontValue(T (FontData::*get)(), void (FontData::*set)(T), T value)
{
    FontData& data = *m_FontData;
    if ((data.*get)() == value)
        return;
    (data.*set)(value);
    SetVerticesDirty();
    SetLayoutDirty();
}

void Text::set_supportRichText(bool value) { SetFontValue(&FontData::richText, &FontData::set_richText, value); }
void Text::set_resizeTextForBestFit(bool value) { SetFontValue(&FontData::bestFit, &FontData::set_bestFit, value); }
void Text::set_resizeTextMinSize(int32_t value) { SetFontValue(&FontData::minSize, &FontData::set_minSize, value); }
void Text::set_resizeTextMaxSize(int32_t value) { SetFontValue(&FontData::maxSize, &FontData::set_maxSize, value); }
void Text::set_alignment(TextAnchor value) { SetFontValue(&FontData::alignment, &FontData::set_alignment, value); }
void Text::set_fontSize(int32_t value) { SetFontValue(&FontData::fontSize, &FontData::set_fontSize, value); }
void Text::set_horizontalOverflow(HorizontalWrapMode value)
{
    SetFontValue(&FontData::horizontalOverflow, &FontData::set_horizontalOverflow, value);
}
void Text::set_verticalOverflow(VerticalWrapMode value)
{
    SetFontValue(&FontData::verticalOverflow, &FontData::set_verticalOverflow, value);
}
void Text::set_lineSpacing(float value) { SetFontValue(&FontData::lineSpacing, &FontData::set_lineSpacing, value); }
void Text::set_fontStyle(FontStyle value) { SetFontValue(&FontData::fontStyle, &FontData::set_fontStyle, value); }

float Text::pixelsPerUnit()
{
    Ref<Canvas> owner = canvas();
    if (owner == nullptr)
        return 1;
    Ref<Font> f = font();
    // A dynamic font is generated at the canvas scale. A font with fixed glyphs has one native
    // size: native 32 shown at size 16 gives 2, and OnFillVBO then halves the vertices.
    if (f == nullptr || f->dynamic())
        return owner->scaleFactor();
    const int32_t own = m_FontData->fontSize(), native = f->fontSize();
    // Keeps the ratio finite and above zero, since the callers divide by it.
    if (own <= 0 || native <= 0)
        return 1;
    return float(native) / float(own);
}

TextGenerationSettings Text::GetGenerationSettings(Vector2 extents)
{
    TextGenerationSettings settings;
    FontData& data = *m_FontData;
    settings.generationExtents = extents;
    Ref<Font> f = data.font();
    // Sizes are passed on for dynamic fonts only; otherwise the three fields keep the defaults of
    // the settings, and pixelsPerUnit does the sizing.
    if (f != nullptr && f->dynamic())
    {
        settings.fontSize = data.fontSize();
        settings.resizeTextMinSize = data.minSize();
        settings.resizeTextMaxSize = data.maxSize();
    }
    settings.textAnchor = data.alignment();
    settings.scaleFactor = pixelsPerUnit();
    settings.color = color();
    settings.font = f;
    settings.pivot = rectTransform()->pivot();
    settings.richText = data.richText();
    settings.lineSpacing = data.lineSpacing();
    settings.fontStyle = data.fontStyle();
    settings.resizeTextForBestFit = data.bestFit();
    settings.updateBounds = false;
    settings.horizontalOverflow = data.horizontalOverflow();
    settings.verticalOverflow = data.verticalOverflow();
    return settings;
}

// Maps the anchor to rect fractions, with x from 0 at the left to 1 at the right and y from 0 at
// the bottom to 1 at the top.
Vector2 Text::GetTextAnchorPivot(TextAnchor anchor)
{
    switch (anchor)
    {
    case TextAnchor::UpperLeft: return {0, 1};
    case TextAnchor::UpperCenter: return {0.5f, 1};
    case TextAnchor::UpperRight: return {1, 1};
    case TextAnchor::MiddleLeft: return {0, 0.5f};
    case TextAnchor::MiddleCenter: return {0.5f, 0.5f};
    case TextAnchor::MiddleRight: return {1, 0.5f};
    case TextAnchor::LowerLeft: return {0, 0};
    case TextAnchor::LowerCenter: return {0.5f, 0};
    case TextAnchor::LowerRight: return {1, 0};
    }
    return {0, 0};
}

void Text::OnFillVBO(VertexList& vbo)
{
    if (font() == nullptr)
        return;
    // Populating can make the font rebuild its texture and call FontTextureChanged on this text.
    // The flag makes that call return, so it neither invalidates the generator in use nor
    // re-enters this method. It has to be cleared again before leaving.
    m_DisableFontTextureChangedCallback = true;
    // Nothing between the layout and the copy changes the rect or the scale.
    const Rect r = rectTransform()->rect();
    const TextGenerationSettings settings = GetGenerationSettings(r.size());
    Ref<TextGenerator> generator = cachedTextGenerator();
    generator->Populate(m_Text, settings);

    const Vector2 pivot = GetTextAnchorPivot(m_FontData->alignment());
    // Picks the rect edge the text is aligned to; centred text takes the left edge and middle text
    // the top one.
    const Vector2 reference(pivot.x == 1 ? r.xMax() : r.xMin(), pivot.y == 0 ? r.yMin() : r.yMax());
    // The shift that pixel adjustment gives the reference corner is applied to the whole text: if
    // x goes from 10.25 to 10, every vertex moves by -0.25 and the spacing of the glyphs stays
    // unchanged.
    const Vector2 roundingOffset = PixelAdjustPoint(reference) - reference;
    const float unitsPerPixel = 1 / settings.scaleFactor;
    const bool offset = roundingOffset != Vector2(0, 0);

    // Scales first and shifts second, because the offset is already in rect units. With a scale
    // factor of 2, a generator x of 40 becomes 20 before the offset is added.
    auto place = [&](UIVertex v) {
        v.position = v.position * unitsPerPixel;
        if (offset)
        {
            v.position.x += roundingOffset.x;
            v.position.y += roundingOffset.y;
        }
        return v;
    };
    if (vbo.Count() == 0)
    {
        // An empty list takes the generator's vertices straight, without the
        // generator's own cached copy in between, and is placed in place.
        generator->GetVertices(Ref<VertexList>(&vbo));
        if (unitsPerPixel != 1 || offset)
            for (UIVertex& v : vbo)
                v = place(v);
    }
    else
    {
        TextGenerator::VertexList& verts = *generator->verts();
        const int32_t count = verts.Count();
        // With 4 vertices in a list of capacity 16, 12 slots are free, so 8 new ones go to indices
        // 4 to 11. With too little room, Add grows the list instead.
        if (vbo.Capacity() - vbo.Count() >= count)
        {
            // Written in place: a reused list already has the room.
            UIVertex* out = vbo.begin() + vbo.Count();
            const UIVertex* in = verts.begin();
            if (unitsPerPixel == 1 && !offset)
                std::copy_n(in, count, out);
            else
                for (int32_t i = 0; i < count; ++i)
                    out[i] = place(in[i]);
            // Writing through the pointer bypasses Add, so the size and the version have to be
            // advanced by hand; otherwise the list would not count the new vertices.
            vbo._size += count;
            ++vbo._version;
        }
        else
            for (int32_t i = 0; i < count; ++i)
                vbo.Add(place(verts[i]));
    }
    m_DisableFontTextureChangedCallback = false;
}

void Text::UpdateGeometry()
{
    if (font() != nullptr)
        Graphic::UpdateGeometry();
}

void Text::FontTextureChanged()
{
    // A destroyed text may still be registered; it removes itself here so that it is not notified
    // again.
    if (IsDestroyed())
    {
        FontUpdateTracker::UntrackText(Ref<Text>(this));
        return;
    }
    if (m_DisableFontTextureChangedCallback)
        return;
    // Done before the active check, so that an inactive text also lays out afresh when it is next
    // drawn.
    cachedTextGenerator()->Invalidate();
    if (!IsActive())
        return;
    // During a rebuild the geometry is refreshed at once instead of being marked dirty for a pass
    // that is already running.
    if (CanvasUpdateRegistry::IsRebuildingGraphics() || CanvasUpdateRegistry::IsRebuildingLayout())
        UpdateGeometry();
    else
        SetAllDirty();
}

float Text::preferredWidth()
{
    // Zero extents ask for the width without regard to the current rect. The result is in
    // generator units, so 120 at 2 pixels per unit returns 60.
    const TextGenerationSettings settings = GetGenerationSettings(Vector2(0, 0));
    return cachedTextGeneratorForLayout()->GetPreferredWidth(m_Text, settings) / pixelsPerUnit();
}

float Text::preferredHeight()
{
    // The height depends on where lines wrap, so the rect's current width is passed in; the width
    // must be settled before this is asked.
    const TextGenerationSettings settings = GetGenerationSettings(Vector2(rectTransform()->rect().size().x, 0));
    return cachedTextGeneratorForLayout()->GetPreferredHeight(m_Text, settings) / pixelsPerUnit();
}

void Text::OnEnable()
{
    MaskableGraphic::OnEnable();
    // While disabled the text was untracked and may have missed a texture rebuild, so the old
    // layout cannot be reused.
    cachedTextGenerator()->Invalidate();
    FontUpdateTracker::TrackText(Ref<Text>(this));
}

void Text::OnDisable()
{
    FontUpdateTracker::UntrackText(Ref<Text>(this));
    MaskableGraphic::OnDisable();
}

// The strings are the names the script runtime knows the members by, and they do not follow a
// rename of the C++ member. Each Attribute call after a Field applies to that field.
void Text::DescribeScriptClass(ScriptRuntime::ClassBuilder<Text>& b)
{
    b.Name("DivivUvozev.UI", "Text")
        .Base<MaskableGraphic>()
        .Implements<ILayoutElement>()
        .Attribute(AddComponentMenu::New(System::String::New("UI/Text"), 11))
        .Field("m_FontData", &Text::m_FontData, ScriptRuntime::kFieldPrivate)
        .Attribute<SerializeField>()
        .Field("m_Text", &Text::m_Text, ScriptRuntime::kFieldFamily)
        .Attribute<SerializeField>()
        .Method<&Text::OnEnable>("OnEnable")
        .Method<&Text::OnDisable>("OnDisable")
        .Method<&Text::FontTextureChanged>("FontTextureChanged");
}
} // namespace DivivUvozev::UI
