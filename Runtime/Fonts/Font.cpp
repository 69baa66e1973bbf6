/*
 * Answers text layout's questions about glyphs from a lookup built over m_CharacterRects. Glyphs
 * of the default size and style with an index up to 255 sit in a direct table, the others in a
 * sorted vector, and FindCharacter chooses between the two. The lookup holds copies, so it has to
 * be rebuilt or added to when the records change. Waking converts an old pixel scale first, then
 * builds the lookup, and for a dynamic font opens the embedded faces before it rebuilds the
 * texture.
 */
#include "Runtime/Fonts/Font.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Fonts/FontEngine.h"
#include "Runtime/Fonts/FrameCount.h"
#include "Runtime/Interfaces/EngineHooks.h"

#include <algorithm>
#include <cmath>

Font::Font(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}

Font::~Font() = default;

void Font::RegisterClass() { RegisterObjectClass<Font>("Font", false); }

void Font::Reset()
{
    Super::Reset();
    m_Kerning = 1.0f;
    m_LineSpacing = 0.1f;
    m_AsciiStartOffset = 0;
    m_ConvertCase = 0;
}

int Font::GetCharacterIndex(int character) const
{
    int value = character;
    // Both case modes keep just the low byte of the code. With mode 1, 'a' (97) becomes 65, and a
    // start offset of 32 then gives index 33.
    if (m_ConvertCase == 1 || m_ConvertCase == 2)
    {
        unsigned byte = unsigned(character) & 0xFF;
        if (m_ConvertCase == 2 && byte >= 'A' && byte <= 'Z')
            byte += 32;
        else if (m_ConvertCase == 1 && byte >= 'a' && byte <= 'z')
            byte -= 32;
        // The byte is sign-extended, so codes from 0x80 up turn negative: 0xE9 becomes -23.
        value = std::int8_t(std::uint8_t(byte));
    }
    // Subtracting as unsigned wraps around where a signed subtraction could overflow.
    return int(unsigned(value) - unsigned(m_AsciiStartOffset));
}

void Font::CheckSizeAndStyle(int& size, unsigned& style) const
{
    // The default size has one key, 0, so a glyph asked for by its explicit size is not stored or
    // searched twice.
    if (size == m_FontSize)
        size = 0;
    if (!IsDynamic() && (size != 0 || style != 0))
    {
        ErrorString("Font size and style overrides are only supported for dynamic fonts.", GetInstanceID());
        size = 0;
        style = 0;
    }
}

CharacterInfo* Font::FindCharacter(int character, int& size, unsigned& style, bool requireWidth)
{
    CheckSizeAndStyle(size, style);
    int index = GetCharacterIndex(character);
    // The unsigned comparison also keeps negative indices out of the table.
    if (unsigned(index) <= 255 && size == 0 && style == 0)
    {
        CharacterInfo& entry = m_CharacterTable[index];
        // A width of 0 marks an entry without a usable glyph. Callers that only read metrics
        // accept it and get zeros from a blank entry; the texture check does not.
        if (!requireWidth || entry.width != 0)
            return &entry;
    }
    CharacterInfo key;
    key.index = index;
    key.size = size;
    key.style = style;
    std::int32_t* slot = unsigned(index) <= 255 ? &SizedGlyphSlot(index, size, style) : nullptr;
    // A slot holds a position in the sorted list or a remembered miss, so repeated questions skip
    // the binary search.
    if (slot && *slot != SizedGlyphSlots::kUnknown)
        return *slot == SizedGlyphSlots::kAbsent ? nullptr : &m_SortedCharacters[std::size_t(*slot)];
    auto it = std::lower_bound(m_SortedCharacters.begin(), m_SortedCharacters.end(), key);
    const bool found = it != m_SortedCharacters.end() && SameGlyph(*it, key);
    if (slot)
        *slot = found ? std::int32_t(it - m_SortedCharacters.begin()) : SizedGlyphSlots::kAbsent;
    return found ? &*it : nullptr;
}

std::int32_t& Font::SizedGlyphSlot(int index, int size, unsigned style)
{
    SizedGlyphSlots& cache = m_SizedGlyphSlots;
    // The cache serves one size and style at a time; asking for another pair forgets the earlier
    // slots.
    if (!cache.valid || cache.size != size || cache.style != style)
    {
        std::fill(std::begin(cache.slots), std::end(cache.slots), SizedGlyphSlots::kUnknown);
        cache.size = size;
        cache.style = style;
        cache.valid = true;
    }
    return cache.slots[index];
}

void Font::GetCharacterRenderInfo(int character, int size, unsigned style, Rectf& vert, Rectf& uv, bool& flipped)
{
    if (const CharacterInfo* info = FindCharacter(character, size, style, false))
    {
        vert = info->vert;
        uv = info->uv;
        flipped = info->flipped;
        return;
    }
    vert = Rectf();
    uv = Rectf();
    flipped = false;
}

float Font::GetCharacterWidth(int character, int size, unsigned style)
{
    const CharacterInfo* info = FindCharacter(character, size, style, false);
    return info ? m_Kerning * info->width : 0.0f;
}

bool Font::HasCharacterInTexture(int character, int size, unsigned style)
{
    return UseCharacterInTexture(character, size, style, CurrentFrameCount());
}

bool Font::UseCharacterInTexture(int character, int size, unsigned style, int frame)
{
    CharacterInfo* info = FindCharacter(character, size, style, true);
    if (info == nullptr)
        return false;
    // The stamp records that the glyph was needed in this frame, so even a has-character query on
    // a static font writes to the record.
    info->lastUsedInFrame = frame;
    return true;
}

bool Font::HasCharacter(int character, int size, unsigned style)
{
    if (IsDynamic())
        return IsDynamicFontCharacter(unsigned(character));
    return HasCharacterInTexture(character, size, style);
}

float Font::GetLineSpacing(int size) const
{
    // Stored spacing applies to m_FontSize and scales linearly: 18.4 at size 16 gives 36.8 at size
    // 32. The zero test also keeps the division defined.
    if (size == 0 || m_FontSize == 0)
        return m_LineSpacing;
    return m_LineSpacing * float(size) / float(m_FontSize);
}

void Font::InsertCharacterLookup(const CharacterInfo& info)
{
    if (unsigned(info.index) <= 255 && info.size == 0 && info.style == 0)
    {
        m_CharacterTable[info.index] = info;
        return;
    }
    auto it = std::lower_bound(m_SortedCharacters.begin(), m_SortedCharacters.end(), info);
    // For equal keys the sorted list keeps the first record, while the table above takes the last.
    if (it == m_SortedCharacters.end() || !SameGlyph(*it, info))
    {
        m_SortedCharacters.insert(it, info);
        // An insertion shifts later positions, so the remembered slots no longer point at their
        // glyphs.
        m_SizedGlyphSlots.valid = false;
    }
}

void Font::RebuildCharacterLookup()
{
    ++m_TextureRebuilds;
    std::fill(std::begin(m_CharacterTable), std::end(m_CharacterTable), CharacterInfo());
    m_SortedCharacters.clear();
    m_SizedGlyphSlots.valid = false;
    for (std::size_t i = 0; i < m_CharacterRects.size(); ++i)
    {
        CharacterInfo& info = m_CharacterRects[i];
        // Records without an index are numbered by position, and the number is written back: the
        // third record gets index 2.
        if (info.index == -1)
            info.index = int(i);
        InsertCharacterLookup(info);
    }
}

void Font::ConvertOldPixelScale()
{
    const auto referenceTextureWidth = GetEngineHooks().fontReferenceTextureWidth;
    const int textureWidth = referenceTextureWidth ? referenceTextureWidth(m_Texture, m_DefaultMaterial) : 0;
    // A negative m_PixelScale is the old form, relative to the texture width: -8 with a 256 pixel
    // texture gives 0.03125, so a width of 0.5 becomes 16 pixels. The result is positive, so a
    // second wake does not convert again.
    float scale = textureWidth > 0 ? -m_PixelScale / float(textureWidth) : 1.0f;
    // The negated test also catches NaN; the second one rejects a scale so small that its inverse
    // is infinite.
    if (!(scale > 0.0f) || !std::isfinite(1.0f / scale))
        scale = 1.0f;
    m_PixelScale = scale;
    for (CharacterInfo& info : m_CharacterRects)
    {
        info.vert = Rectf{0, 0, 1.0f / scale, -1.0f / scale};
        info.width /= scale;
    }
    m_LineSpacing /= scale;
}

void Font::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    if (m_PixelScale < 0.0f)
        ConvertOldPixelScale();
    RebuildCharacterLookup();
    if (IsDynamic())
    {
        if (m_FontNames.empty())
        {
            ErrorString("Font does not contain font names!", GetInstanceID());
            m_FontNames.emplace_back("Arial");
        }
        LoadFacesFromFontData();
        RebuildDynamicTexture();
    }
}
