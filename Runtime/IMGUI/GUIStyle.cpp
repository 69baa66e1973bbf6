/*
 * Picks the look of a GUI element from its mouse, focus and on/off state, draws it, and measures
 * it for layout. Drawing runs from DrawWithControlID, which works out the flags, through Draw,
 * which snaps the rect and picks a style state, to the background and then the content. Measuring
 * goes through the same text generator as drawing, except in CalcMinMaxWidth, which asks for its
 * text unwrapped. Tints, the enabled flag and the visible rect come from the current GUIState, so
 * a state must exist before nearly all of these calls. The clip matrix is shared by the draws:
 * each step sets it before drawing.
 */
#include "Runtime/IMGUI/GUIStyle.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Core/Math/ColorPacking.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Effects/DrawGUITexture.h"
#include "Runtime/Fonts/Font.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/IMGUI/GUIContentLayout.h"
#include "Runtime/IMGUI/GUIDrawingResources.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/Shaders/EnginePropertyNames.h"
#include "Runtime/TextRendering/TextMeshGenerator.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kNullContentLine = 314;
constexpr float kMinWrappingWidth = 32.0f;
constexpr int kAlignmentFromAnchor = 3;
const ColorRGBAf kWhite{1, 1, 1, 1};

// Halves go up on both sides of zero: 2.5 gives 3 and -2.5 gives -2, where std::round would give
// -3. Edges therefore snap the same way wherever they lie.
float StyleRound(float value) { return std::floor(value + 0.5f); }

// Half-open: the right and bottom edges are outside, so a point on the border of two touching
// rects hits just one. A rect of zero width or height contains nothing.
bool StyleRectContains(const Rectf& r, Vector2f p) { return r.x <= p.x && p.x < r.x + r.width && r.y <= p.y && p.y < r.y + r.height; }

ColorRGBAf MultiplyColors(const ColorRGBAf& a, const ColorRGBAf& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Asks for the texture object, not just a nonzero ID. GetStyleState picks special states by this
// test, so a hover state that sets only a text colour is not used.
bool HasBackground(const GUIStyleState& state) { return static_cast<Texture2D*>(PPtr<Texture2D>(state.m_Background)) != nullptr; }

Texture* ContentImage(const GUIContent& content) { return PPtr<Texture>(content.image); }

// The text colour of a state with the GUI's tints, halved when disabled.
ColorRGBAf TintedTextColor(const GUIState& gui, const ColorRGBAf& stateColor, ColorRGBAf& imageColor)
{
    // The text tint is built from imageColor before the halving below. With a tint alpha of 0.8
    // and an opaque state colour, a disabled GUI gives 0.4 for both; halving first would leave the
    // text at 0.2.
    imageColor = MultiplyColors(gui.color, gui.contentColor);
    ColorRGBAf text = MultiplyColors(stateColor, imageColor);
    if (!gui.enabled)
    {
        imageColor.a *= 0.5f;
        text.a *= 0.5f;
    }
    return text;
}

// Rects that do not meet give a zero size, never a negative one: 0..10 and 20..30 give x 20 and
// width max(-10, 0) = 0. DrawContent's test for an empty clip relies on this.
Rectf Intersection(const Rectf& a, const Rectf& b)
{
    const float x = std::max(a.x, b.x), y = std::max(a.y, b.y);
    const float right = std::min(a.x + a.width, b.x + b.width), bottom = std::min(a.y + a.height, b.y + b.height);
    return {x, y, std::max(right - x, 0.0f), std::max(bottom - y, 0.0f)};
}

// The font's own texture wins; without one, the main texture of its default material is used. The
// result is null when there is neither.
Texture* FontTexture(Font& font)
{
    if (auto* texture = dynamic_cast<Texture*>(static_cast<Object*>(font.m_Texture)))
        return texture;
    Ruvov::Material* material = PPtr<Ruvov::Material>(font.m_DefaultMaterial.GetInstanceID());
    return material ? material->GetTexture(EnginePropertyNames::kMainTex) : nullptr;
}

// The generator's mesh at its offset inside the rect, with the clip-text material.
void DrawStyleText(const Rectf& rect, TextMeshGenerator& generator, Font& font)
{
    Ruvov::Material* material = GetClipTextMaterial();
    GfxDevice* device = GetUncheckedGfxDevice();
    if (material == nullptr || device == nullptr)
        return;
    // The text colour was already handed to the generator, so the material stays white and does
    // not tint the text a second time.
    material->SetColor(EnginePropertyNames::kColor, kWhite);
    material->SetTexture(EnginePropertyNames::kMainTex, FontTexture(font));
    const Matrix4x4f savedView = device->GetViewMatrix();
    const Matrix4x4f savedWorld = device->GetWorldMatrix();
    // The mesh is not built at the rect's place: the offset moves it there through the view
    // matrix. Both matrices are put back at the end so that later draws are not shifted too.
    const Vector2f offset = generator.GetTextOffset(rect);
    Matrix4x4f view;
    view.SetTranslate(Vector3f(offset.x, offset.y, 0));
    device->SetViewMatrix(view);
    const int passCount = material->GetPassCount();
    for (int pass = 0; pass < passCount; ++pass)
        if (const ChannelAssigns* channels = material->SetPass(pass, 0))
            generator.RenderRaw(*channels);
    device->SetViewMatrix(savedView);
    device->SetWorldMatrix(savedWorld);
}
} // namespace

GUIContent GUIContent::Fill(std::u16string_view text, std::u16string_view tooltip, int image)
{
    return GUIContent{text, tooltip, image};
}

// Stands in for a null content from the caller: it logs a warning and answers empty content, so
// drawing and measuring can go on.
GUIContent GUIContent::FromNull()
{
    LogAt("GUIContent is null. Use GUIContent.none.", {kNullContentLine}, kLogModeWarning);
    return Fill({}, {}, 0);
}

// The style's own font comes first, then the default font already set, and loading one is the last
// resort. Callers still check the result for null.
Font* GUIStyle::GetFont() const
{
    if (Font* font = PPtr<Font>(m_Font))
        return font;
    if (Font* font = GetDefaultFont())
        return font;
    return LoadDefaultFont();
}

float GUIStyle::GetLineHeight() const
{
    const Font* font = GetFont();
    return font ? font->GetLineSpacing(m_FontSize) : 0.0f;
}

// Later tests override earlier ones: active beats focus, focus beats hover, and disabled beats
// them all. The result refers into m_States, so it lives no longer than the style.
const GUIStyleState& GUIStyle::GetStyleState(bool isHover, bool isActive, bool on, bool hasKeyboardFocus) const
{
    // Indexing from the chosen start lets the same kHover, kFocused and kActive serve both sets.
    // The on states must therefore keep the order of the plain ones in m_States.
    const GUIStyleState* set = &m_States[on ? kOnNormal : kNormal];
    const bool enabled = GetGUIState().enabled;
    const GUIStyleState* candidate = nullptr;
    if (isHover && HasBackground(set[kHover]))
        candidate = &set[kHover];
    // A focused element without a focused background borrows the hover one, even when the mouse is
    // elsewhere.
    if (hasKeyboardFocus)
        candidate = HasBackground(set[kFocused]) ? &set[kFocused] : HasBackground(set[kHover]) ? &set[kHover] : nullptr;
    // Being pressed is not enough: when the mouse is dragged off the element, the pressed look
    // goes away until it returns.
    if (isActive && isHover && HasBackground(set[kActive]))
        candidate = &set[kActive];
    if (!enabled)
        candidate = &m_States[kNormal];
    if (!on)
        return candidate && HasBackground(*candidate) ? *candidate : m_States[kNormal];
    // A disabled element that is on skips its candidate and ends at the on-normal state, so it
    // still shows as on. If that has no background, the plain normal state supplies the text
    // colour as well.
    if (candidate && HasBackground(*candidate) && enabled)
        return *candidate;
    return HasBackground(m_States[kOnNormal]) ? m_States[kOnNormal] : m_States[kNormal];
}

// Padding of 4 left and 6 right turns x 10, width 100 into x 14, width 90. Nothing is clamped, so
// padding larger than the rect gives a negative size.
Rectf GUIStyle::PaddedRect(const Rectf& r) const
{
    return {r.x + float(m_Padding.m_Left), r.y + float(m_Padding.m_Top), r.width - float(m_Padding.m_Left + m_Padding.m_Right),
            r.height - float(m_Padding.m_Top + m_Padding.m_Bottom)};
}

void GUIStyle::DrawWithControlID(const Rectf& position, const GUIContent& content, int controlID, bool on) const
{
    GUIState& gui = GetGUIState();
    const int hot = gui.GetHotControl();
    const bool mouseOver = StyleRectContains(position, gui.currentEvent->mousePosition);
    bool isHover = false;
    if (mouseOver && gui.mouseInsideVisibleRect)
    {
        // Set even for a disabled element or while another control is hot: the mouse is over the
        // GUI either way. GUIManager copies the flag out after the event.
        gui.mouseUsed = true;
        // While some other control owns the mouse, elements under the pointer do not light up.
        isHover = hot == controlID || hot == 0;
    }
    const bool hasKeyboardFocus = gui.enabled && controlID == gui.keyboardControl && gui.keyboardFocusShown;
    const bool isActive = hot == controlID && mouseOver && gui.enabled;
    Draw(position, content, isHover, isActive, on, hasKeyboardFocus);
}

void GUIStyle::Draw(const Rectf& position, const GUIContent& content, bool isHover, bool isActive, bool on,
                    bool hasKeyboardFocus) const
{
    const GUIState& gui = GetGUIState();
    const float width = m_FixedWidth != 0 ? m_FixedWidth : position.width;
    const float height = m_FixedHeight != 0 ? m_FixedHeight : position.height;
    // The edges are rounded, not the size, so neighbours meet without a gap. With x 10.4 and width
    // 20.3 the edges are 10 and 31, and an element starting at 30.7 also begins at 31.
    const float x0 = StyleRound(position.x), x1 = StyleRound(position.x + width);
    const float y0 = StyleRound(position.y), y1 = StyleRound(position.y + height);
    // Only vertical culling: rows of controls above or below the area are common.
    const Rectf& visible = gui.localVisibleRect;
    if (y1 < visible.y || y0 > visible.y + visible.height)
        return;
    const Rectf rect{x0, y0, x1 - x0, y1 - y0};
    // Turning hover off also turns off the pressed look, since GetStyleState shows active only
    // together with hover.
    const GUIStyleState& state = GetStyleState(isHover && gui.controlState->hoverAllowed, isActive, on, hasKeyboardFocus);
    DrawBackground(rect, state);
    DrawContent(rect, content, state);
}

void GUIStyle::DrawBackground(const Rectf& rect, const GUIStyleState& state) const
{
    const GUIState& gui = GetGUIState();
    // Done before the early return, so the matrix matches the visible rect even when there is no
    // background to draw.
    SetGUIClipTextureMatrix(gui.localVisibleRect);
    Texture2D* background = PPtr<Texture2D>(state.m_Background);
    if (background == nullptr)
        return;
    ColorRGBAf color = MultiplyColors(gui.color, gui.backgroundColor);
    if (!gui.enabled)
        color.a *= 0.5f;
    const RectOffset& o = m_Overflow;
    // Overflow enlarges only the background; the content keeps the original rect. With overflow 2
    // left and 3 right, x 10 and width 100 become x 8 and width 105.
    const Rectf grown{rect.x - float(o.m_Left), rect.y - float(o.m_Top), rect.width + float(o.m_Left + o.m_Right),
                      rect.height + float(o.m_Top + o.m_Bottom)};
    DrawTextureWithBorders(grown, background, color, m_Border.m_Left, m_Border.m_Right, m_Border.m_Top, m_Border.m_Bottom);
}

void GUIStyle::DrawContent(const Rectf& rect, const GUIContent& content, const GUIStyleState& state) const
{
    const GUIState& gui = GetGUIState();
    ColorRGBAf imageColor;
    const ColorRGBAf textColor = TintedTextColor(gui, state.m_TextColor, imageColor);
    const Rectf contentRect = PaddedRect(rect);
    Font* font = GetFont();
    TextMeshGenerator* generator = nullptr;
    Vector2f textSize{0, 0};
    // Without a generator the text size stays zero, and the layout below is made for the image
    // alone.
    if (m_ImagePosition != kImageOnly && !content.text.empty() && font != nullptr)
        generator = GetStyleTextGenerator(contentRect, content, font, m_Alignment, m_WordWrap, m_RichText,
                                          PackColor(textColor), m_FontSize, m_FontStyle, m_ImagePosition);
    if (generator)
        textSize = {generator->GetBounds().width, generator->GetBounds().height};
    Texture* image = m_ImagePosition != kTextOnly ? ContentImage(content) : nullptr;
    const Vector2f imageSize = image ? Vector2f{float(image->GetDataWidth()), float(image->GetDataHeight())} : Vector2f{0, 0};
    const GUIContentLayout layout = LayoutGUIContent(contentRect, imageSize, textSize, m_ImagePosition, m_Alignment, m_ContentOffset);

    bool clipped = false;
    // Content that fits its padded rect is held only to the visible rect, even with clipping on.
    if (m_TextClipping == 1 && (layout.totalSize.x > contentRect.width || layout.totalSize.y > contentRect.height))
    {
        const Rectf moved{contentRect.x + m_ContentOffset.x, contentRect.y + m_ContentOffset.y, contentRect.width,
                          contentRect.height};
        // The clip area follows the content offset, and the intersection keeps it from reaching
        // past the visible rect. If nothing is left, the return leaves the matrix as
        // DrawBackground set it.
        const Rectf clip = Intersection(moved, gui.localVisibleRect);
        if (clip.width == 0 || clip.height == 0)
            return;
        SetGUIClipTextureMatrix(clip);
        clipped = true;
    }
    else
        SetGUIClipTextureMatrix(gui.localVisibleRect);
    if (layout.textRect.width != 0 && generator)
        DrawStyleText(layout.textRect, *generator, *font);
    if (layout.imageRect.width != 0)
        DrawTextureWithBorders(layout.imageRect, image, imageColor, 0, 0, 0, 0);
    // The narrower clip must not outlive this element, or the next draw that relies on the matrix
    // would be cut to it.
    if (clipped)
        SetGUIClipTextureMatrix(gui.localVisibleRect);
}

// Answers null when there is no text to measure, which callers treat as zero size. The rect is the
// unpadded one: padding is taken off here.
TextMeshGenerator* GUIStyle::MeasuringGenerator(const Rectf& rect, const GUIContent& content, Font* font) const
{
    if (content.text.empty() || m_ImagePosition == kImageOnly || font == nullptr)
        return nullptr;
    ColorRGBAf imageColor;
    const ColorRGBAf color = TintedTextColor(GetGUIState(), m_States[kNormal].m_TextColor, imageColor);
    return GetStyleTextGenerator(PaddedRect(rect), content, font, m_Alignment, m_WordWrap, m_RichText, PackColor(color),
                                 m_FontSize, m_FontStyle, m_ImagePosition);
}

Vector2f GUIStyle::CalcSize(const GUIContent& content) const
{
    if (m_FixedWidth != 0 && m_FixedHeight != 0)
        return {m_FixedWidth, m_FixedHeight};
    Vector2f text{0, 0}, image{0, 0};
    Font* font = GetFont();
    const TextMeshGenerator* generator = MeasuringGenerator(Rectf{0, 0, 0, 0}, content, font);
    if (generator)
        text = {generator->GetBounds().width, generator->GetBounds().height};
    const Texture* texture = m_ImagePosition != kTextOnly ? ContentImage(content) : nullptr;
    if (texture)
        image = {float(texture->GetDataWidth()), float(texture->GetDataHeight())};
    Vector2f size{0, 0};
    switch (m_ImagePosition)
    {
    case kImageLeft: size = {text.x + image.x, std::max(text.y, image.y)}; break;
    case kImageAbove: size = {std::max(text.x, image.x), text.y + image.y}; break;
    case kImageOnly: size = image; break;
    case kTextOnly: size = text; break;
    default: break;
    }
    // Empty content still gets one line of height, so an element without text does not collapse.
    // Image-only styles are left out and stay at zero.
    if (m_ImagePosition != kImageOnly && generator == nullptr && texture == nullptr)
        size.y = font ? font->GetLineSpacing(m_FontSize) : 0.0f;
    // A fixed size replaces its axis whole, padding included. With fixed width 80, text 50 by 16
    // and padding 4 on every side, the result is 80 by 24.
    return {m_FixedWidth != 0 ? m_FixedWidth : size.x + float(m_Padding.m_Left + m_Padding.m_Right),
            m_FixedHeight != 0 ? m_FixedHeight : size.y + float(m_Padding.m_Top + m_Padding.m_Bottom)};
}

float GUIStyle::CalcHeight(const GUIContent& content, float width) const
{
    if (m_FixedHeight != 0)
        return m_FixedHeight;
    // The height of 1000 is just ample room: it keeps the height from being what shrinks an
    // ordinary image at the left, which would change the width left for wrapping.
    const TextMeshGenerator* generator = MeasuringGenerator(Rectf{0, 0, width, 1000}, content, GetFont());
    const float textHeight = generator ? generator->GetBounds().height : 0.0f;
    const Texture* texture = ContentImage(content);
    const float imageHeight = texture ? float(texture->GetDataHeight()) : 0.0f;
    float height = 0;
    switch (m_ImagePosition)
    {
    case kImageLeft: height = std::max(textHeight, imageHeight); break;
    case kImageAbove: height = imageHeight + textHeight; break;
    case kImageOnly: height = imageHeight; break;
    case kTextOnly: height = textHeight; break;
    default: break;
    }
    // With neither text nor image this is the padding alone; CalcSize's minimum of one line does
    // not apply here.
    return height + float(m_Padding.m_Top + m_Padding.m_Bottom);
}

void GUIStyle::CalcMinMaxWidth(const GUIContent& content, float& minWidth, float& maxWidth) const
{
    if (m_FixedWidth != 0)
    {
        minWidth = maxWidth = m_FixedWidth;
        return;
    }
    float textWidth = 0;
    Font* font = GetFont();
    if (!content.text.empty() && font != nullptr)
    {
        const bool ownFont = m_Font != 0;
        // Asked for directly with wrap width 0, so even a word-wrapping style gets its unwrapped
        // width here, as the maximum needs. Size and style are passed on only when the style names
        // a font of its own.
        const TextMeshGenerator& generator =
            TextMeshGenerator::Get(content.text, font, m_Alignment, kAlignmentFromAnchor, 0.0f, kTabSize, 1.0f, m_RichText,
                                   true, ColorRGBA32{255, 255, 255, 255}, ownFont ? m_FontSize : 0, ownFont ? m_FontStyle : 0);
        textWidth = generator.GetBounds().width;
    }
    maxWidth = textWidth;
    // Wrapping text can shrink to 32 but is never widened to it: text 100 wide gives 32 to 100,
    // text 20 wide gives 20 to 20.
    minWidth = m_WordWrap && textWidth >= kMinWrappingWidth ? kMinWrappingWidth : textWidth;
    if (const Texture* texture = ContentImage(content))
    {
        const float imageWidth = float(texture->GetDataWidth());
        // An image above shares the width with the text, one at the left adds to it. For a text
        // range of 32 to 100 and an image 40 wide, above gives 40 to 100 and left gives 72 to 140.
        switch (m_ImagePosition)
        {
        case kImageOnly: minWidth = maxWidth = imageWidth; break;
        case kImageAbove:
            minWidth = std::max(minWidth, imageWidth);
            maxWidth = std::max(maxWidth, imageWidth);
            break;
        case kImageLeft:
            minWidth += imageWidth;
            maxWidth += imageWidth;
            break;
        default: break;
        }
    }
    const float padding = float(m_Padding.m_Left + m_Padding.m_Right);
    minWidth += padding;
    maxWidth += padding;
}

Vector2f GUIStyle::GetCursorPixelPosition(const Rectf& position, const GUIContent& content, int cursorIndex) const
{
    const TextMeshGenerator* generator = MeasuringGenerator(position, content, GetFont());
    if (generator == nullptr)
        return {0, 0};
    // The content offset is added afterwards because drawing shifts the text by it too; without it
    // the cursor would stand beside its character.
    const Vector2f p = generator->GetCursorPosition(PaddedRect(position), cursorIndex);
    return {p.x + m_ContentOffset.x, p.y + m_ContentOffset.y};
}

// The one way from a style to its text for both drawing and measuring, so wrapped lines break
// alike in both when the rects match. The font must not be null: callers check it first. The
// generator is not the caller's to delete.
TextMeshGenerator* GetStyleTextGenerator(const Rectf& contentRect, const GUIContent& content, Font* font, int alignment,
                                         bool wordWrap, bool richText, ColorRGBA32 color, int fontSize, int fontStyle,
                                         int imagePosition)
{
    float wrapWidth = 0;
    if (wordWrap)
    {
        if (imagePosition == kImageOnly)
            return nullptr;
        wrapWidth = contentRect.width;
        const Texture* image = imagePosition == kImageLeft ? ContentImage(content) : nullptr;
        if (image != nullptr)
        {
            const float iw = float(image->GetDataWidth()), ih = float(image->GetDataHeight());
            // The image is scaled down to fit but never up, and the text wraps in what is left. An
            // image of 64 by 32 in a rect of 100 by 16 gives k 0.5, takes 32 and leaves 68.
            const float k = std::clamp(std::min(contentRect.height / ih, contentRect.width / iw), 0.0f, 1.0f);
            wrapWidth -= StyleRound(iw * k);
        }
    }
    return &TextMeshGenerator::Get(content.text, font, alignment, kAlignmentFromAnchor, wrapWidth, GUIStyle::kTabSize, 1.0f,
                                   richText, true, color, fontSize, fontStyle);
}

// Draws the whole texture over the rect, holding the borders apart; four zeros stretch it evenly.
// The clip matrix must be set beforehand, and without a clip material nothing is drawn.
void DrawTextureWithBorders(const Rectf& rect, Texture* texture, const ColorRGBAf& color, int left, int right, int top,
                            int bottom)
{
    Ruvov::Material* material = GetClipMaterial();
    if (material == nullptr)
        return;
    DrawGUITexture(rect, texture, Rectf{0, 0, 1, 1}, left, right, top, bottom, PackColor(color), material);
}
