/*
 * Tests the texture into which tree prototypes are drawn as billboards: its width and strip
 * layout, the hidden camera that draws it, when it is drawn again, and what is left after
 * destruction. Each fixture test builds a terrain, wraps its tree database through Make, and in
 * most cases turns the viewer with Look before calling UpdateImposters. GetRenderCount tells
 * whether that call drew; its return value instead tells whether the texture was recreated.
 */
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Interfaces/ColorSpace.h"
#include "Runtime/Terrain/ImposterRenderTexture.h"
#include "Runtime/Terrain/Tests/TreeTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

namespace
{
// Holds the imposter under test on top of the tree fixture, which supplies the terrain, the viewer
// and the shaders.
class ImposterTest : public TreeViewerTest
{
protected:
    void TearDown() override
    {
        // The imposter goes first because it was built on the terrain's tree database and its
        // destructor takes down a camera object and a texture; the base fixture must still be
        // standing then.
        imposter.reset();
        TreeViewerTest::TearDown();
    }
    ImposterRenderTexture& Make(TerrainData& data)
    {
        // A second Make in the same test destroys the previous imposter, so references and
        // pointers obtained from the earlier one must not be used afterwards.
        imposter = std::make_unique<ImposterRenderTexture>(data.GetTreeDatabase());
        return *imposter;
    }
    // A prototype whose mesh gives the aspect ratio (width 1.9 x reach).
    Ruvov::GameObject* PrefabWithAspect(float aspect)
    {
        // Solves 1.9 * reach / 4 = aspect for a box 4 high. An aspect of 0.5 gives a reach of
        // about 1.053, and 1.9 * 1.053 / 4 is 0.5 again.
        const float reach = aspect * 4.0f / 1.9f;
        return NewTreePrefab("Tree", NewBoxMesh(Vector3f(-reach, 0, -reach), Vector3f(reach, 4, reach)),
                             {NewMaterial(treeShader)});
    }

    std::unique_ptr<ImposterRenderTexture> imposter;
};
} // namespace

TEST(ImposterWidthTest, NearestPowerOfTwoLargerOnATieAtMost2048)
{
    // 191 is 63 away from 128 and 65 from 256, so it goes down; 192 is 64 from both, and the tie
    // goes up. Below half a texel the width is 0, which is not a power of two.
    const struct
    {
        float texels;
        int width;
    } cases[] = {{0.0f, 0},     {0.4f, 0},    {1.0f, 1},     {129.0f, 128}, {191.0f, 128},
                 {192.0f, 256}, {193.0f, 256}, {257.0f, 256}, {3000.0f, 2048}, {1e6f, 2048}};
    for (const auto& c : cases)
        EXPECT_EQ(ImposterRenderTexture::ComputeTextureWidth(c.texels), c.width) << c.texels;
}

TEST_F(ImposterTest, OnePrototypeOfHalfAspectFillsA128WideTexture)
{
    TerrainData& data = NewTerrain({PrefabWithAspect(0.5f)});
    ASSERT_NEAR(data.GetTreeDatabase().GetPrototypes()[0].treeAspectRatio, 0.5f, 1e-6f);
    ImposterRenderTexture& made = Make(data);
    ASSERT_TRUE(made.IsSupported());
    RenderTexture* texture = made.GetTexture();
    ASSERT_NE(texture, nullptr);
    // A strip asks for 256 texels times its aspect plus one: 0.5 * 256 + 1 = 129, whose nearest
    // power of two is 128.
    EXPECT_EQ(texture->GetDataWidth(), 128);
    EXPECT_EQ(texture->GetDataHeight(), 256);
    EXPECT_STREQ(texture->GetName(), "Tree Imposter Texture");
    EXPECT_FALSE(texture->HasMipMap()); // OpenGL ES 2.0
    EXPECT_FLOAT_EQ(texture->GetMipBias(), -1.0f);
    ASSERT_EQ(made.GetAreas().size(), 1u);
    // An area is the strip's start and size in texture coordinates, drawn in by one texel at the
    // left and right. Of the 129 texels asked for, 128 are the tree's, hence 128/129 less two
    // margins of 1/128. Vertically the strip fills the texture.
    const Vector4f area = made.GetAreas()[0];
    EXPECT_NEAR(area.x, 1.0f / 128.0f, 1e-6f);
    EXPECT_EQ(area.y, 0.0f);
    EXPECT_NEAR(area.z, 128.0f / 129.0f - 2.0f / 128.0f, 1e-6f);
    EXPECT_EQ(area.w, 1.0f);

    Camera* camera = made.GetCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_STREQ(camera->GetGameObjectPtr()->GetName(), "Imposter Camera");
    // Disabled and with an empty culling mask, the camera draws nothing by itself; rendering
    // happens through UpdateImposters.
    EXPECT_FALSE(camera->GetEnabled());
    EXPECT_EQ(camera->GetCullingMask(), 0u);
    EXPECT_TRUE(camera->GetOrthographic());
    EXPECT_EQ(camera->GetTargetTexture(), texture);
}

TEST_F(ImposterTest, WideTreesCountAsSquareAndManyPrototypesCapTheWidth)
{
    TerrainData& data = NewTerrain({PrefabWithAspect(3.0f), PrefabWithAspect(0.25f)});
    ImposterRenderTexture& made = Make(data);
    // 257 + 65 texels: 256 is nearer than 512.
    EXPECT_EQ(made.GetTexture()->GetDataWidth(), 256);
    // The aspect of 3 counts as 1 and takes 256 texels, so the second strip begins at 256/322 of
    // the width, then moves in by one texel of the 256-wide texture.
    EXPECT_NEAR(made.GetAreas()[1].x, 256.0f / 322.0f + 1.0f / 256.0f, 1e-5f);

    // Twelve strips of 257 ask for 3084 texels. 4096 would be nearer than 2048, so it is the cap
    // that decides here. The same prefab listed twelve times still gets twelve strips.
    std::vector<Ruvov::GameObject*> many(12, PrefabWithAspect(1.0f));
    ImposterRenderTexture& capped = Make(NewTerrain(many));
    EXPECT_EQ(capped.GetTexture()->GetDataWidth(), 2048);
    float widths = 0.0f;
    // Adding the two margins back to each area gives the full strips, which together fill 256/257
    // of the texture.
    for (const Vector4f& area : capped.GetAreas())
        widths += area.z + 2.0f / 2048.0f;
    EXPECT_NEAR(widths, 12.0f * 256.0f / (12.0f * 257.0f), 1e-4f);
}

TEST_F(ImposterTest, WithoutRenderTexturesThereIsNoTextureAndNoCamera)
{
    // The capability is cleared before Make because the texture and the camera are already there
    // once the constructor has run.
    GetGraphicsCaps().hasRenderToTexture = false;
    ImposterRenderTexture& made = Make(NewTerrain({NewTreePrefab()}));
    EXPECT_FALSE(made.IsSupported());
    EXPECT_EQ(made.GetTexture(), nullptr);
    EXPECT_EQ(made.GetCamera(), nullptr);
    EXPECT_FALSE(made.UpdateImposters(*viewer));
}

TEST_F(ImposterTest, RendersAgainOnlyWhenPitchOrYawMoveByATenthOfADegree)
{
    ImposterRenderTexture& made = Make(NewTerrain({NewTreePrefab()}));
    Look(20.0f, 30.0f);
    // False although the first call does draw: the texture was not recreated.
    EXPECT_FALSE(made.UpdateImposters(*viewer));
    EXPECT_EQ(made.GetRenderCount(), 1);
    ASSERT_TRUE(made.GetTexture()->IsCreated());

    // Angles are compared with those of the last render, not of the last call. The third step
    // turns yaw by just 0.06 from the step before it, but by 0.11 from the 30.0 last drawn, so it
    // renders. Comparing with the last call would let a slow turn drift on without ever drawing.
    const struct
    {
        float pitch, yaw, roll;
        int renders;
    } steps[] = {
        {20.05f, 30.05f, 0.0f, 1}, // both below 0.1 degrees of the last render
        {20.05f, 30.05f, 40.0f, 1}, // roll never counts
        {20.0f, 30.11f, 0.0f, 2},
        {20.12f, 30.11f, 0.0f, 3},
        {20.12f, 30.11f, 0.0f, 3},
    };
    for (const auto& step : steps)
    {
        Look(step.pitch, step.yaw, step.roll);
        made.UpdateImposters(*viewer);
        EXPECT_EQ(made.GetRenderCount(), step.renders) << step.pitch << " " << step.yaw << " " << step.roll;
    }
    // Lost surfaces are drawn again at the same angle.
    made.GetTexture()->Release();
    made.UpdateImposters(*viewer);
    EXPECT_EQ(made.GetRenderCount(), 4);
}

TEST_F(ImposterTest, TheImposterCameraTakesTheViewersPitchAndYawWithoutRoll)
{
    ImposterRenderTexture& made = Make(NewTerrain({NewTreePrefab()}));
    Look(30.0f, 90.0f, 25.0f);
    made.UpdateImposters(*viewer);
    // Camera space looks down -z: the third column points back at the viewer.
    const Vector3f back = made.GetCameraToWorld().GetAxisZ();
    // A viewer at yaw 90 looks along +x and pitch 30 tips it down, so the axis pointing back is
    // (-cos 30, sin 30, 0), about (-0.866, 0.5, 0).
    const float pitch = 30.0f * std::numbers::pi_v<float> / 180.0f;
    EXPECT_NEAR(back.x, -std::cos(pitch), 1e-3f);
    EXPECT_NEAR(back.y, std::sin(pitch), 1e-3f);
    EXPECT_NEAR(back.z, 0.0f, 1e-3f);
    EXPECT_NEAR(made.GetCameraToWorld().GetAxisX().y, 0.0f, 1e-3f); // no roll
    EXPECT_EQ(GetRenderManager().GetCurrentCamera(), nullptr); // the previous current camera is back
}

TEST_F(ImposterTest, BillboardParamsFollowThePitch)
{
    ImposterRenderTexture& made = Make(NewTerrain({NewTreePrefab()}));
    const auto smooth = [](float t) { return 3 * t * t - 2 * t * t * t; };
    const struct
    {
        float pitch;
        // The expected squash is a smoothstep of (pitch - 40) / 50 with a floor of 0.1. 50 degrees
        // gives t = 0.2 and 0.104, just over the floor; 65 gives 0.5; 39 is still at the floor.
        // 350 stands for -10 and must give the same answer.
        float squash;
    } cases[] = {{0.0f, 0.1f}, {-10.0f, 0.1f}, {350.0f, 0.1f}, {39.0f, 0.1f}, {50.0f, std::max(smooth(0.2f), 0.1f)},
                 {65.0f, smooth(0.5f)}, {90.0f, 1.0f}};
    for (const auto& c : cases)
    {
        Look(c.pitch, 0.0f);
        made.UpdateImposters(*viewer);
        float pitchFactor = 0.0f, squash = 0.0f;
        made.GetBillboardParams(pitchFactor, squash);
        const float radians = c.pitch * std::numbers::pi_v<float> / 180.0f;
        EXPECT_NEAR(pitchFactor, 1.0f - std::cos(radians), 2e-3f) << c.pitch;
        EXPECT_NEAR(squash, c.squash, 2e-3f) << c.pitch;
    }
}

TEST_F(ImposterTest, SwitchingTheColourSpaceRecreatesTheTextureOnce)
{
    ImposterRenderTexture& made = Make(NewTerrain({NewTreePrefab()}));
    EXPECT_FALSE(made.GetTexture()->GetSRGBReadWrite());
    EXPECT_FALSE(made.UpdateImposters(*viewer));
    // The instance ID is kept because the old texture is about to be destroyed; looking the ID up
    // later gives null where a raw pointer would dangle.
    const int oldID = made.GetTexture()->GetInstanceID();
    colorSpace = kLinearColorSpace;
    EXPECT_TRUE(made.UpdateImposters(*viewer));
    EXPECT_TRUE(made.GetTexture()->GetSRGBReadWrite());
    // The camera has to be moved to the new texture, or it would go on targeting the destroyed
    // one.
    EXPECT_EQ(made.GetCamera()->GetTargetTexture(), made.GetTexture());
    EXPECT_EQ(static_cast<RenderTexture*>(PPtr<RenderTexture>(oldID)), nullptr);
    EXPECT_FALSE(made.UpdateImposters(*viewer));
}

TEST_F(ImposterTest, DestructionTakesTheCameraObjectAndTheTexture)
{
    ImposterRenderTexture& made = Make(NewTerrain({NewTreePrefab()}));
    // Both IDs are read before the reset, since made refers to an object that no longer exists
    // after it.
    const int cameraObject = made.GetCamera()->GetGameObjectPtr()->GetInstanceID();
    const int texture = made.GetTexture()->GetInstanceID();
    imposter.reset();
    EXPECT_EQ(static_cast<Ruvov::GameObject*>(PPtr<Ruvov::GameObject>(cameraObject)), nullptr);
    EXPECT_EQ(static_cast<RenderTexture*>(PPtr<RenderTexture>(texture)), nullptr);
}

TEST_F(ImposterTest, APrototypeOfNoSizeLeavesItsStripAlone)
{
    Mesh* point = NewBoxMesh(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
    TerrainData& data = NewTerrain({NewTreePrefab("Dot", point, {NewMaterial(treeShader)}), NewTreePrefab()});
    ImposterRenderTexture& made = Make(data);
    // 1 + (256 x 0.475 + 1) texels: 128 wide, and the empty strip is only its margins.
    ASSERT_EQ(made.GetTexture()->GetDataWidth(), 128);
    // Taking both margins from a strip of width 0 leaves a negative width, so code that uses the
    // areas cannot count on z being positive.
    EXPECT_FLOAT_EQ(made.GetAreas()[0].z, -2.0f / 128.0f);
    made.UpdateImposters(*viewer);
    EXPECT_EQ(made.GetRenderCount(), 1);
    // The extra texel per prototype keeps the total above zero, so sharing out the width never
    // divides by zero, even for a mesh without size.
    for (const Vector4f& area : made.GetAreas())
        EXPECT_TRUE(std::isfinite(area.x) && std::isfinite(area.z));
}
