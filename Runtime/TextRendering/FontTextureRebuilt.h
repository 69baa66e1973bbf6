#pragma once
// What the player does when a font's glyph texture was rebuilt, in this
// order: the cached text meshes are flushed, the 3D texts drawn with the
// font lay themselves out again (rebuildTextMeshes: they live above this
// layer; null where there are none), and the script side is told through
// the font's wrapper, so that the texts drawn with that font (UI texts)
// rebuild against the glyphs' final places.
class Font;

using RebuildTextMeshesFunction = void (*)(Font& font);
void OnFontTextureRebuilt(Font& font, RebuildTextMeshesFunction rebuildTextMeshes);
inline void OnFontTextureRebuilt(Font& font) { OnFontTextureRebuilt(font, nullptr); }
