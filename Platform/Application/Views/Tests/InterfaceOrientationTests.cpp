/*
 * Checks the orientation conversions and the view transforms against tables of worked values. The
 * first test feeds each value to three conversion functions; the second hands OrientView a pair of
 * transforms per row, then reads the matrix between two orientations directly. Table rows stream
 * their input, so a failing row can be told from the others.
 */
#include <gtest/gtest.h>
#include <cmath>
#include "Platform/Application/Views/InterfaceOrientation.h"

TEST(InterfaceOrientation, ConversionsAreTheIdentityOnOneToFourAndPortraitOutside)
{
    struct Case
    {
        int value;
        int engine;
        int enabledBit;
        uint32_t maskBit;
    };
    // The enabled bit is 1 << (value - 1) and the mask bit 1 << value, so 3 gives 4 and 8.
    const Case cases[] = {{1, 1, 1, 2}, {2, 2, 2, 4}, {3, 3, 4, 8}, {4, 4, 8, 16},
                          {0, 1, 1, 2}, {5, 1, 1, 2}, {-3, 1, 1, 2}};
    for (const Case& c : cases)
    {
        EngineOrientation e = ConvertToRuvovScreenOrientation(c.value);
        EXPECT_EQ(e.orientation, c.engine) << c.value;
        EXPECT_EQ(e.enabledBit, c.enabledBit) << c.value;
        EXPECT_EQ(ConvertToUIInterfaceOrientation(c.value), c.engine) << c.value;
        EXPECT_EQ(InterfaceOrientationMaskBit(c.value), c.maskBit) << c.value;
    }
}

TEST(InterfaceOrientation, OrientViewSwapsTheBoundsForAQuarterTurnOnly)
{
    const ViewSize portrait{320, 568};
    struct Case
    {
        int from, to;
        double width, height;
    };
    // The row from 7 expects the same swap as the row from 1, so an unknown value starts as
    // portrait.
    const Case cases[] = {{1, 1, 320, 568}, {1, 2, 320, 568}, {1, 3, 568, 320}, {1, 4, 568, 320},
                          {3, 4, 320, 568}, {4, 1, 568, 320}, {7, 3, 568, 320}};
    for (const Case& c : cases)
    {
        // The view shows orientation `from` and turns to `to`.
        OrientedView v = OrientView(portrait, TransformForOrientation(c.from), TransformForOrientation(c.to));
        EXPECT_NEAR(v.bounds.width, c.width, 1e-9) << c.from << "->" << c.to;
        EXPECT_NEAR(v.bounds.height, c.height, 1e-9) << c.from << "->" << c.to;
    }

    // Between two orientations: undo the first, then the second.
    AffineTransform between = TransformBetweenOrientations(3, 4);
    EXPECT_NEAR(between.a, -1, 1e-12);
    EXPECT_NEAR(between.d, -1, 1e-12);
    // Summing absolute values stops b = 1 and c = -1, a quarter turn, from cancelling to 0.
    EXPECT_NEAR(std::fabs(between.b) + std::fabs(between.c), 0, 1e-12);
    AffineTransform none = TransformBetweenOrientations(2, 2);
    EXPECT_NEAR(none.a, 1, 1e-12);
    EXPECT_NEAR(none.b, 0, 1e-12);
}
