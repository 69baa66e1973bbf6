/*
 * Covers the choice of root controller, the autorotation answers, the per-frame request check and
 * the surface size tracking. Requests 1 to 4 name a fixed orientation and 5 asks for autorotation.
 * The first two tests call stateless functions, so their rows stand alone; the last two keep one
 * object through a sequence of calls, and there each expectation depends on the calls before it.
 */
#include <gtest/gtest.h>
#include "Platform/Application/Views/ViewControllers.h"
#include "Platform/Application/Views/ViewSurface.h"

TEST(ViewControllers, RootControllerAndItsOrientationsPerRequest)
{
    struct Case
    {
        bool ios80;
        int request;
        std::optional<ViewControllerKind> kind;
        uint32_t mask;  // with orientations 1 and 3 enabled (bits 1 and 4)
    };
    using K = ViewControllerKind;
    // Only request 5 looks at the enabled bits: request 2 expects mask 4 although its bit is not
    // enabled.
    const Case cases[] = {
        {true, 1, K::PortraitOnly, 2},
        {true, 2, K::PortraitUpsideDownOnly, 4},
        {true, 3, K::LandscapeLeftOnly, 8},
        {true, 4, K::LandscapeRightOnly, 16},
        {true, 5, K::Autorotating, 2 | 8},
        // Before 8.0 a fixed request keeps the autorotating controller, which
        // then allows only the request.
        {false, 3, K::Autorotating, 8},
        {false, 9, K::Autorotating, 2},
        {true, 0, std::nullopt, 0},
        {true, 6, std::nullopt, 0},
    };
    for (const Case& c : cases)
    {
        std::optional<ViewControllerKind> kind = RootViewControllerFor(c.ios80, c.request);
        // A wrong kind ends the test here, since a mask worked out for another controller would
        // tell nothing.
        ASSERT_EQ(kind, c.kind) << c.ios80 << " " << c.request;
        if (kind)
        {
            EXPECT_EQ(SupportedInterfaceOrientations(*kind, c.request, 1 | 4), c.mask) << c.request;
        }
    }
}

TEST(ViewControllers, AutorotationAnswersFollowTheRequestOrTheEnabledOrientations)
{
    // Each mask bit is twice its enabled bit, so 15 becomes 30. With nothing enabled the answer is
    // 0; the fall back to portrait belongs to requests outside 1 to 5, such as -1.
    EXPECT_EQ(AutorotationSupportedOrientations(5, 1 | 2 | 4 | 8), 2u | 4u | 8u | 16u);
    EXPECT_EQ(AutorotationSupportedOrientations(5, 0), 0u);
    EXPECT_EQ(AutorotationSupportedOrientations(4, 1), 16u);
    EXPECT_EQ(AutorotationSupportedOrientations(-1, 15), 2u);

    // Bit 8 belongs to orientation 4, so 4 passes and 3, whose bit is 4, does not. A fixed request
    // ignores the bits: 2 passes with none enabled and 1 fails with all of them.
    EXPECT_TRUE(ShouldAutorotateToInterfaceOrientation(4, 5, 8));
    EXPECT_FALSE(ShouldAutorotateToInterfaceOrientation(3, 5, 8));
    EXPECT_TRUE(ShouldAutorotateToInterfaceOrientation(2, 2, 0));
    EXPECT_FALSE(ShouldAutorotateToInterfaceOrientation(1, 2, 15));
    EXPECT_TRUE(ShouldAutorotateToInterfaceOrientation(7, 1, 0));  // unknown values count as portrait

    EXPECT_TRUE(PrefersStatusBarHidden(std::nullopt));
    EXPECT_FALSE(PrefersStatusBarHidden(false));
    EXPECT_EQ(PreferredStatusBarStyle("UIStatusBarStyleBlackOpaque"), 1);
    EXPECT_EQ(PreferredStatusBarStyle("UIStatusBarStyleBlackTranslucent"), 1);
    EXPECT_EQ(PreferredStatusBarStyle("UIStatusBarStyleDefault"), 0);
    EXPECT_EQ(PreferredStatusBarStyle(""), 0);
}

TEST(ViewControllers, AnAutoRotationRequestInstallsTheAutorotatingControllerOnce)
{
    using A = OrientationRequestCheck::Action;
    OrientationRequestCheck check;
    EXPECT_EQ(check.Check(1, 1), A::None);
    EXPECT_EQ(check.Check(5, 1), A::InstallAutorotating);
    EXPECT_EQ(check.Check(5, 3), A::None);  // the next frames leave rotation to the host
    EXPECT_TRUE(check.AutorotatingControllerActive());
    EXPECT_EQ(check.Check(3, 3), A::None);
    EXPECT_FALSE(check.AutorotatingControllerActive());
    // Request 3 cleared the flag in between, so returning to 5 installs again even though the
    // content orientation has not changed.
    EXPECT_EQ(check.Check(5, 3), A::InstallAutorotating);
    EXPECT_EQ(check.Check(4, 3), A::Orient);
    EXPECT_EQ(check.Check(4, 4), A::None);
}

TEST(ViewSurface, ABoundsChangeAsksForANewSurfaceUntilItIsMade)
{
    ViewSurface view(2);
    // Stores the size without asking for a new surface, so the layout at the same size that
    // follows finds no change.
    EXPECT_EQ(view.OnUpdateSurfaceSize({320, 480}), (PixelSize{640, 960}));
    EXPECT_EQ(view.LayoutSubviews({320, 480}), (PixelSize{640, 960}));
    EXPECT_FALSE(view.RecreateView());

    SurfaceRecord made{true, true, 640, 960, 640, 960, 4};
    EXPECT_FALSE(view.NeedsRecreate(made, made, true));

    EXPECT_EQ(view.LayoutSubviews({480, 320}), (PixelSize{960, 640}));
    EXPECT_TRUE(view.RecreateView());
    // Comparing the record with itself leaves the pending request as the only possible reason for
    // true.
    EXPECT_TRUE(view.NeedsRecreate(made, made, true));
    view.SurfaceRecreated();
    EXPECT_FALSE(view.NeedsRecreate(made, made, true));

    SurfaceRecord samples = made;
    samples.msaaSamples = 1;
    EXPECT_TRUE(view.NeedsRecreate(made, samples, true));
    EXPECT_FALSE(view.NeedsRecreate(made, samples, false));  // counts only where multisampling resolves
    SurfaceRecord depth = made;
    depth.use24bitDepth = false;
    EXPECT_TRUE(view.NeedsRecreate(made, depth, false));

    ViewSurface odd(1.5);
    // The products are 499.95 and 151.35; rounding to nearest would give a width of 500.
    EXPECT_EQ(odd.OnUpdateSurfaceSize({333.3, 100.9}), (PixelSize{499, 151}));  // cut toward zero
}
