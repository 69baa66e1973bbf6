#pragma once
// Reads a sprite's pixel rectangle from its texture, builds the outline and
// mesh of its opaque pixels and converts them into sprite units. Every
// output is optional; vertices need indices. Unreadable pixels log one
// error and leave every output untouched.
#include "Runtime/Graphics/Sprites/SpriteRenderData.h"

#include <vector>

// The pixels of rect on a tw x th texture, clipped to the texture.
struct SpritePixelRect
{
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int Width() const { return x1 - x0; }
    int Height() const { return y1 - y0; }
};
SpritePixelRect GetSpritePixelRect(const Rectf& rect, int textureWidth, int textureHeight);

struct SpriteOutlineOutputs
{
    std::vector<std::vector<Vector2f>>* outlines = nullptr;
    std::vector<SpriteVertex>* vertices = nullptr;
    std::vector<uint16_t>* indices = nullptr;
    Rectf* rect = nullptr;         // bounds of the paths in work-image pixels
    Vector4f* uvTransform = nullptr;
};

void GenerateSpriteOutline(PPtr<Texture2D> texture, float pixelsToUnits, const Rectf& rect, Vector2f offset,
                           float detail, unsigned alphaTolerance, bool holeDetection, unsigned extrude,
                           int builderFlag, const SpriteOutlineOutputs& outputs);

constexpr size_t kMaxSpriteVertices = 65536;

constexpr const char* kSpriteOutlineReadError =
    "Sprite outline generation failed - could not read texture pixel data. Did you forget to make the texture "
    "readable?";
