#pragma once
// What the player does when a font's glyph texture was rebuilt: the cached
// text meshes are flushed, and the script side is told through the font's
// wrapper, so that the texts drawn with that font (UI texts) rebuild.
class Font;

void OnFontTextureRebuilt(Font& font);
