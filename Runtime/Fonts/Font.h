#pragma once
// The font asset: a static glyph atlas, or (m_ConvertCase -2) a dynamic font
// whose glyphs the font engine renders on demand from m_FontData or from
// the families in m_FontNames. Text layout reads glyph rectangles, advance
// widths and line spacing from it.
#include "Runtime/Core/Objects/NamedObject.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Fonts/CharacterInfo.h"
#include "Runtime/Fonts/FontFaceMap.h"
#include "Runtime/Fonts/FontNameVector.h"
#include "Runtime/Fonts/GlyphCellOccupancy.h"
#include "Runtime/Fonts/TextFormat.h"


#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class FontGlyphTexture;

// References to classes this module does not link, stored under their names.
struct FontMaterialReference : PPtr<Object>
{
    static const char* GetTypeString() { return "PPtr<Material>"; }
};
struct FontTextureReference : PPtr<Object>
{
    static const char* GetTypeString() { return "PPtr<Texture>"; }
};

// Kerning amounts by character pair, stored as a "map".
struct FontKerningValues
{
    using Entry = std::pair<std::pair<std::uint16_t, std::uint16_t>, float>;
    std::vector<Entry> entries;
    static const char* GetTypeString() { return "map"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.TransferSTLStyleArray(entries, 0);
    }
};

class Font : public NamedObject
{
public:
    using Super = NamedObject;
    static constexpr int kClassID = 128;
    static constexpr int kDynamicConvertCase = -2;

    Font(MemoryLabel label, ObjectCreationMode mode);
    ~Font() override;
    int GetClassIDVirtual() const override { return kClassID; }
    static const char* GetTypeString() { return "Font"; }
    static void RegisterClass();

    void Reset() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    template<class TransferFunction> void Transfer(TransferFunction& transfer);
    void VirtualTransfer(BinaryWriteTransfer& transfer) override { TransferObject(*this, transfer); }
    void VirtualTransfer(BinaryReadTransfer& transfer) override { TransferObject(*this, transfer); }
    void VirtualTransfer(PPtrRemapTransfer& transfer) override { TransferObject(*this, transfer); }
    void VirtualTransfer(TypeTreeTransfer& transfer) override { TransferObject(*this, transfer); }

    bool IsDynamic() const { return m_ConvertCase == kDynamicConvertCase; }

    // Character lookup: codes as 32-bit integers; size 0 means m_FontSize.
    int GetCharacterIndex(int character) const;
    void GetCharacterRenderInfo(int character, int size, unsigned style, Rectf& vert, Rectf& uv, bool& flipped);
    float GetCharacterWidth(int character, int size = 0, unsigned style = 0);
    bool HasCharacterInTexture(int character, int size, unsigned style);
    bool HasCharacter(int character, int size = 0, unsigned style = 0);
    float GetLineSpacing(int size = 0) const;

    void RebuildCharacterLookup();
    void InsertCharacterLookup(const CharacterInfo& info);

    // Font engine side: opens the faces of m_FontData; renders one glyph to
    // 8-bit coverage valid until the next glyph (null: no face, no glyph or
    // no pixels; see the engine for which outputs are then set).
    void LoadFacesFromFontData();
    const std::uint8_t* RenderGlyphBitmap(unsigned character, int size, unsigned style, unsigned& width,
                                          unsigned& height, unsigned& pitch, Rectf& vert, float& advance);

    // Glyph cache of a dynamic font: renders the text's missing glyphs into
    // the font texture, rebuilding (same size with this frame's glyphs, then
    // larger) when it is full. False when the texture is missing or cannot
    // hold the glyphs.
    bool CacheFontForText(const std::uint16_t* characters, int count, int size, unsigned style,
                          const std::vector<TextFormatChange>& changes);
    bool RebuildDynamicTexture();
    // How many times the glyph records were remade (loaded, or dropped and
    // packed anew): glyph rectangles read before a change no longer hold.
    std::uint32_t GetTextureRebuildCount() const { return m_TextureRebuilds; }
    bool AddCharacterToTexture(unsigned character, int size, unsigned style);
    void GrowTexture(int largestSize);

    // Packing inside the current tile, tile-local coordinates.
    struct GlyphCell
    {
        int x, y, width, height;
    };
    struct FreePosition
    {
        int x, y;
        bool operator<(const FreePosition& o) const { return x + y != o.x + o.y ? x + y < o.x + o.y : x < o.x; }
    };
    void ResetPacking();
    bool IsRectFree(const GlyphCell& cell) const;
    const std::vector<GlyphCell>& GetUsedCells() const { return m_UsedCells; }
    unsigned GetTextureWidth() const { return m_TextureWidth; }
    unsigned GetTextureHeight() const { return m_TextureHeight; }
    unsigned GetTileSize() const { return m_TileSize; }
    unsigned GetTileNumber() const { return m_TileNumber; }

    // The texture glyphs go to: one set here, else m_Texture through the resolver.
    void SetGlyphTexture(FontGlyphTexture* texture) { m_GlyphTexture = texture; }
    FontGlyphTexture* GetGlyphTexture();

    // Stored members.
    std::int32_t m_AsciiStartOffset = 0;
    float m_Kerning = 1.0f;
    float m_LineSpacing = 0.1f;
    std::int32_t m_CharacterSpacing = 1;
    std::int32_t m_CharacterPadding = 0;
    std::int32_t m_ConvertCase = 0;
    FontMaterialReference m_DefaultMaterial;
    std::vector<CharacterInfo> m_CharacterRects;
    FontTextureReference m_Texture;
    FontKerningValues m_KerningValues;
    float m_PixelScale = 0.1f;
    std::vector<char> m_FontData;
    std::int32_t m_FontSize = 0;
    float m_Ascent = 0;
    std::uint32_t m_DefaultStyle = 0;
    FontNameVector m_FontNames;
    std::vector<PPtr<Font>> m_FallbackFonts;
    std::int32_t m_FontRenderingMode = 0;

    FontFaceMap& GetFaceMap() { return m_Faces; }
    const std::vector<CharacterInfo>& GetSortedCharacters() const { return m_SortedCharacters; }

private:
    // The glyph of (index, size, style), or null; the override check first.
    CharacterInfo* FindCharacter(int character, int& size, unsigned& style, bool requireWidth);
    // HasCharacterInTexture, stamping the glyph with the caller's frame.
    bool UseCharacterInTexture(int character, int size, unsigned style, int frame);
    void CheckSizeAndStyle(int& size, unsigned& style) const;
    void ConvertOldPixelScale();

    void AddCharacterInfo(const Rectf& uv, const Rectf& vert, float advance, unsigned character, bool flipped,
                          int size, unsigned style);
    bool FindFreeCell(GlyphCell& cell);
    // Adds a free position unless it is held; the cursor keeps its position.
    void InsertFreePosition(FreePosition position);
    // Moves a free cell left, then up, while it stays free (not past 1, 1).
    void SlideCellUpAndLeft(GlyphCell& cell) const;
    void WriteGlyph(int x, int y, int width, int height, const std::uint8_t* pixels);

    CharacterInfo m_CharacterTable[256];
    unsigned m_TextureWidth = 256;
    unsigned m_TextureHeight = 256;
    unsigned m_TileSize = 1;
    std::uint32_t m_TextureRebuilds = 0;
    unsigned m_TileNumber = 0;
    std::vector<GlyphCell> m_UsedCells;
    // The pixels of m_UsedCells; a cell without area is only in the list.
    GlyphCellOccupancy m_OccupiedPixels;
    bool m_HasCellsWithoutArea = false;
    // Sorted by FreePosition's order, each once; the search resumes at the cursor.
    std::vector<FreePosition> m_FreePositions{FreePosition{0, 0}};
    std::size_t m_SearchCursor = 0;
    FontGlyphTexture* m_GlyphTexture = nullptr;
    std::vector<CharacterInfo> m_SortedCharacters;
    FontFaceMap m_Faces;

    // Where the one-byte indices of one size and style sit in
    // m_SortedCharacters, filled as they are asked: a text asks each of its
    // glyphs several times at one size. Any change to the sorted list drops it.
    struct SizedGlyphSlots
    {
        static constexpr std::int32_t kUnknown = -2, kAbsent = -1;
        int size = 0;
        unsigned style = 0;
        bool valid = false;
        std::int32_t slots[256];
    };
    SizedGlyphSlots m_SizedGlyphSlots;
    std::int32_t& SizedGlyphSlot(int index, int size, unsigned style);
};

template<class TransferFunction> void Font::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if constexpr (TransferFunction::IsTypeTreeTransfer())
        transfer.SetVersion(4);
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
    {
        transfer.Transfer(m_DefaultMaterial, "m_DefaultMaterial");
        transfer.Transfer(m_Texture, "m_Texture", 1);
        transfer.Transfer(m_FallbackFonts, "m_FallbackFonts", 1);
        return;
    }
    transfer.Transfer(m_AsciiStartOffset, "m_AsciiStartOffset");
    transfer.Transfer(m_Kerning, "m_Kerning");
    transfer.Transfer(m_LineSpacing, "m_LineSpacing");
    transfer.Transfer(m_CharacterSpacing, "m_CharacterSpacing");
    transfer.Transfer(m_CharacterPadding, "m_CharacterPadding");
    transfer.Transfer(m_ConvertCase, "m_ConvertCase");
    transfer.Transfer(m_DefaultMaterial, "m_DefaultMaterial");
    // A dynamic font's glyphs are a cache: stored empty, read and dropped.
    if constexpr (TransferFunction::IsTypeTreeTransfer())
        transfer.Transfer(m_CharacterRects, "m_CharacterRects");
    else if (IsDynamic())
    {
        std::vector<CharacterInfo> unused;
        transfer.Transfer(unused, "m_CharacterRects");
    }
    else
        transfer.Transfer(m_CharacterRects, "m_CharacterRects");
    transfer.Transfer(m_Texture, "m_Texture", 1);
    transfer.Transfer(m_KerningValues, "m_KerningValues", 1);
    transfer.Transfer(m_PixelScale, "m_PixelScale", 1);
    transfer.Align();
    transfer.Transfer(m_FontData, "m_FontData", 1);
    transfer.Align();
    float fontSize = float(m_FontSize);
    transfer.Transfer(fontSize, "m_FontSize", 1);
    if constexpr (TransferFunction::IsReading())
        m_FontSize = fontSize >= -2147483648.0f && fontSize < 2147483648.0f ? std::int32_t(fontSize) : 0;
    transfer.Transfer(m_Ascent, "m_Ascent", 1);
    transfer.Transfer(m_DefaultStyle, "m_DefaultStyle", 1);
    std::vector<std::string> names;
    for (const EngineString& name : m_FontNames)
        names.emplace_back(name.data(), name.size());
    transfer.Transfer(names, "m_FontNames", 1);
    if constexpr (TransferFunction::IsReading())
    {
        m_FontNames.clear();
        for (const std::string& name : names)
            m_FontNames.emplace_back(name.data(), name.size());
    }
    transfer.Transfer(m_FallbackFonts, "m_FallbackFonts", 1);
    transfer.Align();
    transfer.Transfer(m_FontRenderingMode, "m_FontRenderingMode");
}
