// Terrain patches on the OpenGL ES device on Mesa with the content's splat
// shaders: a ridge with two layers seen at a grazing angle compared with
// reviewed reference frames, and, over a magenta clear, surfaces that show
// no gap between patches of different levels, inside one terrain and
// across two linked neighbours.
#include "Platform/GLES/MainDisplayGLES.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderLoops/Testing/ReferenceFrameScene.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Lifecycle/FrameClock.h"
#include "Runtime/Core/Lifecycle/Testing/ManualFrameClock.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Effects/Light.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/CreateTextureFromCode.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Image/TextureFormat.h"
#include "Runtime/Materials/ScriptMapper.h"
#include "Runtime/Materials/Shader.h"
#include "Runtime/Materials/Testing/ShaderAssetFixture.h"
#include "Runtime/Renderers/Sprites/Testing/ReferenceImage.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainInstance.h"
#include "Runtime/Terrain/TerrainManager.h"
#include "Runtime/Terrain/Tests/TerrainTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace TerrainFramesTests
{
namespace
{
constexpr float kTerrainSide = 256.0f;
constexpr float kTerrainHeight = 40.0f;
constexpr int kTerrainLevels = 4; // 257 samples per side
const ColorRGBAf kMagenta{1.0f, 0.0f, 1.0f, 1.0f};

// A value in [0, 1) fixed by the lattice point.
float LatticeNoise(int x, int z)
{
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(z) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float((h ^ (h >> 16)) & 0xFFFFu) / 65536.0f;
}

// Smooth noise on a 16-unit lattice.
float ValueNoise(float x, float z)
{
    const float gx = x / 16.0f, gz = z / 16.0f;
    const int ix = int(std::floor(gx)), iz = int(std::floor(gz));
    const float fx = gx - float(ix), fz = gz - float(iz);
    const float sx = fx * fx * (3.0f - 2.0f * fx), sz = fz * fz * (3.0f - 2.0f * fz);
    const float a = LatticeNoise(ix, iz) + (LatticeNoise(ix + 1, iz) - LatticeNoise(ix, iz)) * sx;
    const float b = LatticeNoise(ix, iz + 1) + (LatticeNoise(ix + 1, iz + 1) - LatticeNoise(ix, iz + 1)) * sx;
    return a + (b - a) * sz;
}

// Height in 0..1 of the full height at a world position: a diagonal ridge
// over noise, continuous across terrains so neighbours share their border.
float Ground(float x, float z)
{
    const float across = (x - 0.6f * z - 60.0f) / 28.0f;
    return 0.05f + 0.35f * std::exp(-across * across) + 0.12f * ValueNoise(x, z) +
           0.05f * LatticeNoise(int(x), int(z));
}

// How much of the second layer (rock) a point shows: the ridge's flanks.
float RockWeight(float x, float z)
{
    const float across = (x - 0.6f * z - 60.0f) / 28.0f;
    return std::min(1.0f, 1.6f * std::exp(-across * across));
}

class TerrainFrames : public ::testing::Test
{
protected:
    void Start(int renderingAPI)
    {
        m_SavedCaps = GetGraphicsCaps();
        m_Started = true;
        ASSERT_TRUE(m_Scene.Start(renderingAPI, true)) << m_Scene.LogText();
        SetFrameClock(&m_Clock);
        m_Mapper = Track(static_cast<ScriptMapper*>(
            Object::Produce(ScriptMapper::kClassID, 0, kMemBaseObject, kCreateObjectDefault)));
        SetManagerPtrInContext(ManagerContext::kScriptMapper, m_Mapper);
        Shader::SetNameLookup(FindShaderInScriptMapper);
        for (const char* file : {"Diffuse.shader", "TerrainSplatAddPass.shader", "TerrainSplatFirstPass.shader"})
        {
            auto* shader = Track(static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemShader, kCreateObjectDefault)));
            ASSERT_TRUE(shader->SetScriptText(EngineString(ShaderAssetTesting::ReadBuiltinShaderText(file).c_str()), false))
                << file << "\n" << m_Scene.LogText();
            m_Mapper->AddShader(shader, EngineString(shader->GetName()));
        }
        m_Settings = Track(static_cast<RenderSettings*>(
            Object::Produce(RenderSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault)));
        m_Settings->Reset();
        m_Settings->m_AmbientLight = ColorRGBAf{0.3f, 0.3f, 0.35f, 1};
        SetManagerPtrInContext(ManagerContext::kRenderSettings, m_Settings);
        m_Settings->AwakeFromLoad(kDefaultAwakeFromLoad);

        Ruvov::GameObject* sun = Make("sun", {"Transform", "Light"});
        sun->GetTransform()->SetLocalEulerAngles(Vector3f(40.0f, -60.0f, 0.0f));
        Light& light = *sun->QueryComponent<Light>();
        light.m_Type = kLightDirectional;
        light.m_Color = ColorRGBAf{1.0f, 0.95f, 0.85f, 1.0f};
        light.m_Intensity = 0.9f;
    }
    void TearDown() override
    {
        for (std::unique_ptr<TerrainInstance>& terrain : m_Terrains)
            GetTerrainManager()->RemoveTerrain(terrain.get());
        m_Terrains.clear();
        for (Ruvov::GameObject* gameObject : m_Objects)
            DestroyObjectHighLevel(gameObject);
        SetManagerPtrInContext(ManagerContext::kRenderSettings, nullptr);
        Shader::SetNameLookup(nullptr);
        m_Scene.Close();
        for (Object* object : m_Assets)
            DestroySingleObject(object);
        SetFrameClock(nullptr);
        // The device's capabilities stay behind it; the other tests of this
        // program run on the recording device's.
        if (m_Started)
            GetGraphicsCaps() = m_SavedCaps;
    }
    template<class T> T* Track(T* object)
    {
        m_Assets.push_back(object);
        return object;
    }
    Ruvov::GameObject* Make(const char* name, std::initializer_list<const char*> components)
    {
        Ruvov::GameObject* gameObject = CreateGameObject(name, components);
        m_Objects.push_back(gameObject);
        return gameObject;
    }
    // An 8 x 8 texture of two close shades, so the splat tiling shows.
    Texture2D* Checker(ColorRGBA32 light, ColorRGBA32 dark)
    {
        Texture2D* texture = Track(CreateTexture2DFromCode(kInstantiateOrCreateFromCodeAwakeFromLoad));
        EXPECT_TRUE(texture->InitTexture(8, 8, kTexFormatRGBA32, kTextureInitMipMaps, 1, 0));
        std::vector<ColorRGBA32> pixels(64);
        for (int i = 0; i < 64; ++i)
            pixels[size_t(i)] = ((i % 8) / 4 + (i / 8) / 4) % 2 == 0 ? light : dark;
        texture->SetPixels32(0, pixels.data(), 64);
        texture->Apply(true, false);
        return texture;
    }

    // A 256 x 40 x 256 terrain at `origin` over the ground function, with
    // grass and rock layers and its base map.
    TerrainInstance& AddTerrain(const char* name, const Vector3f& origin)
    {
        TerrainData& data = *Track(&MakeTerrainData(name));
        Heightmap& heightmap = data.GetHeightmap();
        heightmap.Resize(kTerrainLevels);
        heightmap.m_Scale = Vector3f(kTerrainSide / float(heightmap.m_Width - 1), kTerrainHeight,
                                     kTerrainSide / float(heightmap.m_Height - 1));
        for (int x = 0; x < heightmap.m_Width; ++x)
            for (int z = 0; z < heightmap.m_Height; ++z)
                heightmap.m_Heights[size_t(x) * size_t(heightmap.m_Height) + size_t(z)] = int16_t(
                    std::lround(Heightmap::kMaxHeight * Ground(origin.x + float(x) * heightmap.m_Scale.x,
                                                               origin.z + float(z) * heightmap.m_Scale.z)));
        std::vector<int> recomputed;
        heightmap.RecomputeDirtyPatches(recomputed);

        SplatDatabase& splats = data.GetSplatDatabase();
        splats.m_Splats.resize(2);
        splats.m_Splats[0].texture = Checker({96, 150, 60, 255}, {80, 130, 50, 255});
        splats.m_Splats[1].texture = Checker({150, 135, 120, 255}, {120, 108, 96, 255});
        splats.m_Splats[0].tileSize = splats.m_Splats[1].tileSize = Vector2f(8.0f, 8.0f);
        constexpr int kAlpha = 32;
        splats.m_AlphamapResolution = kAlpha;
        splats.m_BaseMapResolution = 64;
        splats.AwakeFromLoad(kDidLoadFromDisk);
        std::vector<ColorRGBA32> weights(kAlpha * kAlpha);
        for (int row = 0; row < kAlpha; ++row)
            for (int column = 0; column < kAlpha; ++column)
            {
                const float rock = RockWeight(origin.x + (float(column) + 0.5f) * kTerrainSide / kAlpha,
                                              origin.z + (float(row) + 0.5f) * kTerrainSide / kAlpha);
                const auto share = [](float w) { return uint8_t(std::lround(255.0f * w)); };
                weights[size_t(row * kAlpha + column)] = ColorRGBA32{share(1.0f - rock), share(rock), 0, 0};
            }
        Texture2D* control = splats.GetAlphaTexture(0);
        control->SetPixels32(0, weights.data(), kAlpha * kAlpha);
        control->Apply(true, false);
        splats.RecalculateBasemap(true);

        Ruvov::GameObject* owner = Make(name, {"Transform"});
        owner->GetTransform()->SetPosition(origin);
        m_Terrains.push_back(std::make_unique<TerrainInstance>(*owner));
        TerrainInstance& terrain = *m_Terrains.back();
        terrain.m_TerrainData = &data;
        terrain.m_RenderFlags = kRenderHeightmap;
        GetTerrainManager()->AddTerrainAndSetActive(&terrain);
        return terrain;
    }
    void PlaceCamera(const Vector3f& position, const Vector3f& angles, const ColorRGBAf& clear)
    {
        Camera& camera = m_Scene.GetCamera();
        camera.SetBackgroundColor(clear);
        camera.SetFar(1000.0f);
        Transform& eye = *camera.GetGameObjectPtr()->GetTransform();
        eye.SetPosition(position);
        eye.SetLocalEulerAngles(angles);
    }
    ReferenceFrame Frame()
    {
        ReferenceFrame frame = m_Scene.RenderFrame();
        EXPECT_TRUE(frame.captured);
        EXPECT_EQ(frame.glError, 0u);
        return frame;
    }
    void ExpectRidgeMatches(const std::string& api);
    void ExpectNoGapInOneTerrain();
    void ExpectNoGapBetweenNeighbours();
    const TerrainPatchTree& TreeOf(const TerrainInstance& terrain) const
    {
        const TerrainPatchTree* tree = terrain.GetRenderers().at(0).patchTree.get();
        EXPECT_NE(tree, nullptr);
        return *tree;
    }

    ReferenceFrameScene m_Scene;
    GraphicsCaps m_SavedCaps;
    bool m_Started = false;
    ManualFrameClock m_Clock;
    ScriptMapper* m_Mapper = nullptr;
    RenderSettings* m_Settings = nullptr;
    std::vector<std::unique_ptr<TerrainInstance>> m_Terrains;
    std::vector<Ruvov::GameObject*> m_Objects;
    std::vector<Object*> m_Assets;
};

int MagentaPixels(const ReferenceFrame& frame)
{
    int count = 0;
    for (size_t i = 0; i + 3 < frame.rgba.size(); i += 4)
        if (frame.rgba[i] > 235 && frame.rgba[i + 1] < 20 && frame.rgba[i + 2] > 235)
            ++count;
    return count;
}

// The drawn patches' levels, and whether both the near and the far kind drew.
struct DrawnPatches
{
    int finest = 1 << 20, coarsest = -1;
    bool near = false, far = false;
};

DrawnPatches Drawn(const TerrainPatchTree& tree)
{
    DrawnPatches drawn;
    for (const TerrainPatch& patch : tree.GetPatches())
    {
        if (patch.state != kPatchDrawn)
            continue;
        drawn.finest = std::min(drawn.finest, patch.level);
        drawn.coarsest = std::max(drawn.coarsest, patch.level);
        ((patch.flags & kPatchNear) != 0 ? drawn.near : drawn.far) = true;
    }
    return drawn;
}

using TerrainFramesGLES3 = TerrainFrames;
} // namespace

// The grazing view: near slopes in their splat layers, far ones in the base
// map past 120 units, patches of several levels.
void TerrainFrames::ExpectRidgeMatches(const std::string& api)
{
    TerrainInstance& terrain = AddTerrain("Ridge", Vector3f(0, 0, 0));
    terrain.m_BasemapDistance = 120.0f;
    terrain.m_RenderFlags = kRenderAll; // the heightmap alone would keep the splat passes everywhere
    PlaceCamera(Vector3f(128.0f, 26.0f, -6.0f), Vector3f(9.0f, 0.0f, 0.0f), ColorRGBAf{0.55f, 0.7f, 0.9f, 1.0f});
    const ReferenceFrame frame = Frame();
    const DrawnPatches drawn = Drawn(TreeOf(terrain));
    EXPECT_TRUE(drawn.near);
    EXPECT_TRUE(drawn.far);
    EXPECT_LT(drawn.finest, drawn.coarsest);
    EXPECT_TRUE(MatchesReferenceImage(REFERENCE_FRAMES_DIR, ACTUAL_FRAMES_DIR, "TerrainRidge" + api, frame.rgba,
                                      ReferenceFrameScene::kFrameSide, ReferenceFrameScene::kFrameSide, {8, 0.01}));
}

// Looking down on the middle of one terrain: the view holds only ground, so
// any magenta pixel is a gap between patches.
void TerrainFrames::ExpectNoGapInOneTerrain()
{
    TerrainInstance& terrain = AddTerrain("Ridge", Vector3f(0, 0, 0));
    terrain.m_HeightmapPixelError = 1.0f;
    PlaceCamera(Vector3f(128.0f, 62.0f, 96.0f), Vector3f(58.0f, 0.0f, 0.0f), kMagenta);
    const ReferenceFrame frame = Frame();
    const DrawnPatches drawn = Drawn(TreeOf(terrain));
    EXPECT_LT(drawn.finest, drawn.coarsest) << "levels meet in the view";
    EXPECT_EQ(MagentaPixels(frame), 0);
}

// Two linked terrains, the left at full detail and the right as coarse as
// its neighbour allows, seen across their shared border.
void TerrainFrames::ExpectNoGapBetweenNeighbours()
{
    TerrainInstance& left = AddTerrain("West", Vector3f(0, 0, 0));
    TerrainInstance& right = AddTerrain("East", Vector3f(kTerrainSide, 0, 0));
    left.SetNeighbors(nullptr, nullptr, &right, nullptr);
    right.SetNeighbors(&left, nullptr, nullptr, nullptr);
    left.m_HeightmapPixelError = 0.0f;
    right.m_HeightmapPixelError = 200.0f;
    // Turned across the border so its vertical gap, were there one, shows.
    PlaceCamera(Vector3f(kTerrainSide - 46.0f, 50.0f, 90.0f), Vector3f(55.0f, 45.0f, 0.0f), kMagenta);
    const ReferenceFrame frame = Frame();
    const TerrainPatchTree& westTree = TreeOf(left);
    const TerrainPatchTree& eastTree = TreeOf(right);
    const int side = 1 << westTree.GetLevels();
    bool westFull = true, eastCoarser = false;
    for (const TerrainPatch& patch : westTree.GetPatches())
        if (patch.state == kPatchDrawn && ((patch.x + 1) << patch.level) == side)
            westFull = westFull && patch.level == 0;
    for (const TerrainPatch& patch : eastTree.GetPatches())
        if (patch.state == kPatchDrawn && patch.x == 0)
            eastCoarser = eastCoarser || patch.level > 0;
    EXPECT_TRUE(westFull);
    EXPECT_TRUE(eastCoarser) << "the border joins patches of two levels";
    EXPECT_EQ(MagentaPixels(frame), 0);
}

TEST_F(TerrainFrames, ARidgeAtAGrazingAngleMatchesItsReferenceOnES2)
{
    Start(kRenderingAPIGLES2);
    ExpectRidgeMatches("GLES2");
}

TEST_F(TerrainFramesGLES3, ARidgeAtAGrazingAngleMatchesItsReferenceOnES3)
{
    Start(kRenderingAPIGLES3);
    ExpectRidgeMatches("GLES3");
}

TEST_F(TerrainFrames, PatchesOfDifferentLevelsLeaveNoGapOnES2)
{
    Start(kRenderingAPIGLES2);
    ExpectNoGapInOneTerrain();
}

TEST_F(TerrainFramesGLES3, PatchesOfDifferentLevelsLeaveNoGapOnES3)
{
    Start(kRenderingAPIGLES3);
    ExpectNoGapInOneTerrain();
}

TEST_F(TerrainFrames, LinkedNeighboursAtDifferentLevelsLeaveNoGapOnES2)
{
    Start(kRenderingAPIGLES2);
    ExpectNoGapBetweenNeighbours();
}

TEST_F(TerrainFramesGLES3, LinkedNeighboursAtDifferentLevelsLeaveNoGapOnES3)
{
    Start(kRenderingAPIGLES3);
    ExpectNoGapBetweenNeighbours();
}
} // namespace TerrainFramesTests
