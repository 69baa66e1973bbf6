/*
 * Computes image and text rectangles in three steps that depend on each other: the image is first
 * shrunk to the room the text leaves, the total is then taken from that shrunken size, and the
 * anchor places the total in the content rectangle. Changing the image size after the total would
 * misplace both.
 */
#include "Runtime/IMGUI/GUIContentLayout.h"

#include <algorithm>
#include <cmath>

namespace
{
// The index runs row by row through a 3 x 3 grid: anchor 5 gives 1 and 0.5, the right edge at
// middle height.
constexpr float kAnchorFactorX[9] = {0, 0.5f, 1, 0, 0.5f, 1, 0, 0.5f, 1};
constexpr float kAnchorFactorY[9] = {0, 0, 0, 0.5f, 0.5f, 0.5f, 1, 1, 1};

float LayoutRound(float value) { return std::floor(value + 0.5f); }

// The factor that fits the image, never above 1.
float ImageFitScale(const Rectf& c, Vector2f image, Vector2f text, int position)
{
    switch (position)
    {
    // In a 100 x 20 area with text 40 wide, a 120 x 20 image gets min(60 / 120, 1) = 0.5 and
    // becomes 60 x 10. Text wider than the area makes the quotient negative, and the clamp turns
    // that into 0, so no image rect is set.
    case kImageLeft: return std::clamp(std::min((c.width - text.x) / image.x, c.height / image.y), 0.0f, 1.0f);
    case kImageAbove: return std::clamp(std::min(c.width / image.x, (c.height - text.y) / image.y), 0.0f, 1.0f);
    case kImageOnly: return std::min({1.0f, c.width / image.x, c.height / image.y});
    default: return 1.0f;
    }
}

Vector2f TotalContentSize(Vector2f image, Vector2f text, int position)
{
    switch (position)
    {
    case kImageLeft: return {text.x + image.x, std::max(image.y, text.y)};
    case kImageAbove: return {std::max(image.x, text.x), text.y + image.y};
    case kImageOnly: return image;
    case kTextOnly: return text;
    default: return {0, 0};
    }
}

void SetIfWide(Rectf& out, const Rectf& r)
{
    if (r.width > 0)
        out = r;
}
} // namespace

GUIContentLayout LayoutGUIContent(const Rectf& c, Vector2f image, Vector2f text, int position, int anchor, Vector2f offset)
{
    // The width check also keeps the fit from dividing by a zero width.
    if (image.x > 0 && position != kTextOnly)
    {
        const float k = ImageFitScale(c, image, text, position);
        image = {LayoutRound(image.x * k), LayoutRound(image.y * k)};
    }
    GUIContentLayout out;
    out.totalSize = TotalContentSize(image, text, position);
    const Vector2f total = out.totalSize;
    const bool known = anchor >= 0 && anchor < 9;
    const float fx = known ? kAnchorFactorX[anchor] : 0.0f;
    const float fy = known ? kAnchorFactorY[anchor] : 0.0f;
    // A total of 60 in a width of 100 leaves 40, so a centred block starts 20 in. Content larger
    // than the area makes the rest negative and sticks out on both sides when centred.
    const float x0 = LayoutRound(c.x + fx * (c.width - total.x) + offset.x);
    const float y0 = LayoutRound(c.y + fy * (c.height - total.y) + offset.y);
    switch (position)
    {
    case kImageLeft:
        SetIfWide(out.imageRect, Rectf{x0, y0 + (total.y - image.y) * 0.5f, image.x, image.y});
        SetIfWide(out.textRect, Rectf{image.x > 0 ? x0 + image.x + 1 : x0, y0 + (total.y - text.y) * 0.5f, text.x, text.y});
        break;
    case kImageAbove:
        SetIfWide(out.imageRect, Rectf{LayoutRound(x0 + (total.x - image.x) * 0.5f), y0, image.x, image.y});
        SetIfWide(out.textRect, Rectf{LayoutRound(x0 + (total.x - text.x) * 0.5f), y0 + image.y, text.x, text.y});
        break;
    case kImageOnly: SetIfWide(out.imageRect, Rectf{LayoutRound(x0 + (total.x - image.x) * 0.5f), y0, image.x, image.y}); break;
    case kTextOnly: SetIfWide(out.textRect, Rectf{x0, y0, text.x, text.y}); break;
    default: break;
    }
    return out;
}
