#pragma once
// Where a style puts its image and text inside the padded rectangle: the
// image scaled down to fit (never up) to whole pixels, the block placed by
// the anchor and the content offset, the text one pixel right of an image on
// its left. Rects stay (0, 0, 0, 0) unless their width is above 0.
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Math/Vector2.h"

enum ImagePosition
{
    kImageLeft = 0,
    kImageAbove = 1,
    kImageOnly = 2,
    kTextOnly = 3,
};

struct GUIContentLayout
{
    Rectf imageRect;
    Rectf textRect;
    Vector2f totalSize;
};

GUIContentLayout LayoutGUIContent(const Rectf& contentRect, Vector2f imageSize, Vector2f textSize, int imagePosition,
                                  int anchor, Vector2f contentOffset);
