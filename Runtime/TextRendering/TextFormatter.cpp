/*
 * Lays a string out as one quad per character, with index lists per material and a pen position
 * per character for the cursor. Prepare comes first: it reads the tags, has the font cache its
 * glyphs and sizes the arrays that Layout indexes. Layout then walks the text with a pen, one step
 * function per kind of character. Lines are aligned and lowered only when they end, because their
 * width and height aren't known earlier. Tags and blanks get collapsed quads, so character i owns
 * the vertices from 4 * i. GetBounds reads what the layout has left behind.
 */
#include "Runtime/TextRendering/TextFormatter.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Fonts/Font.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>

namespace
{
// Float to int without undefined behaviour: NaN gives 0, the rest is clamped.
std::int32_t TruncateToInt(float value)
{
    if (!(value == value))
        return 0;
    // 2147483520 is the largest float below 2^31. The next one up would overflow the conversion.
    if (value >= 2147483520.0f)
        return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483648.0f)
        return std::numeric_limits<std::int32_t>::min();
    return std::int32_t(value);
}

float Finite(float value, float fallback) { return std::isfinite(value) ? value : fallback; }

// Kerning pairs are ordered by the low byte of each code as a signed byte.
bool KerningLess(std::uint16_t a1, std::uint16_t a2, std::uint16_t b1, std::uint16_t b2)
{
    // As a signed byte 0xE9 is -23 and sorts before 'A', which is 65. The high byte is ignored, so
    // 0x0041 and 0x0141 compare equal.
    const auto low = [](std::uint16_t c) { return std::int8_t(std::uint8_t(c & 0xFF)); };
    if (low(a1) != low(b1))
        return low(a1) < low(b1);
    return low(a2) < low(b2);
}

const float* FindKerning(const FontKerningValues& table, std::uint16_t first, std::uint16_t second)
{
    const auto& entries = table.entries;
    // The table must already be in KerningLess order. The 0 is only a placeholder, as the lambda
    // compares with the captured pair.
    auto it = std::lower_bound(entries.begin(), entries.end(), 0, [&](const FontKerningValues::Entry& e, int) {
        return KerningLess(e.first.first, e.first.second, first, second);
    });
    // Pairs with the same low bytes tie in this order, so the whole run of ties is searched for
    // the exact codes.
    for (; it != entries.end() && !KerningLess(first, second, it->first.first, it->first.second); ++it)
        if (it->first.first == first && it->first.second == second)
            return &it->second;
    return nullptr;
}
} // namespace

TextFormatChange MakeFormatChange(const TextTag& tag)
{
    TextFormatChange change;
    change.position = tag.start;
    change.skipCount = tag.length;
    change.color = std::bit_cast<std::uint32_t>(tag.color);
    change.size = tag.size;
    change.material = tag.material;
    // The bits are copied without translation, so the flags of TextTag and TextFormatChange must
    // keep equal values. Flags outside this list are dropped.
    change.flags = tag.flags & (TextFormatChange::kBold | TextFormatChange::kItalic | TextFormatChange::kColor |
                                TextFormatChange::kSize | TextFormatChange::kMaterial | TextFormatChange::kClosing);
    return change;
}

std::vector<TextFormatChange> MakeFormatChanges(const TextTagList& tags)
{
    std::vector<TextFormatChange> changes;
    changes.reserve(tags.size());
    for (const TextTag& tag : tags)
        changes.push_back(MakeFormatChange(tag));
    return changes;
}

TextFormatter::TextFormatter(const TextFormatterSettings& settings, std::vector<UI::UIVertex>& vertices)
    : m_Settings(settings)
    , m_Text(settings.text)
    , m_Vertices(vertices)
    , m_Format(std::bit_cast<std::uint32_t>(settings.color), 0, std::uint32_t(settings.style) & 3u)
{
    m_Settings.text = m_Text;
    // NaN and infinity become 1, a negative scale becomes 0.
    m_Settings.scale = Finite(settings.scale, 1.0f) < 0 ? 0.0f : Finite(settings.scale, 1.0f);
    m_Settings.tagSizeFactor = Finite(settings.tagSizeFactor, 1.0f) < 0 ? 0.0f : Finite(settings.tagSizeFactor, 1.0f);
    m_Settings.lineSpacing = Finite(settings.lineSpacing, 1.0f);
    m_Settings.extents.x = Finite(settings.extents.x, 0.0f);
    // An infinite height is kept and means no limit, so only NaN is replaced. An infinite width
    // has become 0 above, which turns wrapping off.
    if (std::isnan(settings.extents.y))
        m_Settings.extents.y = 0;
    const int fontSize = settings.fontSize > 0 ? settings.fontSize : settings.font ? settings.font->m_FontSize : 0;
    // Rounded to the nearest pixel: size 13 at scale 1.5 is 19.5 and becomes 20.
    pixelSize = std::max(0, TruncateToInt(std::floor(m_Settings.scale * float(fontSize) + 0.5f)));
    // The stack built in the initializer list had size 0. It is replaced now that the pixel size
    // is known.
    m_Format = TextFormatStack(std::bit_cast<std::uint32_t>(settings.color), pixelSize,
                               std::uint32_t(settings.style) & 3u);
}

// Halves round up, also below zero: 2.5 gives 3 and -2.5 gives -2.
float TextFormatter::Snap(float value) const { return m_Settings.pixelCorrect ? std::floor(value + 0.5f) : value; }

// Needs a font, and a vertex array already at its final size, because the character limit is
// derived from it. False means that not even one base line fits the height, but the arrays are
// ready for Layout all the same.
bool TextFormatter::Prepare()
{
    Font& font = *m_Settings.font;
    if (m_Settings.richText)
        ParseRichTextTags(m_Text, m_Tags);

    int smallestTagSize = std::numeric_limits<int>::max();
    for (TextTag& tag : m_Tags)
    {
        if (tag.flags & TextTag::kSize)
        {
            // A tag without a size takes the text's pixel size, which already contains the scale,
            // so only the factor is applied to it.
            tag.size = tag.size != 0
                           ? TruncateToInt(float(tag.size) * m_Settings.tagSizeFactor * m_Settings.scale)
                           : TruncateToInt(float(pixelSize) * m_Settings.tagSizeFactor);
            tag.size = std::max(tag.size, 0);
            smallestTagSize = std::min(smallestTagSize, tag.size);
        }
        if (tag.flags & (TextTag::kMaterial | TextTag::kQuad))
        {
            if (tag.material < 0 || tag.material >= kMaxMaterials)
            {
                char message[64];
                std::snprintf(message, sizeof message, "Only %d materials are allowed per TextMesh.", kMaxMaterials);
                WarningString(message);
                tag.material = 0;
            }
            // Highest index plus one, so unused materials below it are counted: material 2 alone
            // gives 3.
            materialCount = std::max(materialCount, tag.material + 1);
        }
    }

    // The tab width below is measured in spaces, so the space is cached even when the text has
    // none.
    const std::uint16_t space = u' ';
    const unsigned style = std::uint32_t(m_Settings.style) & 3u;
    font.CacheFontForText(&space, 1, pixelSize, style, {});
    // Built after the loop above, since the changes copy the tag sizes and the glyphs must be
    // cached at their final pixel size.
    formatChanges = MakeFormatChanges(m_Tags);
    font.CacheFontForText(reinterpret_cast<const std::uint16_t*>(m_Text.data()), int(m_Text.size()), pixelSize, style,
                          formatChanges);

    const float spaceAdvance = font.GetCharacterWidth(' ', pixelSize, style);
    m_TabWidth = std::trunc(float(m_Settings.tabSize) * (spaceAdvance == 0 ? 4.0f : spaceAdvance));
    if (!(m_TabWidth > 0))
        m_TabWidth = 4.0f; // a zero or negative tab size would never reach a stop

    // The smallest size in use sets the base height, so a line of small text can stay low. Larger
    // glyphs raise their own line later.
    m_BaseLineHeight = Snap(font.GetLineSpacing(std::min(pixelSize, smallestTagSize)) * m_Settings.lineSpacing);
    m_LineHeight = m_BaseLineHeight;
    m_PenX = m_PenY = 0;

    // One quad is kept back for the end of the text: 104 vertices hold 25 characters. The sum is
    // signed because fewer than four vertices would wrap around in an unsigned type.
    const long long fromVertices = (static_cast<long long>(m_Vertices.size()) - 4) / 4;
    maxCharacters = int(std::max(0LL, std::min<long long>(static_cast<long long>(m_Text.size()), fromVertices)));
    // 16382 characters need 65532 vertices and pass, while 16383 need 65536 and are cut to the
    // limit.
    if (4LL * maxCharacters + 4 > 65535)
        maxCharacters = kMaxCharacters;
    // The extra slot is the end of the text, where the cursor stands after the last character.
    positions.assign(std::size_t(maxCharacters) + 1, Vector2f{});
    advances.assign(std::size_t(maxCharacters) + 1, 0.0f);
    m_CharacterHeights.assign(std::size_t(maxCharacters) + 1, m_BaseLineHeight);
    for (auto& list : indices)
        list.clear();
    indices[0].reserve(std::size_t(maxCharacters) * 6 + 6); // the usual single material; others grow on demand
    lineStarts.clear();
    lineHeights.clear();

    m_Fits = m_Settings.extents.y >= m_BaseLineHeight;
    return m_Fits;
}

bool TextFormatter::Layout()
{
    charactersLaidOut = 0;
    if (m_Vertices.size() < 4)
        return false; // no room even for the end of the text
    return LayoutCharacters();
}

bool TextFormatter::LayoutCharacters()
{
    // Runs one step past the last character. The end is treated as a newline, which closes the
    // last line like any other.
    for (m_Current = 0; m_Current <= maxCharacters; ++m_Current)
    {
        ApplyTags();
        positions[std::size_t(m_Current)] = Vector2f{m_PenX, m_PenY};
        // Tested after ApplyTags, which may have moved m_Current over tags up to the end.
        const bool atEnd = m_Current == maxCharacters;
        const std::uint16_t c = atEnd ? std::uint16_t('\n') : std::uint16_t(m_Text[std::size_t(m_Current)]);
        // A newline or a line-ending tab that stops the layout has written
        // its quad; a glyph that stops it has taken its own back.
        if (c == '\t')
        {
            if (!TabStep())
            {
                charactersLaidOut = m_Current + 1;
                return false;
            }
        }
        else if (c == ' ')
            SpaceStep();
        else if (c == '\n')
        {
            if (!NewlineStep(false))
            {
                // NewlineStep asks whether another line would fit below. At the end of the text
                // none follows, so its refusal there isn't an overflow.
                m_Fits = m_Fits && atEnd;
                if (!m_Settings.continuePastHeight)
                {
                    charactersLaidOut = m_Current + 1;
                    return m_Fits;
                }
            }
        }
        else if (!GlyphStep(c))
        {
            charactersLaidOut = m_Current;
            return false;
        }
    }
    // Includes the newline that stands for the end.
    charactersLaidOut = maxCharacters + 1;
    return m_Fits;
}

void TextFormatter::ApplyTags()
{
    Font& font = *m_Settings.font;
    // A loop, because one tag can directly follow another. Each moves m_Current past its own
    // characters, so the caller goes on with the first character after them.
    while (m_NextTag < m_Tags.size() && m_Tags[m_NextTag].start <= m_Current)
    {
        const TextTag& tag = m_Tags[m_NextTag++];
        const int first = m_Current;
        m_Current += tag.length;
        const bool pastEnd = m_Current > maxCharacters;
        const int end = std::min(m_Current, maxCharacters);
        for (int i = first; i < end; ++i)
        {
            positions[std::size_t(i)] = Vector2f{m_PenX, m_PenY};
            DegenerateQuad(i);
            m_CharacterHeights[std::size_t(i)] = m_LineHeight;
        }
        // The character limit falls inside this tag: its format is not applied and the layout goes
        // straight to the end slot.
        if (pastEnd)
        {
            m_Current = maxCharacters;
            m_CharacterHeights[std::size_t(m_Current)] = m_LineHeight;
            return;
        }
        m_Format.Apply(MakeFormatChange(tag));
        if ((tag.flags & TextTag::kQuad) && !(tag.flags & TextTag::kClosing) && m_Current > 0)
        {
            // Each character owns a single quad, so the picture uses that of the tag's last
            // character and the others stay collapsed. A tag of length 10 at 3 draws in character
            // 12.
            const int character = m_Current - 1;
            const TextFormat& top = m_Format.Top();
            // The picture is as tall as the ascent at the current size, and its width follows from
            // the proportions of the tag's rectangle.
            float h = font.m_Ascent;
            if (font.m_FontSize != 0)
                h = float(top.size != 0 ? top.size : font.m_FontSize) / float(font.m_FontSize) * font.m_Ascent;
            float w = tag.height != 0 ? h * (tag.width / tag.height) : 0.0f;
            if (!std::isfinite(w))
                w = 0;
            const float top0 = font.m_Ascent + m_PenY - h, bottom = font.m_Ascent + m_PenY;
            SetVertex(character, 0, m_PenX, top0, tag.x, tag.y + tag.height);
            SetVertex(character, 1, m_PenX + w, top0, tag.x + tag.width, tag.y + tag.height);
            SetVertex(character, 2, m_PenX + w, bottom, tag.x + tag.width, tag.y);
            SetVertex(character, 3, m_PenX, bottom, tag.x, tag.y);
            Triangles(character);
            m_PenX += Snap(w);
            m_LineWidth = m_PenX;
            m_LineHeight = std::max(m_LineHeight, w);
        }
    }
    // Most characters share the size of the one before: keep its height.
    const int size = m_Format.Top().size;
    if (size != m_HeightSize)
    {
        m_HeightSize = size;
        m_SizeHeight = Snap(font.GetLineSpacing(size) * m_Settings.lineSpacing);
    }
    m_CharacterHeights[std::size_t(m_Current)] = m_SizeHeight;
}

bool TextFormatter::SpaceStep()
{
    const TextFormat& top = m_Format.Top();
    DegenerateQuad(m_Current);
    const float advance = m_Settings.font->GetCharacterWidth(' ', top.size, top.style);
    advances[std::size_t(m_Current)] = advance;
    // m_BreakX stays where the first space of a run began. If the line breaks here, that is its
    // width without the trailing spaces.
    if (!m_SpaceRunOpen)
    {
        m_SpaceRunOpen = true;
        m_BreakX = m_PenX;
        m_SpaceRunStart = m_Current;
    }
    // Kept apart from m_LineWidth until a glyph follows, so spaces at the end of a line don't
    // shift centred or right-aligned text.
    m_SpaceRunWidth += advance;
    ++m_SpaceRunCount;
    m_WordStart = m_Current + 1;
    m_WordWidth = 0;
    m_PenX += advance;
    m_WordX = m_PenX;
    return true;
}

bool TextFormatter::TabStep()
{
    if (!m_SpaceRunOpen)
    {
        m_SpaceRunOpen = true;
        m_BreakX = m_PenX;
        m_SpaceRunStart = m_Current;
    }
    // The tab sets the line width to its stop, which covers the spaces before it. Leaving them in
    // the run would count them twice.
    m_SpaceRunWidth = 0;
    m_SpaceRunCount = 0;
    // With stops every 16 pixels a pen at 20 goes to 32, and a pen exactly at 32 goes on to 48.
    const float nextStop = m_TabWidth * (std::floor(m_PenX / m_TabWidth) + 1);
    const float wrapWidth = m_Settings.extents.x;
    if (wrapWidth <= 0 || nextStop <= wrapWidth)
    {
        m_PenX = m_LineWidth = nextStop;
        DegenerateQuad(m_Current);
        m_WordStart = m_Current + 1;
        m_WordWidth = 0;
        m_WordX = m_PenX;
        return true;
    }
    // The next stop lies beyond the wrap width, so the tab ends the line as a newline would.
    return NewlineStep(true);
}

bool TextFormatter::NewlineStep(bool endedByTab)
{
    DegenerateQuad(m_Current);
    advances[std::size_t(m_Current)] = 0;
    // The range includes the newline itself, so its cursor position moves with the line it ends.
    AlignLine(m_LineStart, m_Current + 1, m_LineWidth);
    OffsetLine(m_LineStart, m_Current + 1, m_LineHeight);
    lineStarts.push_back(m_LineStart);
    lineHeights.push_back(m_LineHeight);
    m_WidestLine = std::max(m_WidestLine, m_LineWidth);
    m_PenY += m_LineHeight;
    bool result = true;
    if (m_PenY + m_CharacterHeights[std::size_t(m_Current)] > m_Settings.extents.y)
    {
        // A tab reports the overflow itself and goes on; a newline leaves it to the layout loop.
        if (endedByTab)
            m_Fits = false;
        if (!m_Settings.continuePastHeight)
            return false;
        // Past the height a newline reports false even though the line is finished below, so that
        // the layout loop can record the overflow. The tab has recorded it already.
        result = endedByTab;
    }
    FinishLine();
    return result;
}

void TextFormatter::FinishLine()
{
    // The height of a tall line must not carry over, so each line starts from the base height.
    m_LineHeight = m_BaseLineHeight;
    m_PenX = m_LineWidth = m_WordWidth = m_WordX = 0;
    m_SpaceRunWidth = 0;
    m_SpaceRunCount = 0;
    m_SpaceRunOpen = false;
    m_LineStart = m_WordStart = m_SpaceRunStart = m_Current + 1;
}

bool TextFormatter::GlyphStep(std::uint16_t c)
{
    Font& font = *m_Settings.font;
    const TextFormat& top = m_Format.Top();
    Rectf rect, uv;
    bool flipped = false;
    font.GetCharacterRenderInfo(c, top.size, top.style, rect, uv, flipped);
    const float advance = Snap(font.GetCharacterWidth(c, top.size, top.style));
    rect = Rectf{Snap(rect.x), Snap(rect.y), Snap(rect.width), Snap(rect.height)};
    advances[std::size_t(m_Current)] = advance;

    if (!font.m_KerningValues.entries.empty() && m_Previous != -1)
        if (const float* k = FindKerning(font.m_KerningValues, std::uint16_t(m_Previous), c))
        {
            float kerning = *k;
            // Kerning is stored for the font's own size: -2 at size 16 becomes -4 at 32.
            if (pixelSize != 0 && font.m_FontSize != 0)
                kerning *= float(pixelSize) / float(font.m_FontSize);
            m_PenX += Snap(kerning);
        }

    const float x0 = rect.x + m_PenX, x1 = rect.x + rect.width + m_PenX;
    const float y0 = m_PenY - rect.y, y1 = m_PenY - (rect.y + rect.height);
    // A flipped glyph swaps the texture coordinates of corners 0 and 2 and leaves 1 and 3, which
    // reads it with its axes exchanged.
    SetVertex(m_Current, 0, x0, y0, flipped ? uv.x + uv.width : uv.x, flipped ? uv.y : uv.y + uv.height);
    SetVertex(m_Current, 1, x1, y0, uv.x + uv.width, uv.y + uv.height);
    SetVertex(m_Current, 2, x1, y1, flipped ? uv.x : uv.x + uv.width, flipped ? uv.y + uv.height : uv.y);
    SetVertex(m_Current, 3, x0, y1, uv.x, uv.y);
    Triangles(m_Current);
    m_LineHeight = std::max(m_LineHeight, m_CharacterHeights[std::size_t(m_Current)]);

    const float wrapWidth = m_Settings.extents.x;
    // A glyph alone at the line start has nothing to move to a new line.
    if (wrapWidth > 0 && m_PenX + advance > wrapWidth && m_Current > m_LineStart)
    {
        // No blank since the line began, so the word is longer than the line. It is broken right
        // before this glyph.
        if (m_WordStart == m_LineStart)
        {
            m_WordStart = m_Current;
            m_WordWidth = 0;
            m_BreakX = m_WordX = m_PenX;
            m_SpaceRunStart = m_LineStart;
        }
        // m_LineHeight already includes the word that is about to leave, so both heights are
        // measured again from their own characters.
        float finished = MaxHeight(m_LineStart, m_WordStart);
        const float newLine = std::max(m_BaseLineHeight, MaxHeight(m_WordStart, m_Current + 1));
        bool ends = false;
        // The finished line and the one the word moves to must both fit.
        if (m_PenY + finished + newLine > m_Settings.extents.y)
        {
            m_Fits = false;
            if (!m_Settings.continuePastHeight)
            {
                // With no new line the unfinished word stays here, so its characters count for
                // this line's height, without the glyph being dropped.
                finished = std::max(finished, MaxHeight(m_WordStart, m_Current));
                ends = true;
            }
        }
        m_LineHeight = newLine;
        OffsetLine(m_LineStart, ends ? m_Current : m_WordStart, finished);
        lineStarts.push_back(m_LineStart);
        lineHeights.push_back(finished);
        if (ends)
        {
            // The glyph that crossed the height is dropped: no triangles, no visible quad.
            auto& list = indices[std::size_t(top.material)];
            // The last six indices are those Triangles has just added for this glyph.
            list.resize(list.size() - 6);
            DegenerateQuad(m_Current);
            AlignLine(m_LineStart, m_Current - m_SpaceRunCount, m_PenX - m_SpaceRunWidth);
            m_WidestLine = std::max(m_WidestLine, m_PenX);
            m_PenY += finished;
            return false;
        }
        AlignLine(m_LineStart, m_WordStart, m_BreakX);
        m_WidestLine = std::max(m_WidestLine, m_WordX);
        m_PenY += finished;
        // Done after the finished line is aligned and offset, so neither shift touches the word.
        // With m_WordX at 60 and the pen at 85, the word moves to 0 and the pen to 25.
        Move(m_WordStart, m_Current + 1, -m_WordX, finished);
        m_PenX -= m_WordX;
        m_LineWidth = m_WordWidth;
        m_LineStart = m_SpaceRunStart = m_WordStart;
        m_WordX = 0;
        // The spaces before the word stay at the end of the finished line.
        m_SpaceRunWidth = 0;
        m_SpaceRunCount = 0;
    }
    m_WordWidth += advance;
    m_PenX += advance;
    // A glyph follows, so the spaces before it now belong to the line: an advance of 8 after 4
    // pixels of spaces adds 12.
    m_LineWidth += advance + m_SpaceRunWidth;
    m_SpaceRunWidth = 0;
    m_SpaceRunCount = 0;
    m_SpaceRunOpen = false;
    m_Previous = c;
    return true;
}

void TextFormatter::SetVertex(int character, int corner, float x, float y, float u, float v)
{
    const std::size_t at = std::size_t(character) * 4 + std::size_t(corner);
    if (at >= m_Vertices.size())
        return;
    UI::UIVertex& vertex = m_Vertices[at];
    vertex.position = Vector3f{x, y, 0};
    vertex.color = std::bit_cast<ColorRGBA32>(m_Format.Top().color);
    vertex.uv0 = Vector2f{u, v};
    // Records the vertices whose colour no tag has set, as half-open ranges. Neighbours are
    // merged, so the four corners of character 0 give one range from 0 to 4.
    if (colouredVertices != nullptr && !m_Format.Top().colourFromTag)
    {
        if (!colouredVertices->empty() && colouredVertices->back().end == at)
            ++colouredVertices->back().end;
        else
            colouredVertices->push_back({std::uint32_t(at), std::uint32_t(at + 1)});
    }
}

void TextFormatter::DegenerateQuad(int character)
{
    // Four equal points cover no area, so nothing is drawn, yet the vertices hold defined
    // positions that Move can shift with the line.
    for (std::size_t i = std::size_t(character) * 4, end = std::min(i + 4, m_Vertices.size()); i < end; ++i)
        m_Vertices[i].position = Vector3f{m_PenX, m_PenY, 0};
}

void TextFormatter::Triangles(int character)
{
    // The character limit keeps 4 * character + 3 within sixteen bits. Character 1 gives the
    // indices 5, 6, 4 and 6, 7, 4.
    const std::uint16_t n = std::uint16_t(character * 4);
    auto& list = indices[std::size_t(std::clamp(m_Format.Top().material, 0, kMaxMaterials - 1))];
    const std::size_t at = list.size();
    list.resize(at + 6);
    std::uint16_t* out = list.data() + at;
    out[0] = std::uint16_t(n + 1);
    out[1] = std::uint16_t(n + 2);
    out[2] = n;
    out[3] = std::uint16_t(n + 2);
    out[4] = std::uint16_t(n + 3);
    out[5] = n;
}

// Shifts cursor positions and vertices together so that they stay in step. The end slot may be
// included, and a range reaching beyond it is cut.
void TextFormatter::Move(int first, int end, float dx, float dy)
{
    end = std::min(end, maxCharacters + 1);
    for (int i = std::max(first, 0); i < end; ++i)
    {
        positions[std::size_t(i)].x += dx;
        positions[std::size_t(i)].y += dy;
        for (std::size_t v = std::size_t(i) * 4, last = std::min(v + 4, m_Vertices.size()); v < last; ++v)
        {
            m_Vertices[v].position.x += dx;
            m_Vertices[v].position.y += dy;
        }
    }
}

void TextFormatter::AlignLine(int first, int end, float width)
{
    // Lines are laid out from 0, which becomes their middle for alignment 1 and their right edge
    // for 2. Other values leave them where they are.
    if (m_Settings.alignment == 1)
        Move(first, end, Snap(-width / 2), 0);
    else if (m_Settings.alignment == 2)
        Move(first, end, -width, 0);
}

void TextFormatter::OffsetLine(int first, int end, float lineHeight)
{
    const Font& font = *m_Settings.font;
    float offset = 0;
    if (font.IsDynamic())
    {
        if (font.m_FontSize == 0 || font.m_LineSpacing == 0)
            return;
        // Takes the line spacing factor out again to find the font size s that has this height,
        // then lowers the line by the extra ascent. With font size 16, spacing 18, ascent 14 and a
        // height of 36, s is 32 and the offset 14.
        const float h = m_Settings.lineSpacing > 0 ? lineHeight / m_Settings.lineSpacing : lineHeight;
        const float s = h * float(font.m_FontSize) / font.m_LineSpacing;
        offset = Snap(font.m_Ascent * (s / float(font.m_FontSize) - 1));
    }
    else
        offset = lineHeight - m_BaseLineHeight;
    if (offset != 0 && std::isfinite(offset))
        Move(first, end, 0, offset);
}

float TextFormatter::MaxHeight(int first, int end) const
{
    float height = 0;
    // Indices outside the text are skipped, and an empty range gives 0.
    for (int i = std::max(first, 0); i < end && i <= maxCharacters; ++i)
        height = std::max(height, m_CharacterHeights[std::size_t(i)]);
    return height;
}

void TextFormatter::GetBounds(Rectf& bounds) const
{
    const float width = Snap(m_WidestLine);
    bounds.y = 0;
    // The pen has moved down by the height of each finished line, so after the layout it is the
    // height of the text.
    bounds.height = m_PenY;
    bounds.width = width;
    // The left edge follows AlignLine: half the widest line for centred text, all of it for
    // right-aligned text.
    bounds.x = m_Settings.alignment == 1   ? (m_Settings.pixelCorrect ? -std::floor(width / 2 + 0.5f) : -width / 2)
               : m_Settings.alignment == 2 ? -width
                                           : 0;
}
