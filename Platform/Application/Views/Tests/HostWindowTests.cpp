/*
 * Drives the shared window with recording controllers and compares the exact sequence of calls
 * they receive. The controllers in a test write to one list, so the order between two controllers
 * is checked as well. Tests clear that list after their setup steps, so that only the calls of the
 * step under test are compared. The fixture resets the window around each test, because its state
 * would otherwise carry over.
 */
#include <gtest/gtest.h>
#include "Platform/Application/Views/HostWindow.h"

#include <string>
#include <vector>

namespace
{
// A controller that records what the window tells it, and the bounds its
// view had at each call.
class RecordingController : public HostViewController
{
public:
    // The list is held by reference, so it must outlive the controller; here it belongs to the
    // fixture.
    RecordingController(std::string name, uint32_t mask, std::vector<std::string>& calls)
        : m_Name(std::move(name)), m_Mask(mask), m_Calls(calls)
    {
    }
    uint32_t SupportedInterfaceOrientations() const override { return m_Mask; }
    bool ShouldAutorotate() const override { return m_Autorotate; }
    void WillRotateToInterfaceOrientation(int to, double) override { Record("will-rotate " + std::to_string(to)); }
    void DidRotateFromInterfaceOrientation(int from) override { Record("did-rotate " + std::to_string(from)); }
    // The appearance records leave out the animated flag, so these tests do not check it.
    void ViewWillAppear(bool) override { m_Calls.push_back(m_Name + " will-appear"); }
    void ViewDidAppear(bool) override { m_Calls.push_back(m_Name + " did-appear"); }
    void ViewWillDisappear(bool) override { m_Calls.push_back(m_Name + " will-disappear"); }
    void ViewDidDisappear(bool) override { m_Calls.push_back(m_Name + " did-disappear"); }
    // Gives the window the address of the member, so a rotation swaps the sides of m_Bounds in
    // place and the next record shows it.
    ViewSize* View() override { return &m_Bounds; }

    ViewSize m_Bounds{320, 480};
    bool m_Autorotate = true;

private:
    void Record(const std::string& what)
    {
        // Reads the bounds and the window's orientation at the moment of the call, as in
        // "will-rotate 3 at 320x480 in 1". This is what proves that will-rotate runs before the
        // change and did-rotate after it.
        m_Calls.push_back(what + " at " + std::to_string(int(m_Bounds.width)) + "x" + std::to_string(int(m_Bounds.height)) +
                          " in " + std::to_string(InterfaceOrientation()));
    }

    std::string m_Name;
    uint32_t m_Mask;
    std::vector<std::string>& m_Calls;
};

using Calls = std::vector<std::string>;

class HostWindowTest : public testing::Test
{
protected:
    // Reset also drops the root and presented pointers and puts both orientations back to 1.
    void SetUp() override { GetHostWindow().Reset(); }
    void TearDown() override { GetHostWindow().Reset(); }
    Calls m_Calls;
};
} // namespace

TEST_F(HostWindowTest, TheDeviceTurnsTheInterfaceOnlyWhereTheRootControllerAllows)
{
    struct Case
    {
        const char* what;
        uint32_t mask;
        int device;
        Calls calls;  // after starting upright in portrait, 320x480
        int interfaceOrientation;
    };
    // Masks are sums of 2, 4, 8 and 16, so 30 allows all four orientations; the two cases that use
    // it can fail to turn only because of the device value. An empty list of calls means that not
    // even will-rotate was sent.
    const Case cases[] = {
        {"landscape right allowed", 2 | 8, 3, {"will-rotate 3 at 320x480 in 1", "did-rotate 1 at 480x320 in 3"}, 3},
        {"landscape left allowed", 16, 4, {"will-rotate 4 at 320x480 in 1", "did-rotate 1 at 480x320 in 4"}, 4},
        {"upside down keeps the bounds", 4, 2, {"will-rotate 2 at 320x480 in 1", "did-rotate 1 at 320x480 in 2"}, 2},
        {"landscape refused", 2 | 4, 3, {}, 1},
        {"upside down refused", 2 | 8 | 16, 2, {}, 1},
        {"no mask at all", 0, 4, {}, 1},
        {"the orientation it is in", 2 | 8, 1, {}, 1},
        {"face up turns nothing", 30, 5, {}, 1},
        {"unknown turns nothing", 30, 0, {}, 1},
    };
    for (const Case& c : cases)
    {
        // Without this, a turn made by one case would be the starting orientation of the next.
        GetHostWindow().Reset();
        m_Calls.clear();
        RecordingController root("root", c.mask, m_Calls);
        GetHostWindow().SetRootViewController(&root);
        // Drops the will-appear and did-appear calls that setting the root has just recorded.
        m_Calls.clear();
        GetHostWindow().SetDeviceOrientation(c.device);
        EXPECT_EQ(m_Calls, c.calls) << c.what;
        EXPECT_EQ(GetHostWindow().InterfaceOrientation(), c.interfaceOrientation) << c.what;
        // The device value is stored even when the interface refuses to follow, which is what
        // makes a later retry possible.
        EXPECT_EQ(GetHostWindow().DeviceOrientation(), c.device) << c.what;
    }
}

TEST_F(HostWindowTest, ARefusedTurnHappensWhenAskedAgainOnceAllowed)
{
    RecordingController root("root", 2, m_Calls);
    GetHostWindow().SetRootViewController(&root);
    m_Calls.clear();
    // Orientation 4 needs bit 16, and the mask holds only 2.
    GetHostWindow().SetDeviceOrientation(4);
    EXPECT_TRUE(m_Calls.empty());
    EXPECT_FALSE(GetHostWindow().AttemptRotationToDeviceOrientation()) << "still refused";

    root.m_Autorotate = false;
    RecordingController wide("wide", 2 | 16, m_Calls);
    // The mask of this controller allows orientation 4, so the refusal below can come only from
    // ShouldAutorotate.
    wide.m_Autorotate = false;
    GetHostWindow().SetRootViewController(&wide);
    m_Calls.clear();
    EXPECT_FALSE(GetHostWindow().AttemptRotationToDeviceOrientation()) << "a controller that does not autorotate";
    wide.m_Autorotate = true;
    // The device has not moved since it was set to 4; the stored value alone drives this turn.
    EXPECT_TRUE(GetHostWindow().AttemptRotationToDeviceOrientation());
    EXPECT_EQ(m_Calls, (Calls{"will-rotate 4 at 320x480 in 1", "did-rotate 1 at 480x320 in 4"}));
    EXPECT_FALSE(GetHostWindow().AttemptRotationToDeviceOrientation()) << "already there";

    // Back upright: the bounds turn back.
    m_Calls.clear();
    // Setting the device orientation attempts the turn itself, so no separate call is needed here.
    GetHostWindow().SetDeviceOrientation(1);
    EXPECT_EQ(m_Calls, (Calls{"will-rotate 1 at 480x320 in 4", "did-rotate 4 at 320x480 in 1"}));
}

TEST_F(HostWindowTest, ReplacingTheRootTellsBothControllersInOrder)
{
    RecordingController first("first", 2, m_Calls), second("second", 2, m_Calls);
    GetHostWindow().SetRootViewController(&first);
    // With no earlier root there is nobody to send the disappear calls to.
    EXPECT_EQ(m_Calls, (Calls{"first will-appear", "first did-appear"}));
    m_Calls.clear();
    GetHostWindow().SetRootViewController(&first);
    EXPECT_TRUE(m_Calls.empty()) << "the same root again";
    GetHostWindow().SetRootViewController(&second);
    EXPECT_EQ(m_Calls, (Calls{"first will-disappear", "second will-appear", "first did-disappear", "second did-appear"}));
    m_Calls.clear();
    GetHostWindow().SetRootViewController(nullptr);
    // Removing the root sends only its two disappear calls, as no controller takes its place.
    EXPECT_EQ(m_Calls, (Calls{"second will-disappear", "second did-disappear"}));

    // A root that goes away leaves the window empty, not dangling.
    {
        RecordingController gone("gone", 30, m_Calls);
        GetHostWindow().SetRootViewController(&gone);
    }
    // The destructor at the end of the block had the window forget the controller.
    EXPECT_EQ(GetHostWindow().RootViewController(), nullptr);
    GetHostWindow().SetDeviceOrientation(3);
    // The device now stands at 3, but without a root there is nobody to ask, so the interface
    // stays in portrait.
    EXPECT_EQ(GetHostWindow().InterfaceOrientation(), 1);

    // The status bar's orientation is set without a rotation.
    m_Calls.clear();
    // The device is still at 3 from above, yet setting a root does not start a rotation.
    GetHostWindow().SetRootViewController(&first);
    m_Calls.clear();
    GetHostWindow().SetInterfaceOrientation(3);
    // 9 is outside 1 to 4 and is ignored, so the 3 set just before stays.
    GetHostWindow().SetInterfaceOrientation(9);
    EXPECT_EQ(GetHostWindow().InterfaceOrientation(), 3);
    // The controller keeps no orientation of its own; it reads the window's.
    EXPECT_EQ(first.InterfaceOrientation(), 3);
    EXPECT_TRUE(m_Calls.empty());
}

TEST_F(HostWindowTest, BeforeSixTheRootIsAskedAboutEachOrientation)
{
    // 2 | 8 is 10: bit 16 for orientation 4 is not in it, bit 8 for orientation 3 is. The
    // controller does not override the per-orientation question, so the base class answers it from
    // this mask.
    RecordingController root("root", 2 | 8, m_Calls);
    root.m_Autorotate = false;  // not asked on these systems
    GetHostWindow().SetRootViewController(&root);
    GetHostWindow().SetSystemBefore60(true);
    m_Calls.clear();
    GetHostWindow().SetDeviceOrientation(4);
    EXPECT_TRUE(m_Calls.empty());
    GetHostWindow().SetDeviceOrientation(3);
    EXPECT_EQ(m_Calls, (Calls{"will-rotate 3 at 320x480 in 1", "did-rotate 1 at 480x320 in 3"}));
}

TEST_F(HostWindowTest, APresentedControllerCoversTheRootUntilDismissed)
{
    RecordingController root("root", 2, m_Calls);
    RecordingController sheet("sheet", 2, m_Calls);
    GetHostWindow().SetRootViewController(&root);
    m_Calls.clear();

    EXPECT_TRUE(GetHostWindow().PresentViewController(sheet));
    EXPECT_EQ(GetHostWindow().PresentedViewController(), &sheet);
    // The calls of the two controllers interleave: both "will" calls come before either "did"
    // call.
    EXPECT_EQ(m_Calls, (Calls{"root will-disappear", "sheet will-appear", "root did-disappear", "sheet did-appear"}));

    // One at a time: a second presentation is refused and tells nobody.
    RecordingController other("other", 2, m_Calls);
    m_Calls.clear();
    // `sheet` is still presented, so the window returns before it calls any controller.
    EXPECT_FALSE(GetHostWindow().PresentViewController(other));
    EXPECT_TRUE(m_Calls.empty());

    GetHostWindow().DismissPresentedViewController();
    EXPECT_EQ(GetHostWindow().PresentedViewController(), nullptr);
    EXPECT_EQ(m_Calls, (Calls{"sheet will-disappear", "root will-appear", "sheet did-disappear", "root did-appear"}));

    m_Calls.clear();
    GetHostWindow().DismissPresentedViewController();
    // A second dismissal finds nothing presented, so the root does not hear that it appears again.
    EXPECT_TRUE(m_Calls.empty());
}

TEST_F(HostWindowTest, APresentedControllerThatGoesAwayLeavesNoDanglingPresentation)
{
    RecordingController root("root", 2, m_Calls);
    GetHostWindow().SetRootViewController(&root);
    {
        // Destroyed at the end of the block while still presented, without a dismissal.
        RecordingController sheet("sheet", 2, m_Calls);
        GetHostWindow().PresentViewController(sheet);
    }
    EXPECT_EQ(GetHostWindow().PresentedViewController(), nullptr);
    m_Calls.clear();
    GetHostWindow().DismissPresentedViewController();
    // If the window still held the old pointer, this dismissal would call into a destroyed
    // controller.
    EXPECT_TRUE(m_Calls.empty());
}

TEST_F(HostWindowTest, TheStatusBarFollowsTheShownController)
{
    // Lets each controller answer the two status bar questions with fixed values.
    struct Preferring : RecordingController
    {
        Preferring(bool hidden, int style, Calls& calls) : RecordingController("c", 2, calls), hidden(hidden), style(style) {}
        bool PrefersStatusBarHidden() const override { return hidden; }
        int PreferredStatusBarStyle() const override { return style; }
        bool hidden;
        int style;
    };
    // With no controller at all the bar counts as hidden.
    EXPECT_TRUE(GetHostWindow().StatusBarHidden());
    // The two controllers differ in both answers, so each check below shows which of them the
    // window asked.
    Preferring root(false, 1, m_Calls);
    Preferring sheet(true, 0, m_Calls);
    GetHostWindow().SetRootViewController(&root);
    EXPECT_FALSE(GetHostWindow().StatusBarHidden());
    EXPECT_EQ(GetHostWindow().StatusBarStyle(), 1);
    GetHostWindow().PresentViewController(sheet);
    // The presented controller now answers in place of the root, which is still set underneath.
    EXPECT_TRUE(GetHostWindow().StatusBarHidden());
    EXPECT_EQ(GetHostWindow().StatusBarStyle(), 0);
}
