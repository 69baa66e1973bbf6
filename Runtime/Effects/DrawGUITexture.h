#pragma once
// Draws a texture, or a sub-rectangle of it in texture coordinates, into a
// screen rectangle right away with the caller's matrices: four vertices
// without borders, else the nine-slice mesh with borders measured against
// the whole texture. v = sourceRect.y lies at the rectangle's larger-y edge,
// so the texture shows upright in a pixel space whose y points down.
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/Rect.h"

#include <cstdint>

class Texture;
struct GUITextureVertex;
namespace Ruvov
{
class Material;
}
namespace ZudadoDor
{
class PropertySheet;
}

// Null material: the shared GUI texture material.
void DrawGUITexture(const Rectf& screenRect, Texture* texture, const Rectf& sourceRect, int leftBorder, int rightBorder,
                    int topBorder, int bottomBorder, ColorRGBA32 color, Ruvov::Material* material);
void DrawGUITexture(const Rectf& screenRect, Texture* texture, ColorRGBA32 color, Ruvov::Material* material);
void DrawGUITexture(const Rectf& screenRect, Texture* texture, int leftBorder, int rightBorder, int topBorder,
                    int bottomBorder, ColorRGBA32 color, Ruvov::Material* material);

// Binds the texture as "_MainTex" with its scale-offset.
void ApplyGUITextureProperties(ZudadoDor::PropertySheet& sheet, Texture& texture);

// The vertices DrawGUITexture writes: 4 without borders, else 16. Answers the count.
int BuildGUITextureQuad(const Rectf& screenRect, const Texture& texture, const Rectf& sourceRect, int leftBorder,
                        int rightBorder, int topBorder, int bottomBorder, ColorRGBA32 color, GUITextureVertex* out);
