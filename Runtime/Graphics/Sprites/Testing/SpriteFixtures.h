#pragma once
// Test support: textures with pixels drawn from an alpha picture, sprites
// produced the way the script call makes them, and byte helpers.
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Image/TextureFormat.h"
#include "Runtime/Graphics/Sprites/Sprite.h"
#include "Runtime/Graphics/Sprites/Testing/AlphaPictures.h"
#include "Runtime/Graphics/Texture2D.h"

#include <cstring>
#include <vector>

inline Texture2D* NewSpriteTexture(int width, int height)
{
    auto* texture =
        static_cast<Texture2D*>(Object::Produce(Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
    texture->InitTexture(width, height, kTexFormatRGBA32, 0, 1, 0);
    std::memset(texture->GetRawImageData(), 0, size_t(width) * size_t(height) * 4);
    return texture;
}

// A texture holding the picture's pixels (row 0 first).
inline Texture2D* NewPictureTexture(const AlphaPicture& picture)
{
    Texture2D* texture = NewSpriteTexture(picture.width, picture.height);
    std::memcpy(texture->GetRawImageData(), picture.pixels.data(), picture.pixels.size());
    return texture;
}

// A texture without pixels in memory.
inline Texture2D* NewUnreadableTexture()
{
    return static_cast<Texture2D*>(Object::Produce(Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
}

inline Sprite* NewSprite()
{
    auto* sprite = static_cast<Sprite*>(Object::Produce(Sprite::kClassID, 0, kMemTexture, kCreateObjectDefault));
    sprite->Reset();
    return sprite;
}

inline void PutFloat(std::vector<uint8_t>& bytes, float value)
{
    uint8_t raw[4];
    std::memcpy(raw, &value, 4);
    bytes.insert(bytes.end(), raw, raw + 4);
}

inline void PutU32(std::vector<uint8_t>& bytes, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(uint8_t(value >> (8 * i)));
}
