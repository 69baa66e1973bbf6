#pragma once
// Packs textures into one atlas texture and reports where each landed, in
// normalized atlas coordinates. The atlas stays block-compressed (DXT1 or
// DXT5, 4-aligned) when every source allows it; otherwise every mip level
// is blitted into an uncompressed atlas.
#include "Runtime/Core/Math/Rect.h"

#include <cstdint>

class Texture2D;

// Entries may be null (rectangle (0, 0, 0, 0)) or repeat (packed once).
// apply rebuilds mips and uploads; makeNotReadable then drops readability.
bool PackTexturesToAtlas(Texture2D& atlas, int maximumAtlasSize, int count, Texture2D* const* sources,
                         Rectf* outRects, int padding, bool apply, bool makeNotReadable);

// count distinct, non-null sources; false when they do not fit after 100
// shrinks (the atlas and the rectangles are then untouched).
bool BuildAtlas(Texture2D& atlas, int maximumSize, int count, Texture2D* const* sources, Rectf* outRects, int padding,
                uint32_t creationFlags);
