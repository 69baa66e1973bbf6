/*
 * Lays out UTF-8 text into UI vertices, character positions and line records, and avoids the
 * layout when the same text and settings come round again. Populate and Repopulate both go through
 * Reuse, which tries to recolour the last population, then swaps in the one before and tries that.
 * When Populate finds neither usable, Layout runs the formatter once, or repeatedly under best
 * fit, then moves the result by anchor and pivot and turns y upward. KeepForRecolouring then
 * records what RecolourLast compares and needs. The results and their record belong together,
 * since the recorded ranges index into the vertices.
 */
#include "Runtime/TextRendering/TextGeneratorData.h"

#include "Runtime/Base/UnicodeConversion.h"
#include "Runtime/Fonts/Font.h"
#include "Runtime/Fonts/FrameCount.h"
#include "Runtime/TextRendering/TextFormatter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <string>

namespace
{
// The cap is applied before the conversion to int, so a huge product cannot overflow it.
constexpr int kMaxScaledSize = 1000;
constexpr float kUnbounded = 3.4028235e38f;

// Rounds down: a factor of 1.5 and a size of 13 give 19.5, hence 19.
int ScaledSize(float scaleFactor, int size)
{
    const double value = std::floor(double(scaleFactor) * double(size));
    if (!(value > 0))
        return 0; // NaN and negative factors and sizes
    return int(std::min(value, double(kMaxScaledSize)));
}

// Halves go upward for either sign: 2.5 gives 3 and -2.5 gives -2.
float Snap(bool pixelCorrect, float value) { return pixelCorrect ? std::floor(value + 0.5f) : value; }

UI::UIVertex DefaultVertex()
{
    UI::UIVertex vertex;
    vertex.normal = Vector3f{0, 0, -1};
    vertex.color = ColorRGBA32{255, 255, 255, 255};
    vertex.tangent = Vector4f{1, 0, 0, -1};
    return vertex;
}
} // namespace

// Anchors run row by row, so 5 is the middle row's right column. The pivot is measured from the
// bottom while the layout's y points down, hence 1 - pivot.y. With extents (200, 100), a free
// height of 60, anchor 4 and pivot (0.5, 0.5), x is 100 - 100 = 0 and y is 30 - 50 = -20.
Vector3f ComputeAnchorOffset(Vector2f extents, float freeHeight, int anchor, Vector2f pivot, bool pixelCorrect)
{
    // The second modulo brings a negative anchor's column back into 0 to 2.
    const int column = ((anchor % 3) + 3) % 3, row = std::clamp(anchor / 3, 0, 2);
    const float columnTerm = column == 0 ? 0 : column == 1 ? extents.x / 2 : extents.x;
    const float rowTerm = row == 0 ? 0 : row == 1 ? freeHeight / 2 : freeHeight;
    return Vector3f{Snap(pixelCorrect, columnTerm) - extents.x * pivot.x,
                    Snap(pixelCorrect, rowTerm) - extents.y * (1 - pivot.y), 0};
}

// Filled by doubling copies of the first vertex: an element-wise fill of
// the 60-byte vertex is several times slower and runs on every population.
void TextGeneratorData::ResetVertices(std::size_t textLength)
{
    static_assert(std::is_trivially_copyable_v<UI::UIVertex>);
    // The length is in UTF-8 bytes, and valid UTF-8 never has more UTF-16 units than bytes, so
    // four per byte suffice. The extra four also guarantee that vertices[0] exists for an empty
    // text.
    const std::size_t count = textLength * 4 + 4;
    vertices.resize(count);
    vertices[0] = DefaultVertex();
    for (std::size_t filled = 1; filled < count;)
    {
        // Never more than is already filled, so source and destination do not overlap. For 12
        // vertices the chunks are 1, 2, 4 and a last one cut to 4.
        const std::size_t chunk = std::min(filled, count - filled);
        std::memcpy(vertices.data() + filled, vertices.data(), chunk * sizeof(UI::UIVertex));
        filled += chunk;
    }
}

namespace
{
// Everything but the colour, floats by their bits.
bool SameLayoutInputs(const TextGenerationSettings& a, const TextGenerationSettings& b)
{
    // By bits a NaN equals itself and can be reused, while 0 and -0 differ, which costs only a
    // layout.
    auto same = [](float x, float y) { return std::memcmp(&x, &y, sizeof x) == 0; };
    return a.font == b.font && a.fontSize == b.fontSize && same(a.lineSpacing, b.lineSpacing) &&
           same(a.scaleFactor, b.scaleFactor) && a.fontStyle == b.fontStyle && a.richText == b.richText &&
           a.resizeTextForBestFit == b.resizeTextForBestFit && a.resizeTextMinSize == b.resizeTextMinSize &&
           a.resizeTextMaxSize == b.resizeTextMaxSize && a.verticalOverflow == b.verticalOverflow &&
           a.horizontalOverflow == b.horizontalOverflow && a.updateBounds == b.updateBounds &&
           a.textAnchor == b.textAnchor && same(a.generationExtents.x, b.generationExtents.x) &&
           same(a.generationExtents.y, b.generationExtents.y) && same(a.pivot.x, b.pivot.x) &&
           same(a.pivot.y, b.pivot.y) && a.generateOutOfBounds == b.generateOutOfBounds;
}
} // namespace

bool TextGeneratorData::RecolourLast(bool sameText, const TextGenerationSettings& settings)
{
    if (!m_Last.canRecolour || !valid || settings.font == nullptr || !sameText ||
        !SameLayoutInputs(settings, m_Last.settings))
        return false;
    Font& font = *settings.font;
    // The pointer alone is not enough, as another font may come to live at the same address. A
    // changed rebuild count means the kept texture coordinates may no longer point at their
    // glyphs.
    if (font.GetInstanceID() != m_Last.fontID || font.GetTextureRebuildCount() != m_Last.fontRebuilds)
        return false;
    // The glyphs are asked for as a layout asks, so the font counts them as
    // used this frame; should that repack the texture, the text is laid out.
    // Asked again within the frame they are all present and already counted.
    const int frame = CurrentFrameCount();
    if (m_Last.frame != frame)
    {
        const std::uint16_t space = u' ';
        const unsigned style = std::uint32_t(settings.fontStyle) & 3u;
        font.CacheFontForText(&space, 1, m_Last.pixelSize, style, {});
        font.CacheFontForText(reinterpret_cast<const std::uint16_t*>(m_Last.units.data()), int(m_Last.units.size()),
                              m_Last.pixelSize, style, m_Last.formatChanges);
        // Checked before any colour is written, so a refusal leaves the vertices as they were.
        if (font.GetTextureRebuildCount() != m_Last.fontRebuilds)
            return false;
        m_Last.frame = frame;
    }
    // The end is held to the vertex array, which Layout cuts down after the ranges were recorded.
    for (const TextFormatter::VertexRange& range : m_Last.colouredVertices)
        for (std::size_t at = range.first, end = std::min<std::size_t>(range.end, vertices.size()); at < end; ++at)
            vertices[at].color = settings.color;
    m_Last.settings.color = settings.color;
    return true;
}

// Called once the layout is final. The units and the formatter's format changes are moved out, so
// the caller must be done with both. The rebuild count is read after the glyph requests of the
// layout, so a repack they caused does not spoil the record.
void TextGeneratorData::KeepForRecolouring(std::string_view text, const TextGenerationSettings& settings,
                                           std::u16string units, TextFormatter& formatter)
{
    // Best fit records no coloured ranges, so there would be nothing to recolour by. The stale
    // fields left behind do no harm because RecolourLast tests this flag first.
    m_Last.canRecolour = !settings.resizeTextForBestFit;
    if (!m_Last.canRecolour)
        return;
    m_Last.text.assign(text);
    m_Last.units = std::move(units);
    m_Last.settings = settings;
    m_Last.fontID = settings.font->GetInstanceID();
    m_Last.fontRebuilds = settings.font->GetTextureRebuildCount();
    m_Last.pixelSize = formatter.pixelSize;
    m_Last.frame = CurrentFrameCount();
    m_Last.formatChanges = std::move(formatter.formatChanges);
}

void TextGeneratorData::SwapWithPrevious()
{
    std::swap(static_cast<TextGenerationResults&>(*this), m_Previous.results);
    std::swap(m_Last, m_Previous.last);
}

// On a hit in the older population the swap stays in place, so requests alternating between two
// settings keep hitting.
template <class SameText>
bool TextGeneratorData::Reuse(const TextGenerationSettings& settings, SameText sameText, bool restoreWhenMissed)
{
    if (RecolourLast(sameText(m_Last), settings))
        return true;
    // Left before the swap, so that a Populate without a font invalidates the last population and
    // not the older one.
    if (settings.font == nullptr)
        return false;
    // A layout asks one text for its width and its height in turn, with
    // settings of each kind: the population before the last is taken back
    // when asked for again. Missed, it is laid out over, and the last
    // population becomes the one before.
    SwapWithPrevious();
    if (RecolourLast(sameText(m_Last), settings))
        return true;
    // Without the restore, the older population sits in m_Last for Layout to overwrite. With A
    // before B and a request for C, C replaces A and B becomes the previous one.
    if (restoreWhenMissed)
        SwapWithPrevious();
    return false;
}

void TextGeneratorData::Populate(std::string_view text, const TextGenerationSettings& settings)
{
    if (!Reuse(settings, [text](const LastPopulation& last) { return text == last.text; }, false))
        Layout(text, settings);
}

namespace
{
// Byte-wise: the standard comparison of char16_t strings goes unit by unit.
bool SameUnits(std::u16string_view a, std::u16string_view b)
{
    // The empty case keeps memcmp away from the null pointer an empty view may hold.
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(char16_t)) == 0);
}
} // namespace

bool TextGeneratorData::Repopulate(std::u16string_view units, const TextGenerationSettings& settings)
{
    // The units kept are those the layout read, so equal units lay out the same.
    return Reuse(settings, [units](const LastPopulation& last) { return SameUnits(units, last.units); }, true);
}

// Without best fit the loop runs once. With it, the loop is a binary search over sizes followed by
// a final pass at the best one. For a minimum of 10, a maximum of 40, a font size of 14 and 21 as
// the largest that fits, it tries 14, 27, 20, 23, 21 and 22, then lays out 21 for good.
void TextGeneratorData::Layout(std::string_view text, const TextGenerationSettings& settings)
{
    // Cleared first, so the early return leaves nothing that could be reused.
    m_Last.canRecolour = false;
    valid = false;
    if (settings.font == nullptr)
        return;
    const int anchor = std::clamp(settings.textAnchor, 0, 8);
    const float factor = std::isfinite(settings.scaleFactor) && settings.scaleFactor > 0 ? settings.scaleFactor : 0;
    // The small addition lifts a zero width above 0, which the formatter would take as no
    // wrapping.
    const Vector2f scaledExtents{settings.generationExtents.x * factor + 0.0001f,
                                 settings.generationExtents.y * factor + 0.0001f};
    // Only this copy is unbounded on overflow; scaledExtents keeps the real box for the placement.
    Vector2f extents = scaledExtents;
    if (settings.verticalOverflow == 1)
        extents.y = kUnbounded;
    if (settings.horizontalOverflow == 1)
        extents.x = kUnbounded;

    ResetVertices(text.size());
    std::u16string units;
    ConvertUTF8toUTF16Array(text, units);

    const bool bestFit = settings.resizeTextForBestFit;
    const int minimum = ScaledSize(factor, settings.resizeTextMinSize);
    // A maximum below the minimum is raised to it, so the range is never inverted.
    const int maximum = ScaledSize(factor, std::max(settings.resizeTextMinSize, settings.resizeTextMaxSize));
    int start = ScaledSize(factor, settings.fontSize);
    if (bestFit)
        start = std::max(std::min(start, maximum), minimum);
    int low = minimum, high = maximum, best = start, current = start;
    float scale = 1;
    bool finalPass = false;

    TextFormatterSettings layout;
    // A view, so units must stay untouched until the last formatter has run.
    layout.text = units;
    layout.font = settings.font;
    layout.color = settings.color;
    layout.fontSize = start;
    layout.tagSizeFactor = factor;
    layout.extents = extents;
    layout.richText = settings.richText;
    layout.style = settings.fontStyle;
    layout.lineSpacing = settings.lineSpacing;
    layout.alignment = anchor % 3;
    layout.tabSize = 4;
    layout.pixelCorrect = true;
    layout.continuePastHeight = settings.generateOutOfBounds;
    for (;;)
    {
        layout.scale = scale;
        TextFormatter formatter(layout, vertices);
        // The formatter appends to this list, so ranges of an earlier population must go first.
        m_Last.colouredVertices.clear();
        if (!bestFit)
            formatter.colouredVertices = &m_Last.colouredVertices;
        const bool fits = formatter.Prepare() ? formatter.Layout() : false;
        if (!bestFit || finalPass)
        {
            fontSizeUsedForBestFit = current;
            // A box lower than one line places the text by the top row.
            const int placed = extents.y < formatter.GetBaseLineHeight() && anchor >= 3 ? anchor % 3 : anchor;
            Rectf bounds;
            formatter.GetBounds(bounds);
            // The text's own size replaces the box only on an axis that overflows, and only when
            // updateBounds is set.
            rectWidth = settings.horizontalOverflow == 0 || !settings.updateBounds ? scaledExtents.x : bounds.width;
            rectHeight = settings.verticalOverflow == 0 || !settings.updateBounds ? scaledExtents.y : bounds.height;
            const Vector3f offset = ComputeAnchorOffset({rectWidth, rectHeight}, rectHeight - bounds.height, placed,
                                                        settings.pivot, true);
            for (UI::UIVertex& vertex : vertices)
            {
                vertex.position.x += offset.x;
                vertex.position.z += offset.z;
                // The offset is added in downward y and the sum negated: with an offset of -20, a
                // layout y of 30 becomes -10. The character positions below take the same step.
                vertex.position.y = -(offset.y + vertex.position.y);
            }
            characters.clear();
            for (std::size_t i = 0; i < formatter.positions.size(); ++i)
                characters.push_back(UICharInfo{Vector2f{formatter.positions[i].x + offset.x,
                                                         -(offset.y + formatter.positions[i].y)},
                                                formatter.advances[i]});
            lines.clear();
            for (std::size_t i = 0; i < formatter.lineStarts.size(); ++i)
                lines.push_back(UILineInfo{formatter.lineStarts[i], std::int32_t(formatter.lineHeights[i])});
            vertexCount = 4 * formatter.charactersLaidOut;
            // Drops the default quads beyond the characters laid out, such as those for extra
            // UTF-8 bytes.
            vertices.resize(std::size_t(vertexCount));
            valid = true;
            KeepForRecolouring(text, settings, std::move(units), formatter);
            return;
        }
        if (!fits)
            high = current - 1;
        else
        {
            low = current;
            best = current;
        }
        // Happens when the first trial is at the minimum and fails: low is 10 and high 9. Making
        // them equal lets the search end.
        if (high < low)
            low = high = minimum;
        // The next pass writes into the same array, so the quads of this trial are wiped.
        ResetVertices(text.size());
        if (high == low)
        {
            finalPass = true;
            current = best;
        }
        else
            current = low + (high - low + 1) / 2;
        // The formatter's font size stays at start, so the trial size is given as a ratio: 21 over
        // 14 is 1.5.
        scale = start != 0 ? float(current) / float(start) : 1.0f;
    }
}
