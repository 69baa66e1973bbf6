#pragma once
// Dynamic fonts' glyph textures over Texture2D: an Alpha8 image without
// mipmaps, written in memory and sent to the device whole.

#include <cstddef>

class FontGlyphTexture;
class Object;

// The glyph texture of a font's m_Texture; null when it is not a Texture2D.
// One per texture; the wrappers of destroyed textures are dropped when a
// texture not seen before is resolved.
FontGlyphTexture* ResolveTexture2DGlyphTexture(Object* texture);
// How many wrappers are kept.
std::size_t GetTexture2DGlyphTextureCount();
