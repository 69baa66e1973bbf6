/*
 * Holds the record Font keeps for a glyph and the order its sorted list relies on. The comparison
 * and SameGlyph use the same three keys, so a lower_bound followed by SameGlyph finds an exact
 * match. The size, style and last-used frame are not transferred.
 */
#pragma once
// One glyph of a font: its texture rectangle, its quad relative to the pen
// (y up) and its advance; ordered by index, size, style.
#include "Runtime/Core/Math/Rect.h"

#include <cstdint>

struct CharacterInfo
{
    // -1 means no index was given; Font::RebuildCharacterLookup then uses the record's position.
    std::int32_t index = -1;
    Rectf uv;
    Rectf vert;
    float width = 0;
    std::int32_t size = 0;
    std::uint32_t style = 0;
    std::int32_t lastUsedInFrame = 0;
    bool flipped = false;

    static const char* GetTypeString() { return "CharacterInfo"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        if constexpr (TransferFunction::IsTypeTreeTransfer())
            transfer.SetVersion(2);
        std::uint32_t storedIndex = std::uint32_t(index);
        transfer.Transfer(storedIndex, "index");
        index = std::int32_t(storedIndex);
        transfer.Transfer(uv, "uv");
        transfer.Transfer(vert, "vert");
        transfer.Transfer(width, "width");
        transfer.Transfer(flipped, "flipped");
        transfer.Align();
    }
};

inline bool operator<(const CharacterInfo& a, const CharacterInfo& b)
{
    // Compared as unsigned, so negative indices sort after the others: -1 counts as 0xFFFFFFFF.
    if (a.index != b.index)
        return std::uint32_t(a.index) < std::uint32_t(b.index);
    if (a.size != b.size)
        return a.size < b.size;
    return a.style < b.style;
}

inline bool SameGlyph(const CharacterInfo& a, const CharacterInfo& b)
{
    return a.index == b.index && a.size == b.size && a.style == b.style;
}
