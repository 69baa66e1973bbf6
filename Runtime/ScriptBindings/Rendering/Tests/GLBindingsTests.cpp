// Immediate drawing from scripts: the primitive modes and the matrix save
// and restore on the recording device.
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/Testing/GraphicsServicesScope.h"
#include "Runtime/GfxDevice/Testing/RecordingGfxDevice.h"
#include "Runtime/Graphics/Screen/MatrixStack.h"
#include "Runtime/ScriptBindings/Rendering/Tests/RenderingTestSupport.h"
#include "ScriptAPI/Rendering/GL.h"

namespace RenderingTests
{
namespace
{
namespace S = DivivUvozev;

class GLBindings : public RenderingTest
{
protected:
    void SetUp() override
    {
        RenderingTest::SetUp();
        // Drops whatever was recorded during setup, so tests start from an empty log.
        device.log.Clear();
    }
    // Must stay declared before the scope, which holds on to it: members are destroyed in reverse,
    // so the scope ends while the device still exists.
    RecordingGfxDevice device;
    // The device is the main device for the test; what was there comes back after it.
    GraphicsServicesScope services{device};
};

// The x offset sits in row 0, column 3 and serves as a label: reading that one element tells which
// matrix is in place.
Matrix4x4f GLTranslation(float x)
{
    Matrix4x4f m;
    m.SetIdentity();
    m.Get(0, 3) = x;
    return m;
}
} // namespace

TEST_F(GLBindings, BeginMapsTheModesOntoDevicePrimitives)
{
    struct Case
    {
        int32_t mode;
        const char* begun;
    };
    for (const Case c : {Case{S::GL::LINES, "ImmediateBegin 3"}, Case{S::GL::TRIANGLES, "ImmediateBegin 0"},
                         Case{S::GL::TRIANGLE_STRIP, "ImmediateBegin 1"}, Case{S::GL::QUADS, "ImmediateBegin 2"}})
    {
        // The check below compares the whole log, so calls from the previous mode must be gone.
        device.log.Clear();
        S::GL::Begin(c.mode);
        S::GL::Vertex3(1, 2, 3);
        S::GL::End();
        EXPECT_EQ(device.log.calls, (std::vector<std::string>{c.begun, "ImmediateVertex 1 2 3", "ImmediateEnd"}));
    }
    // Values beside and between the four valid modes, plus a negative one; the mode is printed on
    // failure because the loop shares one check.
    for (int32_t mode : {0, 2, 3, 6, 8, -1})
    {
        device.log.Clear();
        EXPECT_EQ(Raised([&] { S::GL::Begin(mode); }), "DivivUvozev.RorodOzorirozo: Invalid mode for GL.Begin") << mode;
        // The mode is refused before the device is asked to begin anything.
        EXPECT_EQ(device.log.Count("ImmediateBegin"), 0u);
    }
}

TEST_F(GLBindings, PushAndPopRestoreTheDeviceMatrices)
{
    // The three matrices get different offsets, so a restore that mixed them up would be noticed.
    device.SetViewMatrix(GLTranslation(1));
    device.SetWorldMatrix(GLTranslation(2));
    device.SetProjectionMatrix(GLTranslation(3));
    S::GL::PushMatrix();
    // View and projection are overwritten after the save, while world is left alone and must still
    // read 2 at the end.
    device.SetViewMatrix(GLTranslation(7));
    device.SetProjectionMatrix(GLTranslation(8));
    // Outside rendering there is no camera: nothing changes.
    S::GL::LoadPixelMatrix();
    // The 8 set just before is still there, so no pixel projection was loaded.
    EXPECT_EQ(device.GetProjectionMatrix().Get(0, 3), 8.0f);
    S::GL::PopMatrix();
    EXPECT_EQ(device.GetViewMatrix().Get(0, 3), 1.0f);
    EXPECT_EQ(device.GetWorldMatrix().Get(0, 3), 2.0f);
    EXPECT_EQ(device.GetProjectionMatrix().Get(0, 3), 3.0f);
}

TEST_F(GLBindings, TheStacksHoldFifteenSavesAndRefuseAnUnmatchedRestore)
{
    // Fifteen saves fill the stacks exactly and must stay silent; the sixteenth is the first to be
    // reported, by the view, world and projection stacks separately.
    for (int i = 0; i < 15; ++i)
        S::GL::PushMatrix();
    EXPECT_EQ(ConsoleCount("Matrix stack full depth reached"), 0u);
    S::GL::PushMatrix();
    EXPECT_EQ(ConsoleCount("Matrix stack full depth reached"), 3u);  // once per stack
    // The refused sixteenth save stored nothing, so fifteen restores empty the stacks without a
    // message and one more is unmatched.
    for (int i = 0; i < 15; ++i)
        S::GL::PopMatrix();
    EXPECT_EQ(ConsoleCount("Matrix stack empty"), 0u);
    S::GL::PopMatrix();
    EXPECT_EQ(ConsoleCount("Matrix stack empty"), 3u);
}
} // namespace RenderingTests
