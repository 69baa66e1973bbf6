#pragma once
// Pictures into textures and sprites cut out of them, through the engine's
// own decoder and sprite set-up: a texture object with "image" takes the
// picture's size and pixels (no mipmaps); a sprite with "sprite" becomes a
// full-rectangle quad over its rectangle of the texture. Faults throw
// ContentError.
#include "Tools/BundleBuilder/ContentReader.h"

class Sprite;
class Texture2D;

void ImportImage(Texture2D& texture, const std::filesystem::path& contentFolder, const ContentObject& object);
void CutSprite(Sprite& sprite, Texture2D& texture, const ContentObject& object);
