/*
 * Fills a texture from a picture file and sets up a sprite over part of a texture. CutSprite
 * measures its rectangle against the size the texture has at that moment, so a texture that takes
 * its size from a picture must go through ImportImage first.
 */
#include "Tools/BundleBuilder/ImageImport.h"

#include "Runtime/Graphics/LoadMemoryBufferIntoTexture.h"
#include "Runtime/Graphics/Sprites/Sprite.h"
#include "Runtime/Image/TextureFormat.h"
#include "Runtime/Graphics/Texture2D.h"

#include <fstream>
#include <iterator>
#include <vector>

void ImportImage(Texture2D& texture, const std::filesystem::path& contentFolder, const ContentObject& object)
{
    const std::string name = object.imageFile.generic_string();
    std::ifstream in(contentFolder / object.imageFile, std::ios::binary);
    if (!in)
        FailContent(object.file, object.label, "image", "cannot read the image file \"" + name + "\"");
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    texture.InitTexture(1, 1, kTexFormatARGB32, 0); // no mipmaps: the decode keeps the choice
    if (!DecodePictureIntoTexture(texture, bytes.data(), bytes.size()))
        FailContent(object.file, object.label, "image", "\"" + name + "\" is not a PNG or JPEG picture");
}

// The rectangle is read as x, y, width, height. "rect", "pivot" and "pixelsToUnits" must be
// present with numbers in them, since they are read here without a check of their own.
void CutSprite(Sprite& sprite, Texture2D& texture, const ContentObject& object)
{
    const nlohmann::json& cut = object.spriteCut;
    const Rectf rect{cut["rect"][0].get<float>(), cut["rect"][1].get<float>(), cut["rect"][2].get<float>(),
                     cut["rect"][3].get<float>()};
    // Touching the far edge is allowed: in a texture 64 wide, x 48 with width 16 passes and width
    // 17 fails.
    if (rect.width <= 0 || rect.height <= 0 || rect.x < 0 || rect.y < 0 ||
        rect.x + rect.width > float(texture.GetDataWidth()) || rect.y + rect.height > float(texture.GetDataHeight()))
        FailContent(object.file, object.label, "sprite.rect", "the rectangle must lie inside the texture");
    const Vector2f pivot{cut["pivot"][0].get<float>(), cut["pivot"][1].get<float>()};
    sprite.Initialize(&texture, rect, pivot, cut["pixelsToUnits"].get<float>(), 0, kSpriteMeshFullRect,
                      Vector4f{0, 0, 0, 0});
}
