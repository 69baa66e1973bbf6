/*
 * Packs rendered glyphs into one shared texture, whose area is used as a row of square tiles
 * filled one after another. CacheFontForText walks a text and adds each glyph not yet present
 * through AddCharacterToTexture, which renders it, finds a cell, writes the pixels and records its
 * coordinates. When no cell is left, the texture is rebuilt with just the text and the glyphs used
 * this frame, then doubled until they fit or the size limit is passed. The free positions, used
 * cells, pixel map and search cursor describe the current tile alone and are reset together.
 */
#include "Runtime/Base/Log.h"
#include "Runtime/Fonts/Font.h"
#include "Runtime/Fonts/FontEngine.h"
#include "Runtime/Fonts/FontGlyphTexture.h"
#include "Runtime/Fonts/FrameCount.h"
#include "Runtime/Interfaces/EngineHooks.h"

#include <algorithm>
#include <cstring>

namespace
{
unsigned NextPowerOfTwo(unsigned n)
{
    // Rounds up, so 100 gives 128 and 128 stays. The bound on p stops the shift from reaching 0,
    // which would loop forever.
    if (n == 0)
        return 0;
    unsigned p = 1;
    while (p < n && p < 0x80000000u)
        p <<= 1;
    return p;
}

// The text's characters, then every glyph used this frame, for the rebuild
// that drops the rest. A size of -1 means "from the format stack".
struct CollectedText
{
    // The three arrays run in parallel: entry i of each describes the same glyph.
    std::vector<std::uint16_t> characters;
    std::vector<int> sizes;
    std::vector<unsigned> styles;
};
} // namespace

FontGlyphTexture* Font::GetGlyphTexture()
{
    // A texture held directly wins; otherwise m_Texture is resolved through the hook on every
    // call, so callers must handle null.
    if (m_GlyphTexture != nullptr)
        return m_GlyphTexture;
    auto resolve = GetEngineHooks().fontGlyphTexture;
    return resolve && !m_Texture.IsNull() ? resolve(m_Texture) : nullptr;
}

void Font::ResetPacking()
{
    // Leaves m_TileNumber alone; the caller sets it to match the tile being started.
    m_FreePositions.clear();
    m_UsedCells.clear();
    m_OccupiedPixels.Clear();
    m_HasCellsWithoutArea = false;
    m_FreePositions.push_back(FreePosition{0, 0});
    m_SearchCursor = 0;
}

bool Font::IsRectFree(const GlyphCell& r) const
{
    // Coordinates are relative to the tile, not the texture. Cells may touch the edge of the tile
    // and each other.
    const int tile = int(m_TileSize);
    if (r.x < 0 || r.y < 0 || r.x + r.width > tile || r.y + r.height > tile)
        return false;
    if (r.width > 0 && r.height > 0 && !m_HasCellsWithoutArea)
        return m_OccupiedPixels.IsFree(r.x, r.y, r.width, r.height);
    // Rectangles without area overlap by the comparisons alone.
    for (const GlyphCell& u : m_UsedCells)
        if (u.x + u.width > r.x && u.y + u.height > r.y && u.x < r.x + r.width && u.y < r.y + r.height)
            return false;
    return true;
}

void Font::SlideCellUpAndLeft(GlyphCell& cell) const
{
    // A free cell with area keeps inside the tile as it slides, so only the
    // pixel map decides where it stops; the map answers that at once.
    if (cell.width > 0 && cell.height > 0 && !m_HasCellsWithoutArea)
    {
        // Left comes first, and the upward slide then uses the new x. Swapping the two can end in
        // a different place.
        cell.x = m_OccupiedPixels.SlideLeft(cell.x, cell.y, cell.height, 1);
        cell.y = m_OccupiedPixels.SlideUp(cell.x, cell.y, cell.width, 1);
        return;
    }
    while (cell.x - 1 >= 1 && IsRectFree(GlyphCell{cell.x - 1, cell.y, cell.width, cell.height}))
        --cell.x;
    while (cell.y - 1 >= 1 && IsRectFree(GlyphCell{cell.x, cell.y - 1, cell.width, cell.height}))
        --cell.y;
}

void Font::GrowTexture(int largestSize)
{
    // Doubles the smaller side, or the height on a tie: 256x256 becomes 256x512, then 512x512.
    // Only the numbers change here; RebuildDynamicTexture must follow to make the image.
    if (m_TextureWidth < m_TextureHeight)
        m_TextureWidth *= 2;
    else
        m_TextureHeight *= 2;
    // A tile has room for about four of the largest glyphs per side: size 20 gives 80, rounded to
    // 128. The tile never exceeds the texture width.
    unsigned wanted = NextPowerOfTwo(unsigned(std::max(largestSize, 0)) * 4);
    m_TileSize = std::min(m_TextureWidth, std::max(m_TileSize, wanted));
}

bool Font::RebuildDynamicTexture()
{
    if (!IsDynamic())
        return true;
    // The records go before any check, so even a failed rebuild leaves none pointing at old
    // pixels. The lookup is rebuilt after them to match the empty list.
    m_CharacterRects.clear();
    RebuildCharacterLookup();
    FontGlyphTexture* texture = GetGlyphTexture();
    const unsigned limit = unsigned(std::min(texture ? texture->GetMaxTextureSize() : 4096, 4096));
    if (m_TextureWidth > limit || m_TextureHeight > limit)
    {
        ErrorString("Failed to generate dynamic font texture, because all the needed characters do not fit onto a "
                    "single texture. Try using less text or a smaller font size.",
                    GetInstanceID());
        // Growth may have gone past the limit, so the size is brought back for the next attempt.
        m_TextureWidth = m_TextureHeight = limit;
        return false;
    }
    if (texture == nullptr)
        return false;
    const int width = int(m_TextureWidth), height = int(m_TextureHeight);
    if (texture->GetDataWidth() != width || texture->GetDataHeight() != height || !texture->IsUploaded())
    {
        // A new image is all zeros already: one upload, no second clearing.
        if (!texture->InitTexture(width, height))
            return false;
        texture->UpdateImageData();
    }
    else
    {
        // The image is kept at the same size, so old glyphs must be wiped or they would show
        // around the new ones.
        std::vector<std::uint8_t> zeros(std::size_t(width) * std::size_t(height), 0);
        texture->WritePixels(0, 0, width, height, zeros.data());
        if (!texture->UploadsSubRectangles())
            texture->UpdateImageData();
    }
    ResetPacking();
    m_TileNumber = 0;
    unsigned wanted = NextPowerOfTwo(unsigned(std::max(m_FontSize, 0)) * 8);
    m_TileSize = std::min(m_TextureWidth, std::max(m_TileSize, wanted));
    return true;
}

bool Font::FindFreeCell(GlyphCell& cell)
{
    for (;;)
    {
        // The search resumes where the last one succeeded. Only a scan that began at 0 proves the
        // tile full; a later start wraps once, since earlier positions may suit a smaller cell.
        const bool fromFirst = m_SearchCursor == 0;
        for (std::size_t at = m_SearchCursor; at < m_FreePositions.size(); ++at)
        {
            cell.x = m_FreePositions[at].x;
            cell.y = m_FreePositions[at].y;
            if (IsRectFree(cell))
            {
                m_SearchCursor = at;
                return true;
            }
        }
        if (!fromFirst)
        {
            m_SearchCursor = 0;
            continue;
        }
        // A 512x256 texture with 128 tiles has 4 * 2 = 8, numbered 0 to 7. Leaving a tile gives up
        // its remaining gaps until the next rebuild. A cell larger than a tile fails in each one
        // and so returns false.
        const unsigned tiles = (m_TextureWidth / m_TileSize) * (m_TextureHeight / m_TileSize);
        if (m_TileNumber + 1 >= tiles)
            return false;
        ++m_TileNumber;
        ResetPacking();
    }
}

void Font::InsertFreePosition(FreePosition position)
{
    // The list stays sorted and free of duplicates, as the binary search needs.
    const auto at = std::lower_bound(m_FreePositions.begin(), m_FreePositions.end(), position);
    if (at != m_FreePositions.end() && !(position < *at))
        return;
    const std::size_t index = std::size_t(at - m_FreePositions.begin());
    m_FreePositions.insert(at, position);
    // An insertion at or before the cursor shifts the later entries, so the cursor moves along to
    // stay on the same one.
    if (index <= m_SearchCursor)
        ++m_SearchCursor;
}

void Font::WriteGlyph(int x, int y, int width, int height, const std::uint8_t* pixels)
{
    if (FontGlyphTexture* texture = GetGlyphTexture())
        texture->WritePixels(x, y, width, height, pixels);
}

void Font::AddCharacterInfo(const Rectf& uv, const Rectf& vert, float advance, unsigned character, bool flipped,
                            int size, unsigned style)
{
    CharacterInfo info;
    // The index is stored less the start offset, and size 0 stands for the font's own size.
    // CacheFontForText undoes both when it walks collected records.
    info.index = int(character) - m_AsciiStartOffset;
    info.uv = uv;
    info.vert = vert;
    info.width = advance;
    info.size = size == m_FontSize ? 0 : size;
    info.style = style;
    info.lastUsedInFrame = CurrentFrameCount();
    info.flipped = flipped;
    m_CharacterRects.push_back(info);
    InsertCharacterLookup(info);
}

bool Font::AddCharacterToTexture(unsigned character, int size, unsigned style)
{
    unsigned w = 0, h = 0, pitch = 0;
    Rectf vert;
    float advance = 0;
    // The default style affects rendering only; the record keeps the requested style.
    const std::uint8_t* bitmap = RenderGlyphBitmap(character, size, style | m_DefaultStyle, w, h, pitch, vert, advance);
    // A glyph that could not be rendered continues as an empty one with no advance, and still gets
    // a cell and a record.
    if (bitmap == nullptr && w * h != 0)
        w = h = 0, advance = 0;
    // Wide glyphs are stored turned, so cells are never wider than tall.
    // The copy is kept between glyphs: every byte of it is written before it
    // is read, so it is neither allocated nor cleared for each.
    thread_local std::vector<std::uint8_t> copy;
    bool flipped = false;
    if (bitmap != nullptr && w > h)
    {
        copy.resize(std::size_t(w) * h);
        // Pixel (i, j) goes to row w-1-i, column h-1-j of an image h wide. For a 3x2 glyph, (0, 0)
        // lands at 2*2+1 = 5, the last byte, and (2, 1) at 0.
        for (unsigned j = 0; j < h; ++j)
            for (unsigned i = 0; i < w; ++i)
                copy[std::size_t(w - 1 - i) * h + (h - 1 - j)] = bitmap[std::size_t(j) * pitch + i];
        std::swap(w, h);
        flipped = true;
        bitmap = copy.data();
    }
    else if (bitmap != nullptr && pitch > w)
    {
        // WritePixels takes rows of exactly width bytes, so the padding at the end of each source
        // row is dropped.
        copy.resize(std::size_t(w) * h);
        for (unsigned j = 0; j < h; ++j)
            std::memcpy(&copy[std::size_t(j) * w], bitmap + std::size_t(j) * pitch, w);
        bitmap = copy.data();
    }
    else if (w > h)
    {
        // Reached only without a bitmap, when the height is 0; it is turned too so that the cell
        // rule holds.
        std::swap(w, h);
        flipped = true;
    }
    const int p = m_CharacterPadding;
    vert.x -= float(p);
    vert.y += float(p);
    vert.width += float(2 * p);
    vert.height -= float(2 * p);

    // Padding counts on both sides, spacing once at the right and bottom: a 10x14 glyph with
    // padding 1 and spacing 1 takes 13x17.
    GlyphCell cell{0, 0, int(w) + m_CharacterSpacing + 2 * p, int(h) + m_CharacterSpacing + 2 * p};
    if (!FindFreeCell(cell))
        return false;
    SlideCellUpAndLeft(cell);
    m_UsedCells.push_back(cell);
    if (cell.width > 0 && cell.height > 0)
        m_OccupiedPixels.Add(cell.x, cell.y, cell.width, cell.height);
    else
        m_HasCellsWithoutArea = true;
    // The cursor still indexes the position FindFreeCell chose, so it must be erased before the
    // insertions move the cursor. The cell's right and lower neighbours replace it.
    m_FreePositions.erase(m_FreePositions.begin() + std::ptrdiff_t(m_SearchCursor));
    InsertFreePosition(FreePosition{cell.x + cell.width, cell.y});
    InsertFreePosition(FreePosition{cell.x, cell.y + cell.height});

    // Tiles run left to right, then down: tile 5 of size 128 in a width of 512 has offset 640,
    // hence x 128 and y 128.
    const unsigned tileOffset = m_TileSize * m_TileNumber;
    const int px = cell.x + int(tileOffset % m_TextureWidth);
    const int py = cell.y + int(m_TileSize * (tileOffset / m_TextureWidth));
    if (bitmap != nullptr)
        WriteGlyph(px + p, py + p, int(w), int(h), bitmap);
    const float W = float(m_TextureWidth), H = float(m_TextureHeight);
    // Starts at the cell's larger y and has a negative height. It covers the padding but not the
    // spacing.
    Rectf uv{float(px) / W, float(py + int(h) + 2 * p) / H, float(int(w) + 2 * p) / W, -float(int(h) + 2 * p) / H};
    AddCharacterInfo(uv, vert, advance, character, flipped, size, style);
    return true;
}

namespace
{
CollectedText CollectCharactersInUse(const std::vector<CharacterInfo>& rects, const std::uint16_t* characters,
                                     int count, int frame)
{
    CollectedText collected;
    // The text must come first, because the format changes refer to positions in it.
    collected.characters.assign(characters, characters + count);
    collected.sizes.assign(std::size_t(count), -1);
    collected.styles.assign(std::size_t(count), ~0u);
    for (const CharacterInfo& info : rects)
        if (info.lastUsedInFrame == frame)
        {
            collected.characters.push_back(std::uint16_t(info.index));
            collected.sizes.push_back(info.size);
            collected.styles.push_back(info.style);
        }
    return collected;
}
} // namespace

bool Font::CacheFontForText(const std::uint16_t* characters, int count, int size, unsigned style,
                            const std::vector<TextFormatChange>& changes)
{
    if (!IsDynamic())
        return true;
    if (GetGlyphTexture() == nullptr && !RebuildDynamicTexture())
        return false;
    const int frame = CurrentFrameCount();
    CollectedText collected;
    bool rebuilt = false;
    bool added = false;
    int largest = 0;
    const std::uint16_t* text = characters;
    int textCount = count;
    // Each rebuild drops all glyphs, so the walk starts over with a fresh format stack.
    for (bool restart = true; restart;)
    {
        restart = false;
        TextFormatStack stack(0xFFFFFFFFu, size, style);
        std::size_t change = 0;
        for (int d = 0; d < textCount; ++d)
        {
            while (change < changes.size() && d >= changes[change].position)
            {
                stack.Apply(changes[change]);
                // Skipped characters get no glyph: a change at 0 that skips 3 resumes at character
                // 3, where another change may apply at once.
                d += std::max(changes[change].skipCount, 0);
                ++change;
            }
            if (d >= textCount)
                break;
            int glyphSize = stack.Top().size;
            unsigned glyphStyle = stack.Top().style;
            if (rebuilt && collected.sizes[std::size_t(d)] != -1)
            {
                glyphSize = collected.sizes[std::size_t(d)];
                glyphStyle = collected.styles[std::size_t(d)];
            }
            if (glyphSize == 0)
                glyphSize = m_FontSize;
            largest = std::max(largest, glyphSize);
            // With an offset of 32, 'A' (65) is recorded as 33 and becomes 65 again here.
            // Characters of the text itself are already full codes.
            const unsigned c = text[d] + (rebuilt && collected.sizes[std::size_t(d)] != -1 ? unsigned(m_AsciiStartOffset) : 0u);
            if (!IsDynamicFontCharacter(c) || UseCharacterInTexture(int(c), glyphSize, glyphStyle, frame))
                continue;
            if (AddCharacterToTexture(c, glyphSize, glyphStyle))
            {
                added = true;
                continue;
            }
            // The first failure rebuilds at the same size, since dropping unused glyphs may free
            // enough room. Only later failures grow the texture, and the limit in
            // RebuildDynamicTexture ends the loop.
            if (rebuilt)
                GrowTexture(largest);
            else
            {
                collected = CollectCharactersInUse(m_CharacterRects, text, textCount, frame);
                // Records hold indices; the walk adds the offset back.
                text = collected.characters.data();
                textCount = int(collected.characters.size());
                rebuilt = true;
            }
            if (!RebuildDynamicTexture())
                return false;
            restart = true;
            break;
        }
    }
    // Without sub-rectangle uploads the glyphs are only in the image so far, so one upload sends
    // them all.
    FontGlyphTexture* texture = GetGlyphTexture();
    if (added && texture != nullptr && !texture->UploadsSubRectangles())
        texture->UpdateImageData();
    // Comes last, when records and pixels are final, because glyphs may have moved and coordinates
    // taken earlier no longer hold.
    if (rebuilt)
        FontEngine::NotifyTextureRebuilt(*this);
    return true;
}
