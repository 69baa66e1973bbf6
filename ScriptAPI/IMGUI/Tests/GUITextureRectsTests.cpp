/*
 * Checks the arithmetic of GUI::ScaledTextureRects, which turns a target rectangle, a scale mode
 * and an image aspect into the screen rectangle to fill and the part of the texture to show, in 0
 * to 1 coordinates. A table covers images wider than, taller than and equal to the target's
 * aspect, and a second test passes a mode that must be refused. Compile-time assertions also pin
 * results of ScriptStringHash.
 */
#include <gtest/gtest.h>
#include "ScriptAPI/IMGUI/GUI.h"

namespace
{
using DivivUvozev::GUI;
using DivivUvozev::Rect;
using DivivUvozev::ScaleMode;

static_assert(DivivUvozev::ScriptStringHash(u"Button") == 2001146706, "the engine button's hint");
static_assert(DivivUvozev::ScriptStringHash(u"") == 0);

void ExpectRect(const Rect& actual, const Rect& expected, const char* label)
{
    EXPECT_FLOAT_EQ(actual.x(), expected.x()) << label;
    EXPECT_FLOAT_EQ(actual.y(), expected.y()) << label;
    EXPECT_FLOAT_EQ(actual.width(), expected.width()) << label;
    EXPECT_FLOAT_EQ(actual.height(), expected.height()) << label;
}

TEST(GUITextureRects, EachScaleModeFitsCropsOrStretchesByTheAspects)
{
    struct Case
    {
        const char* label;
        Rect position;
        ScaleMode mode;
        // Width divided by height: 200 x 100 gives 2.
        float imageAspect;
        Rect screen;
        Rect source;
    };
    // In "fit wide" the height becomes 100 / 2 = 50, and the spare 50 splits evenly, so y is 20 +
    // 25 = 45. In "crop wide" half of the texture's width is shown, starting at (1 - 0.5) / 2 =
    // 0.25.
    const Case cases[] = {
        // A 200 x 100 texture into a 100 x 100 square.
        {"fit wide", {10, 20, 100, 100}, ScaleMode::ScaleToFit, 2, {10, 45, 100, 50}, {0, 0, 1, 1}},
        {"crop wide", {10, 20, 100, 100}, ScaleMode::ScaleAndCrop, 2, {10, 20, 100, 100}, {0.25f, 0, 0.5f, 1}},
        {"stretch", {10, 20, 100, 100}, ScaleMode::StretchToFill, 2, {10, 20, 100, 100}, {0, 0, 1, 1}},
        // A tall texture (1:2) into the square: bands the other way.
        {"fit tall", {0, 0, 100, 100}, ScaleMode::ScaleToFit, 0.5f, {25, 0, 50, 100}, {0, 0, 1, 1}},
        {"crop tall", {0, 0, 100, 100}, ScaleMode::ScaleAndCrop, 0.5f, {0, 0, 100, 100}, {0, 0.25f, 1, 0.5f}},
        // Equal aspects: the full rectangle and the full texture.
        {"fit equal", {0, 0, 80, 40}, ScaleMode::ScaleToFit, 2, {0, 0, 80, 40}, {0, 0, 1, 1}},
        {"crop equal", {0, 0, 80, 40}, ScaleMode::ScaleAndCrop, 2, {0, 0, 80, 40}, {0, 0, 1, 1}},
    };
    for (const Case& c : cases)
    {
        Rect screen, source;
        ASSERT_TRUE(GUI::ScaledTextureRects(c.position, c.mode, c.imageAspect, screen, source)) << c.label;
        ExpectRect(screen, c.screen, c.label);
        ExpectRect(source, c.source, c.label);
    }
}

TEST(GUITextureRects, AnUnknownScaleModeDrawsNothing)
{
    // Recognizable starting values, so that a write to screen by the refused call would show.
    Rect screen{1, 2, 3, 4}, source{5, 6, 7, 8};
    EXPECT_FALSE(GUI::ScaledTextureRects({0, 0, 10, 10}, static_cast<ScaleMode>(3), 1, screen, source));
    ExpectRect(screen, {1, 2, 3, 4}, "untouched");
}
} // namespace
