/*
 * Tests mesh drawing and target clearing through the call log of a recording device. The fixture
 * makes meshes and puts a clear shader into the built-in table. Each test clears the log just
 * before the call it checks, so that set-up calls don't count, and then looks at the logged calls,
 * their order or the device state left behind.
 */
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/Camera/Drawing/DrawMesh.h"
#include "Runtime/Camera/GraphicsHelperClear.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Materials/Testing/ShaderAssetFixture.h"
#include "Runtime/Interfaces/EngineHooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using namespace ShaderAssetTesting;

class MeshDrawingTest : public ShaderAssetTest
{
protected:
    void TearDown() override
    {
        // The meshes go before the base fixture's own teardown, while what it set up still stands.
        for (Mesh* mesh : meshes)
        {
            mesh->MainThreadCleanup();
            DestroySingleObject(mesh);
        }
        ShaderAssetTest::TearDown();
    }

    // Three sub-meshes of one triangle each.
    Mesh* NewMesh()
    {
        Mesh* mesh = CreateMeshFromCode();
        mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        meshes.push_back(mesh);
        const Vector3f positions[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
        mesh->SetVertices(positions, 4);
        mesh->SetSubMeshCount(3, false);
        // Each row holds one sub-mesh's indices into the four corners of a unit square, so the
        // three sub-meshes share vertices.
        const uint32_t triangles[3][3] = {{0, 1, 2}, {0, 2, 3}, {1, 2, 3}};
        for (uint32_t s = 0; s < 3; ++s)
            mesh->SetTriangles(triangles[s], 3, s, kPrimitiveTriangles);
        return mesh;
    }

    size_t Count(const std::string& prefix) const
    {
        // rfind with start 0 can match only at the first character, which makes this a prefix
        // test. The space in a prefix such as "Clear " keeps out longer call names that begin the
        // same way.
        return size_t(std::count_if(device.log.calls.begin(), device.log.calls.end(),
                                    [&](const std::string& call) { return call.rfind(prefix, 0) == 0; }));
    }

    // The clear shader with `passes` passes, found as the built-in resource.
    void InstallClearShader(int passes)
    {
        std::string body;
        for (int p = 0; p < passes; ++p)
            body += ShaderTestPass() + " ";
        gBuiltinShaders["Internal-Clear.shader"] = NewShader("Shader \"Hidden/Internal-Clear\" { SubShader { " + body + "} }");
        // The hook sends built-in shader lookups to the table filled above.
        GetEngineHooks().builtinShader = FindInBuiltinTable;
    }

    std::vector<Mesh*> meshes;
    ChannelAssigns channels;
};

TEST_F(MeshDrawingTest, DrawMeshDrawsEverySubMeshForMinusOneAndPutsBackViewThenWorld)
{
    Mesh* mesh = NewMesh();
    channels.Bind(kChannelVertex, 1);
    // Three different matrices, so that a mixed-up restore shows in the element comparison.
    Matrix4x4f view, world, object;
    view.SetTranslate(Vector3f(0, 0, -5));
    world.SetTranslate(Vector3f(1, 2, 3));
    object.SetScale(Vector3f(2, 2, 2));
    device.SetViewMatrix(view);
    device.SetWorldMatrix(world);
    struct Case
    {
        int subMesh;
        size_t draws;
    };
    // Index -1 gives three draws, 1 gives one, and 9, past the last sub-mesh, is still handed on
    // as one draw.
    for (const Case& c : {Case{-1, 3}, Case{1, 1}, Case{9, 1}})
    {
        device.log.Clear();
        DrawUtil::DrawMesh(channels, *mesh, object, c.subMesh, 0);
        EXPECT_EQ(Count("VBO::DrawSubMesh"), c.draws) << c.subMesh;
        ASSERT_GE(device.log.calls.size(), 2u);
        EXPECT_EQ(device.log.calls[device.log.calls.size() - 2], "SetViewMatrix");
        EXPECT_EQ(device.log.calls.back(), "SetWorldMatrix");
        for (int i = 0; i < 16; ++i)
        {
            EXPECT_EQ(device.GetViewMatrix()[i], view[i]);
            EXPECT_EQ(device.GetWorldMatrix()[i], world[i]);
        }
    }
}

TEST_F(MeshDrawingTest, ClearGoesThroughTheDeviceUnlessOnlyPartOfATargetIsToBeClearedWithoutPartialClears)
{
    // Eight passes, because the quad path draws nothing with any other count.
    InstallClearShader(8);
    struct Case
    {
        bool partialClears;
        int viewport[4];
        bool throughDevice;
    };
    // The recording device reports a 0 x 0 target.
    const Case cases[] = {
        {true, {10, 0, 300, 480}, true},
        {false, {0, 0, 0, 0}, true},
        {false, {10, 0, 300, 480}, false},
        {false, {0, 0, 320, 480}, false},
    };
    // The first case may clear partially, so its viewport doesn't matter. The second matches the 0
    // x 0 target exactly. The third is off in both origin and size, and the fourth starts at the
    // origin but differs in size, so both must use the quad.
    for (const Case& c : cases)
    {
        GetGraphicsCaps().hasPartialClear = c.partialClears;
        device.SetViewport(c.viewport[0], c.viewport[1], c.viewport[2], c.viewport[3]);
        device.log.Clear();
        GraphicsHelper::Clear(kGfxClearColor | kGfxClearDepth, {0.5f, 0.25f, 1, 1}, 1.0f, 0);
        EXPECT_EQ(Count("Clear "), c.throughDevice ? 1u : 0u) << c.viewport[0] << " " << c.viewport[2];
        EXPECT_EQ(Count("ImmediateBegin 2"), c.throughDevice ? 0u : 1u);
    }
}

TEST_F(MeshDrawingTest, TheQuadCoversTheTargetWithTheColourAndLeavesMatricesAndWireframeAsTheyWere)
{
    InstallClearShader(8);
    Matrix4x4f projection;
    projection.SetScale(Vector3f(3, 3, 3));
    device.SetProjectionMatrix(projection);
    device.SetWireframe(true);
    device.log.Clear();
    GraphicsHelper::ClearWithShaderQuad(kGfxClearColor, {0.5f, 0.25f, 1, 1});
    const std::vector<std::string>& calls = device.log.calls;
    const auto begin = std::find(calls.begin(), calls.end(), "ImmediateBegin 2");
    // Seven entries are needed: the begin, the colour, four vertices and the end. If no begin was
    // logged the distance is 0, and the test stops here before reading past the log.
    ASSERT_GE(calls.end() - begin, 7);
    EXPECT_EQ(*(begin + 1), "ImmediateColor 0.5 0.25 1 1");
    EXPECT_EQ(std::vector<std::string>(begin + 2, begin + 7),
              (std::vector<std::string>{"ImmediateVertex 0 0 -100", "ImmediateVertex 0 1 -100",
                                        "ImmediateVertex 1 1 -100", "ImmediateVertex 1 0 -100", "ImmediateEnd"}));
    EXPECT_LT(std::find(calls.begin(), calls.end(), "SetWireframe 0"), begin);
    EXPECT_TRUE(device.GetWireframe());
    EXPECT_EQ(device.GetProjectionMatrix()[0], 3.0f);
}

TEST_F(MeshDrawingTest, AMissingOrMalformedClearShaderClearsNothing)
{
    GetGraphicsCaps().hasPartialClear = false;
    // This viewport differs from the 0 x 0 target, so without partial clears the call takes the
    // quad path.
    device.SetViewport(10, 0, 300, 480);
    // The 0 case installs nothing and has to come first, since a shader from an earlier turn would
    // still be in the table. The 7 case is one pass short of the eight required.
    for (int passes : {0, 7})
    {
        if (passes != 0)
            InstallClearShader(passes);
        device.log.Clear();
        GraphicsHelper::Clear(kGfxClearColor, {1, 1, 1, 1}, 1.0f, 0);
        EXPECT_EQ(Count("Immediate"), 0u) << passes;
        // A failed quad must not fall back to the device's clear, which would wipe more than the
        // viewport.
        EXPECT_EQ(Count("Clear "), 0u) << passes;
    }
}
} // namespace
