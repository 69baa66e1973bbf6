#pragma once
// Dynamic fonts' glyph textures over Texture2D: an Alpha8 image without
// mipmaps, written in memory and sent to the device whole.
class FontGlyphTexture;
class Object;

// The glyph texture of a font's m_Texture; null when it is not a Texture2D.
// One per texture, kept for the process.
FontGlyphTexture* ResolveTexture2DGlyphTexture(Object* texture);
