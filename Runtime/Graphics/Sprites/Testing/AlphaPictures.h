#pragma once
// Test support: RGBA32 pixel blocks drawn as text ('#' solid, '.' clear,
// first string = row 0) or as filled shapes, and the checks that an outline
// mesh covers the solid pixels.
#include "Runtime/Core/Math/Vector2.h"

#include <cstdint>
#include <string>
#include <vector>

struct AlphaPicture
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels; // RGBA32, alpha in the fourth byte

    AlphaPicture(int w, int h, uint8_t alpha = 0);
    static AlphaPicture FromRows(const std::vector<std::string>& rows, uint8_t solidAlpha = 255);

    uint8_t Alpha(int x, int y) const { return pixels[(size_t(y) * size_t(width) + size_t(x)) * 4 + 3]; }
    void SetAlpha(int x, int y, uint8_t alpha) { pixels[(size_t(y) * size_t(width) + size_t(x)) * 4 + 3] = alpha; }
    void FillRect(int x0, int y0, int x1, int y1, uint8_t alpha); // [x0, x1) x [y0, y1)
    void FillCircle(float cx, float cy, float radius, uint8_t alpha);
};

// The first pixel centre (x + 0.5, y + 0.5) with alpha above the threshold
// that no triangle covers, as "x,y"; empty when all are covered.
std::string FindUncoveredSolidPixel(const AlphaPicture& picture, unsigned alphaThreshold,
                                    const std::vector<Vector2f>& vertices, const std::vector<int32_t>& indices);

// Twice the signed area of a closed polygon (positive counter-clockwise, y up).
double TwiceSignedArea(const std::vector<Vector2f>& points);
