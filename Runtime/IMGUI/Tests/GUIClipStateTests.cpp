// The clip stack: cutting at the parent's edges with the scroll correction,
// the balance errors, the GUI matrix, the mouse in local coordinates and,
// for Repaint, the viewport, projection and clip-texture matrix the device
// gets (on the recording device).
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/Testing/RecordingGfxDevice.h"
#include "Runtime/Graphics/Screen/ScreenManager.h"
#include "Runtime/IMGUI/GUIDrawingResources.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/Shaders/BuiltinShaderParamNames.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Each test gets a fresh GUI state and a mouse move at (150, 80) with delta (10, -5); the expected
// local positions are worked out from these numbers.
class GUIClipStateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CreateGUIState();
        m_Event.type = InputEvent::kMouseMove;
        m_Event.mousePosition = Vector2f{150, 80};
        m_Event.delta = Vector2f{10, -5};
    }
    void TearDown() override { DestroyGUIState(); }

    GUIState& State() { return GetGUIState(); }
    GUIClipState& Clip() { return State().clipState; }
    // Push needs the event because it rewrites the mouse position into the new area's coordinates.
    void Push(Rectf r, Vector2f scroll = {}, Vector2f renderOffset = {}, bool reset = false)
    {
        Clip().Push(m_Event, r, scroll, renderOffset, reset);
    }

    InputEvent m_Event;
    LogCapture m_Log;
};

TEST_F(GUIClipStateTest, TheRootPlacesTheFirstAreaAtItsScreenPosition)
{
    Clip().Begin(m_Event);
    ASSERT_EQ(Clip().GetStack().size(), 1u);
    const GUIClip& root = Clip().GetStack()[0];
    // The root spans far more than any screen, and its scroll of 10000 cancels its origin of
    // -10000, so local and screen coordinates agree until an area is pushed.
    EXPECT_EQ(root.visibleRect, (Rectf{-10000, -10000, 40000, 40000}));
    EXPECT_EQ(root.scrollOffset, (Vector2f{10000, 10000}));
    EXPECT_EQ(m_Event.mousePosition, (Vector2f{150, 80}));
    Push(Rectf{100, 50, 200, 100});
    EXPECT_EQ(Clip().Unclip(Vector2f{0, 0}), (Vector2f{100, 50}));
    // The mouse becomes local by subtracting the area's origin: 150 - 100 = 50 and 80 - 50 = 30.
    // The delta is a difference, so a plain shift leaves it alone.
    EXPECT_EQ(Clip().Clip(Vector2f{100, 50}), (Vector2f{0, 0}));
    // The event now reads locally; End gives it back its absolute values.
    EXPECT_EQ(m_Event.mousePosition, (Vector2f{50, 30}));
    EXPECT_EQ(m_Event.delta, (Vector2f{10, -5}));
    EXPECT_TRUE(State().mouseInsideVisibleRect);
    EXPECT_EQ(State().localVisibleRect, (Rectf{0, 0, 200, 100}));
    Clip().Pop(m_Event);
    Clip().End(m_Event);
    EXPECT_TRUE(Clip().GetStack().empty());
    EXPECT_EQ(m_Event.mousePosition, (Vector2f{150, 80}));
    EXPECT_EQ(m_Event.delta, (Vector2f{10, -5}));
    EXPECT_TRUE(m_Log.Empty()) << m_Log.Text();
}

TEST_F(GUIClipStateTest, PushCutsAtTheParentsEdgesAndCorrectsTheScroll)
{
    struct Case
    {
        const char* what;
        Rectf rect;
        Vector2f scroll;
        // In screen coordinates. For "cut left and top", x runs from 100 - 30 = 70 to 170 and is
        // cut to 100..170, so 70 wide. An area past the right or bottom edge keeps its own origin
        // and only its size drops to 0.
        Rectf visible;
        // What is cut off at the left or top is added to the scroll, here -30 and -10, so the
        // content does not slide when its area is cut. Cuts at the right and bottom only shrink
        // the size.
        Vector2f expectedScroll;
        // The same visible area seen from inside: its origin is the negated scroll and its size is
        // that of the visible rect.
        Rectf localVisible;
    };
    // Parent: (100, 100, 200, 100) on screen.
    const Case cases[] = {
        {"inside", {10, 20, 50, 30}, {0, 0}, {110, 120, 50, 30}, {0, 0}, {0, 0, 50, 30}},
        {"scrolled", {10, 20, 50, 30}, {-5, -7}, {110, 120, 50, 30}, {-5, -7}, {5, 7, 50, 30}},
        {"cut left and top", {-30, -10, 100, 50}, {0, 0}, {100, 100, 70, 40}, {-30, -10}, {30, 10, 70, 40}},
        {"cut right and bottom", {150, 80, 100, 50}, {0, 0}, {250, 180, 50, 20}, {0, 0}, {0, 0, 50, 20}},
        {"entirely outside", {300, 200, 10, 10}, {0, 0}, {400, 300, 0, 0}, {0, 0}, {0, 0, 0, 0}},
        {"entirely left", {-50, 0, 20, 10}, {0, 0}, {100, 100, 0, 10}, {-50, 0}, {50, 0, 0, 10}},
    };
    // Each case opens and closes its own stack, so a cut or scroll cannot carry over into the next
    // one.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Clip().Begin(m_Event);
        Push(Rectf{100, 100, 200, 100});
        Push(c.rect, c.scroll);
        const GUIClip& top = Clip().GetStack().back();
        EXPECT_EQ(top.visibleRect, c.visible);
        EXPECT_EQ(top.scrollOffset, c.expectedScroll);
        EXPECT_EQ(State().localVisibleRect, c.localVisible);
        // Local coordinates still address the pixels the uncut rect gave them.
        const Vector2f corner = Clip().Unclip(Vector2f{0, 0});
        EXPECT_EQ(corner, (Vector2f{100 + c.rect.x + c.scroll.x, 100 + c.rect.y + c.scroll.y}));
        Clip().Pop(m_Event);
        Clip().Pop(m_Event);
        Clip().End(m_Event);
    }
    EXPECT_TRUE(m_Log.Empty()) << m_Log.Text();
}

TEST_F(GUIClipStateTest, AnAreaEntirelyOutsideNeverHasTheMouse)
{
    Clip().Begin(m_Event);
    Push(Rectf{0, 0, 100, 100});
    // x 150 lies past the parent's right edge at 100, so this area is cut to width 0.
    Push(Rectf{150, 0, 10, 10});
    m_Event.mousePosition = Vector2f{100, 0};
    EXPECT_FALSE(State().mouseInsideVisibleRect);
    Clip().Pop(m_Event);
    Clip().Pop(m_Event);
    Clip().End(m_Event);
}

TEST_F(GUIClipStateTest, UnbalancedCallsLogTheirErrorsAndLeaveTheStackAsDescribed)
{
    Clip().Begin(m_Event);
    // Only the root is on the stack, and Pop refuses to remove it: it logs the error and the size
    // stays 1.
    Clip().Pop(m_Event);
    EXPECT_EQ(m_Log.CountContaining("Invalid GUIClip stack popping"), 1u);
    EXPECT_EQ(Clip().GetStack().size(), 1u);

    Push(Rectf{0, 0, 10, 10});
    Push(Rectf{0, 0, 5, 5});
    // Root and two areas make three entries. End expects the root alone, logs the imbalance and
    // still removes just one entry.
    Clip().End(m_Event);
    EXPECT_EQ(m_Log.CountContaining("GUI Error: You are pushing more GUIClips than you are popping. Make sure they are balanced)"), 1u);
    EXPECT_EQ(Clip().GetStack().size(), 2u);  // only the top came off

    // A Used event (an exit of the GUI) ends silently.
    m_Log.Clear();
    m_Event.type = InputEvent::kUsed;
    Clip().End(m_Event);
    EXPECT_TRUE(m_Log.Empty()) << m_Log.Text();

    m_Event.type = InputEvent::kMouseDown;
    // The silent End above also took one entry, so only the root is left and this End is balanced.
    // The next one finds the stack empty and logs.
    Clip().End(m_Event);
    ASSERT_TRUE(Clip().GetStack().empty());
    Clip().End(m_Event);
    EXPECT_EQ(m_Log.CountContaining("GUI Error: You are popping more GUIClips than you are pushing. Make sure they are balanced)"), 1u);
    // An area is cut against its parent, so without a root the push is logged and dropped.
    Push(Rectf{0, 0, 1, 1});
    EXPECT_EQ(m_Log.CountContaining("GUIClip pushing empty stack not allowed."), 1u);
    EXPECT_TRUE(Clip().GetStack().empty());
}

TEST_F(GUIClipStateTest, AThrowInsideOnGUIEmptiesTheStackWithoutTouchingTheEvent)
{
    Clip().Begin(m_Event);
    Push(Rectf{20, 30, 10, 10});
    const Vector2f local = m_Event.mousePosition;
    // The event stays at (130, 50), which is 150 - 20 and 80 - 30, because this call takes no
    // event to convert back.
    Clip().EndThroughException();
    EXPECT_TRUE(Clip().GetStack().empty());
    EXPECT_EQ(m_Event.mousePosition, local);
    EXPECT_TRUE(m_Log.Empty()) << m_Log.Text();
}

TEST_F(GUIClipStateTest, ASingularMatrixIsRefusedAndTheOldOneStays)
{
    Clip().Begin(m_Event);
    Matrix4x4f twice;
    twice.SetScale(Vector3f(2, 2, 1));
    // Setting the matrix re-expresses the event at once: (150, 80) under a scale of 2 reads as
    // (75, 40).
    Clip().SetMatrix(m_Event, twice);
    EXPECT_EQ(m_Event.mousePosition, (Vector2f{75, 40}));
    Matrix4x4f flat;
    // A zero scale on z alone makes the matrix singular, even though x and y could still be
    // inverted.
    flat.SetScale(Vector3f(1, 1, 0));
    Clip().SetMatrix(m_Event, flat);
    EXPECT_EQ(m_Log.CountContaining("Ignoring invalid matrix assinged to GUI.matrix - the matrix needs to be invertible. "
                                    "Did you scale by 0 on Z-axis?"),
              1u);
    EXPECT_EQ(Clip().GetMatrix().Get(0, 0), 2.0f);
    // The refused matrix left no trace: 10 still maps to 10 * 2 = 20.
    EXPECT_EQ(Clip().Unclip(Vector2f{10, 10}), (Vector2f{20, 20}));
    Clip().End(m_Event);
}

TEST_F(GUIClipStateTest, ScrollWheelKeepsItsDeltaOtherEventsGetItLocally)
{
    // A wheel delta is an amount of scrolling rather than a distance on screen, so the matrix must
    // not scale it. A drag's delta is halved with the position, from (10, -5) to (5, -2.5).
    for (int type : {InputEvent::kScrollWheel, InputEvent::kMouseDrag})
    {
        m_Event.type = type;
        m_Event.mousePosition = Vector2f{150, 80};
        m_Event.delta = Vector2f{10, -5};
        Clip().Begin(m_Event);
        Matrix4x4f twice;
        twice.SetScale(Vector3f(2, 2, 1));
        Clip().SetMatrix(m_Event, twice);
        EXPECT_EQ(m_Event.delta, type == InputEvent::kScrollWheel ? (Vector2f{10, -5}) : (Vector2f{5, -2.5f}));
        Clip().End(m_Event);
    }
}

// Repeats the setup with a Repaint event, the type that makes the clip stack load device state,
// and a recording device to read that state back from.
class GUIClipRepaintTest : public GUIClipStateTest
{
protected:
    void SetUp() override
    {
        GUIClipStateTest::SetUp();
        InitScreenManager();
        // Pixel() converts with the same 640 by 480, so the two have to change together.
        GetScreenManager().SetScreenSize(640, 480);
        SetGfxDevice(&m_Device);
        m_Event.type = InputEvent::kRepaint;
        ASSERT_TRUE(GetBuiltinMatrixParamIndex("_GUIClipTextureMatrix", &m_ClipMatrixIndex));
    }
    void TearDown() override
    {
        // The device is a member of the fixture and dies with it, so the global pointer is cleared
        // first.
        SetGfxDevice(nullptr);
        ReleaseScreenManager();
        GUIClipStateTest::TearDown();
    }
    // The pixel (y down from the top) a local point lands on.
    Vector2f Pixel(Vector2f p) const
    {
        Vector3f ndc;
        // Applying the projection alone is enough because the view matrix is the identity, which
        // the first test below checks.
        EXPECT_TRUE(m_Device.GetProjectionMatrix().PerspectiveMultiplyPoint3(Vector3f(p.x, p.y, 0), ndc));
        // Normalised y grows upwards, so it is flipped: 1 gives row 0 and -1 gives row 480.
        return {(ndc.x + 1) * 0.5f * 640, (1 - ndc.y) * 0.5f * 480};
    }
    const Matrix4x4f& ClipTextureMatrix() const { return m_Device.GetBuiltinParamValues().GetMatrixParam(m_ClipMatrixIndex); }

    RecordingGfxDevice m_Device;
    int m_ClipMatrixIndex = -1;
};

TEST_F(GUIClipRepaintTest, RepaintLoadsTheViewportProjectionAndClipTextureMatrix)
{
    Clip().Begin(m_Event);
    // The scroll shifts the content left by 20, so local x 20 lands on 100 + 20 - 20 = 100, the
    // left edge of the area.
    Push(Rectf{100, 50, 200, 100}, Vector2f{-20, 0});
    int viewport[4];
    m_Device.GetViewport(viewport);
    // The viewport covers the whole screen and not the area; the cut is left to the clip texture.
    EXPECT_EQ(viewport[0], 0);
    EXPECT_EQ(viewport[2], 640);
    EXPECT_EQ(viewport[3], 480);
    const Vector2f corner = Pixel({20, 0});
    EXPECT_NEAR(corner.x, 100, 1e-3);
    EXPECT_NEAR(corner.y, 50, 1e-3);
    const Vector2f far = Pixel({220, 100});
    EXPECT_NEAR(far.x, 300, 1e-3);
    EXPECT_NEAR(far.y, 150, 1e-3);
    EXPECT_TRUE(m_Device.GetViewMatrix().IsIdentity());
    // The local visible rect (20, 0, 200, 100) maps onto the clip texture's opaque inner part.
    const Vector3f inner = ClipTextureMatrix().MultiplyPoint3(Vector3f(20, 0, 0));
    // 1/16, and 15/16 below, are the inner borders of the one-texel ring around the 16-texel clip
    // texture. Points outside the area fall onto or beyond that ring and are not drawn.
    EXPECT_FLOAT_EQ(inner.x, 0.0625f);
    EXPECT_FLOAT_EQ(inner.y, 0.0625f);
    EXPECT_FLOAT_EQ(inner.z, 1.0f);
    const Vector3f outer = ClipTextureMatrix().MultiplyPoint3(Vector3f(220, 100, 0));
    EXPECT_FLOAT_EQ(outer.x, 0.9375f);
    EXPECT_FLOAT_EQ(outer.y, 0.9375f);

    // The GUI matrix moves the offsets together with the point.
    Matrix4x4f twice;
    twice.SetScale(Vector3f(2, 2, 1));
    Clip().SetMatrix(m_Event, twice);
    const Vector2f scaled = Pixel({20, 10});
    // The offset is applied before the matrix, giving 2 * 100 = 200. Were only the point scaled, x
    // would be 40 + 100 - 20 = 120.
    EXPECT_NEAR(scaled.x, 2 * (20 + 100 - 20), 1e-3);
    EXPECT_NEAR(scaled.y, 2 * (10 + 50), 1e-3);
    Clip().End(m_Event);
}

TEST_F(GUIClipRepaintTest, OtherEventsLeaveTheDeviceAlone)
{
    m_Event.type = InputEvent::kMouseDown;
    Clip().Begin(m_Event);
    Push(Rectf{100, 50, 200, 100});
    Clip().End(m_Event);
    EXPECT_EQ(m_Device.log.Count("SetProjectionMatrix"), 0u);
    EXPECT_EQ(m_Device.log.Count("SetViewport"), 0u);
}

TEST_F(GUIClipRepaintTest, AnEmptyClipScalesByInfinityButNoInfinityReachesTheDevice)
{
    // The scale is the opaque share of the texture, 14/16 = 0.875, divided by the size: 0.875 / 10
    // = 0.0875 for the height, and a division by zero for the width.
    const Matrix4x4f m = MakeGUIClipTextureMatrix(Rectf{0, 0, 0, 10});
    EXPECT_TRUE(std::isinf(m.Get(0, 0)));
    EXPECT_FLOAT_EQ(m.Get(1, 1), 0.0875f);

    Clip().Begin(m_Event);
    Push(Rectf{100, 50, 200, 100});
    Push(Rectf{300, 0, 10, 10});  // cut to width 0
    // An infinity multiplied by a zero coordinate would become NaN in the shader, so the loaded
    // matrix has to be finite even for an empty area.
    for (float value : ClipTextureMatrix().m_Data)
        EXPECT_TRUE(std::isfinite(value));
    for (float value : m_Device.GetProjectionMatrix().m_Data)
        EXPECT_TRUE(std::isfinite(value));
    // Everything samples the transparent ring.
    const Vector3f anywhere = ClipTextureMatrix().MultiplyPoint3(Vector3f(0, 5, 0));
    EXPECT_EQ(anywhere.x, 0.0f);
    EXPECT_EQ(anywhere.y, 0.0f);
    Clip().Pop(m_Event);
    Clip().Pop(m_Event);
    Clip().End(m_Event);
}
} // namespace
