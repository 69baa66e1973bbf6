// The classroom's screen-space canvas at the game's 1536x2048 screen and at
// half that size: the canvas scaler halves it, and the lives row (a
// horizontal layout group sized by its content size fitter, three hero
// icons of a preferred size) lands at half the place and half the size, its
// three icons apart.
#include "Platform/Application/Testing/TempFolder.h"
#include "Tools/BundleBuilder/BundleBuilder.h"
#include "Tools/BundleBuilder/Testing/PlayerFrames.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
// The icons' red shirts in the top tenth of the frame, where only the HUD is.
struct LivesRow
{
    int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
    int icons = 0; // runs of columns holding red
};

LivesRow FindLivesRow(const PlayerFrame& frame)
{
    LivesRow row;
    std::vector<bool> redColumn(std::size_t(frame.width), false);
    for (int y = 0; y < frame.height / 10; ++y)
        for (int x = 0; x < frame.width; ++x)
            if (frame.Is(x, y, 210, 50, 50))
            {
                row.left = std::min(row.left, x);
                row.right = std::max(row.right, x);
                row.top = std::min(row.top, y);
                row.bottom = std::max(row.bottom, y);
                redColumn[std::size_t(x)] = true;
            }
    for (int x = 0; x < frame.width; ++x)
        if (redColumn[std::size_t(x)] && (x == 0 || !redColumn[std::size_t(x - 1)]))
            ++row.icons;
    return row;
}
} // namespace

TEST(ContentLayout, TheLivesRowKeepsItsLayoutAtFullAndHalfScreenSize)
{
    TempFolder folder;
    CopyContentForBuilderTests(RUVOV_CONTENT_DIR, folder / "Content");
    BuildBundle(folder / "Content", folder / "Bundle");
    LivesRow rows[2];
    const int widths[2] = {1536, 768};
    for (int i = 0; i < 2; ++i)
    {
        TempFolder home;
        const PlayerRun run = RunPlayerOnBundle(folder / "Bundle", home.Path(), widths[i], widths[i] * 4 / 3, 2);
        ASSERT_EQ(0, run.status) << run.out;
        PlayerFrame frame;
        ASSERT_TRUE(ReadPlayerFrame(PlayerFramePath(home.Path(), 1), frame));
        rows[i] = FindLivesRow(frame);
        ASSERT_EQ(3, rows[i].icons) << widths[i];
        // In the right half, clear of the screen's right edge.
        EXPECT_GT(rows[i].left, widths[i] / 2) << widths[i];
        EXPECT_LT(rows[i].right, widths[i] - widths[i] / 64) << widths[i];
    }
    const LivesRow& full = rows[0];
    const LivesRow& half = rows[1];
    EXPECT_NEAR(full.left, 2 * half.left, 2);
    EXPECT_NEAR(full.right, 2 * half.right + 1, 2);
    EXPECT_NEAR(full.top, 2 * half.top, 2);
    EXPECT_NEAR(full.bottom, 2 * half.bottom + 1, 2);
}
