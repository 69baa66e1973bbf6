// Clearing through the device, or with the clear shader's quad where the
// device cannot confine a clear to the viewport.
#include "Runtime/Camera/GraphicsHelperClear.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Materials/Testing/ShaderAssetFixture.h"
#include "Runtime/Interfaces/EngineHooks.h"

#include <gtest/gtest.h>

#include <string>

using namespace ShaderAssetTesting;

namespace
{
// Builds a shader with the given number of passes, named P0, P1 and so on, so that tests can offer
// both a usable and an unusable clear shader.
std::string ClearShaderWithPasses(int passes)
{
    std::string text = "Shader \"Hidden/Internal-Clear\" { SubShader { ";
    for (int p = 0; p < passes; ++p)
        text += ShaderTestPass("P" + std::to_string(p));
    return text + " } }";
}

class GraphicsHelperClearTest : public ShaderAssetTest
{
protected:
    void SetUp() override
    {
        ShaderAssetTest::SetUp();
        // Built-in shader lookups now go to the table that UseClearShader fills.
        GetEngineHooks().builtinShader = FindInBuiltinTable;
        // Must be read before the next line replaces the current device, or TearDown would have
        // nothing to put back.
        previous = GetUncheckedGfxDevice();
        SetGfxDevice(&device);
    }
    void TearDown() override
    {
        // The caps are global and the tests switch this one off, so it is turned on again for
        // whatever runs next.
        GetGraphicsCaps().hasPartialClear = true;
        SetGfxDevice(previous);
        ShaderAssetTest::TearDown();
    }
    void UseClearShader(int passes) { gBuiltinShaders["Internal-Clear.shader"] = NewShader(ClearShaderWithPasses(passes)); }
    GfxDevice* previous = nullptr;
    // Exactly one immediate-mode batch with four vertices since the log was last cleared.
    bool QuadDrawn() const { return device.log.Count("ImmediateBegin 2") == 1 && device.log.Count("ImmediateVertex") == 4; }
};

struct ClearCase
{
    bool partialClear;
    int viewport[4];
    // True when the quad is expected in place of a device clear.
    bool quad;
};

// The recording device reports a 0 x 0 target: only a (0, 0, 0, 0)
// viewport covers it whole.
TEST_F(GraphicsHelperClearTest, TheQuadClearsOnlyWhereTheDeviceCannotConfineItsClear)
{
    UseClearShader(8);
    const ClearCase cases[] = {
        {true, {10, 0, 300, 480}, false},
        {false, {0, 0, 0, 0}, false},
        {false, {10, 0, 300, 480}, true},
        {false, {0, 0, 320, 480}, true},
    };
    for (const ClearCase& c : cases)
    {
        GetGraphicsCaps().hasPartialClear = c.partialClear;
        device.SetViewport(c.viewport[0], c.viewport[1], c.viewport[2], c.viewport[3]);
        // Drops the calls of the previous case, since the counts below are for a single Clear.
        device.log.Clear();
        GraphicsHelper::Clear(7, ColorRGBAf{0.25f, 0.5f, 0.75f, 1}, 1.0f, 0);
        EXPECT_EQ(device.log.Count("Clear"), c.quad ? 0u : 1u) << c.viewport[0] << " " << c.viewport[2];
        EXPECT_EQ(QuadDrawn(), c.quad) << c.viewport[0] << " " << c.viewport[2];
        if (c.quad)
        {
            EXPECT_EQ(device.log.Count("ImmediateColor 0.25 0.5 0.75 1"), 1u);
        }
    }
}

// With one pass the shader is unusable, and there is no fallback to a device clear: it would cover
// more than the viewport.
TEST_F(GraphicsHelperClearTest, AClearShaderWithoutEightPassesDoesNothing)
{
    GetGraphicsCaps().hasPartialClear = false;
    device.SetViewport(10, 0, 300, 480);
    UseClearShader(1);
    device.log.Clear();
    GraphicsHelper::Clear(1, ColorRGBAf{0, 0, 0, 1}, 1.0f, 0);
    EXPECT_FALSE(QuadDrawn());
    EXPECT_EQ(device.log.Count("Clear"), 0u);
}

TEST_F(GraphicsHelperClearTest, TheQuadKeepsMatricesAndWireframe)
{
    GetGraphicsCaps().hasPartialClear = false;
    device.SetViewport(10, 0, 300, 480);
    Matrix4x4f projection;
    projection.SetPerspective(60, 1.5f, 0.3f, 100);
    device.SetProjectionMatrix(projection);
    device.SetWireframe(true);
    UseClearShader(8);
    // Cleared after the setup, so the SetWireframe 0 counted below comes from Clear itself.
    // Wireframe is switched off for the quad and is on again afterwards.
    device.log.Clear();
    GraphicsHelper::Clear(1, ColorRGBAf{0, 0, 0, 1}, 1.0f, 0);
    EXPECT_TRUE(QuadDrawn());
    EXPECT_EQ(device.log.Count("SetWireframe 0"), 1u);
    EXPECT_TRUE(device.GetWireframe());
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(device.GetProjectionMatrix().m_Data[i], projection.m_Data[i]) << i;
}
} // namespace
