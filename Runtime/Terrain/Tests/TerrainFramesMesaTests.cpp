// Terrain drawing on the OpenGL ES device on Mesa with the content's splat
// and detail shaders: a ridge with two layers seen at a grazing angle and a
// meadow of details compared with reviewed reference frames, and, over a
// magenta clear, surfaces that show no gap between patches of different
// levels, inside one terrain and across two linked neighbours.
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
#include "Runtime/Filters/MeshFilter.h"
#include "Runtime/Filters/MeshRenderer.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/CreateTextureFromCode.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Image/TextureFormat.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/Materials/ScriptMapper.h"
#include "Runtime/Materials/Shader.h"
#include "Runtime/Materials/Testing/ShaderAssetFixture.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Renderers/Sprites/Testing/ReferenceImage.h"
#include "Runtime/Terrain/DetailRenderer.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainInstance.h"
#include "Runtime/Terrain/TerrainManager.h"
#include "Runtime/Terrain/Tests/TerrainTestSupport.h"
#include "Runtime/Interfaces/EngineHooks.h"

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
// With 257 samples over 256 units, neighbouring samples lie one unit apart.
constexpr float kTerrainSide = 256.0f;
constexpr float kTerrainHeight = 40.0f;
constexpr int kTerrainLevels = 4; // 257 samples per side
const ColorRGBAf kMagenta{1.0f, 0.0f, 1.0f, 1.0f};

// A value in [0, 1) fixed by the lattice point.
float LatticeNoise(int x, int z)
{
    // Unsigned arithmetic wraps by definition, so the hash gives the same value on every platform,
    // negative coordinates included; signed multiplication would overflow. The reference pictures
    // depend on these values staying as they are.
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(z) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // Keeps the low 16 bits, so the largest result is 65535 / 65536, just under 1.
    return float((h ^ (h >> 16)) & 0xFFFFu) / 65536.0f;
}

// Smooth noise on a 16-unit lattice.
float ValueNoise(float x, float z)
{
    // The cell is found with floor, not a cast, so coordinates below zero also fall in the cell to
    // their left: x = -1 gives gx = -0.0625, ix = -1 and fx = 0.9375.
    const float gx = x / 16.0f, gz = z / 16.0f;
    const int ix = int(std::floor(gx)), iz = int(std::floor(gz));
    const float fx = gx - float(ix), fz = gz - float(iz);
    // The smoothstep weights have zero slope at 0 and 1, so the surface shows no crease where two
    // lattice cells meet.
    const float sx = fx * fx * (3.0f - 2.0f * fx), sz = fz * fz * (3.0f - 2.0f * fz);
    const float a = LatticeNoise(ix, iz) + (LatticeNoise(ix + 1, iz) - LatticeNoise(ix, iz)) * sx;
    const float b = LatticeNoise(ix, iz + 1) + (LatticeNoise(ix + 1, iz + 1) - LatticeNoise(ix, iz + 1)) * sx;
    return a + (b - a) * sz;
}

// Height in 0..1 of the full height at a world position: a diagonal ridge
// over noise, continuous across terrains so neighbours share their border.
float Ground(float x, float z)
{
    // The crest runs where x = 0.6 z + 60: at x = 60 for z = 0, at x = 120 for z = 100. One unit
    // of `across` is 28 world units along x.
    const float across = (x - 0.6f * z - 60.0f) / 28.0f;
    // The four terms add up to less than 0.05 + 0.35 + 0.12 + 0.05 = 0.57, so the height never
    // reaches the top of the range; at a height scale of 40 the ground stays below 22.8 units,
    // which the camera positions further down rely on. The last term changes with every whole
    // unit, giving each sample its own roughness, so that coarser patch levels really differ from
    // the fine one.
    return 0.05f + 0.35f * std::exp(-across * across) + 0.12f * ValueNoise(x, z) +
           0.05f * LatticeNoise(int(x), int(z));
}

// How much of the second layer (rock) a point shows: the ridge's flanks.
float RockWeight(float x, float z)
{
    // Must stay the same expression as in Ground, or the rock would slide off the ridge.
    const float across = (x - 0.6f * z - 60.0f) / 28.0f;
    // The factor 1.6 makes a band of solid rock about 19 units to either side of the crest,
    // measured along x. Beyond it the share falls off: at 28 units it is 1.6 * 0.368, about 0.59.
    return std::min(1.0f, 1.6f * std::exp(-across * across));
}

// Fixture that draws real terrains on a GLES device. A test calls Start with its API first, then
// one of the Expect methods, which builds terrains with AddTerrain, aims the camera, renders
// through Frame and only then looks at the patch trees, since those come from the culling of that
// frame. Everything created goes through Track or Make so that TearDown can destroy it in the
// right order.
class TerrainFrames : public ::testing::Test
{
protected:
    // Takes the place of SetUp because the API differs from test to test. The device comes up
    // first; the shaders, managers and light created afterwards need it.
    void Start(int renderingAPI)
    {
        // The capabilities are copied before the device overwrites them, and the flag is set
        // before the first assertion, so TearDown restores them even when the scene fails to
        // start.
        m_SavedCaps = GetGraphicsCaps();
        m_Started = true;
        ASSERT_TRUE(m_Scene.Start(renderingAPI, true)) << m_Scene.LogText();
        SetFrameClock(&m_Clock);
        m_Mapper = Track(static_cast<ScriptMapper*>(
            Object::Produce(ScriptMapper::kClassID, 0, kMemBaseObject, kCreateObjectDefault)));
        SetManagerPtrInContext(ManagerContext::kScriptMapper, m_Mapper);
        // Lookups of shaders by name now end in the mapper filled below. TearDown clears the hook,
        // because the mapper dies with the other tracked assets.
        GetEngineHooks().shaderByName = FindShaderInScriptMapper;
        for (const char* file : {"Diffuse.shader", "TerrainSplatAddPass.shader", "TerrainSplatFirstPass.shader",
                                 "TerrainDetailsBillboardGrass.shader", "TerrainDetailsVertexLit.shader",
                                 "TerrainDetailsWavingGrass.shader"})
        {
            auto* shader = Track(static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemShader, kCreateObjectDefault)));
            ASSERT_TRUE(shader->SetScriptText(EngineString(ShaderAssetTesting::ReadBuiltinShaderText(file).c_str()), false))
                << file << "\n" << m_Scene.LogText();
            // Registered under the name written inside the shader text, not the file name;
            // StonePrefab finds "Diffuse" this way.
            m_Mapper->AddShader(shader, EngineString(shader->GetName()));
        }
        m_Settings = Track(static_cast<RenderSettings*>(
            Object::Produce(RenderSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault)));
        m_Settings->Reset();
        m_Settings->m_AmbientLight = ColorRGBAf{0.3f, 0.3f, 0.35f, 1};
        SetManagerPtrInContext(ManagerContext::kRenderSettings, m_Settings);
        m_Settings->AwakeFromLoad(kDefaultAwakeFromLoad);

        // A single sun, pitched by 40 degrees and turned aside by 60, strikes the slopes at an
        // angle so that their relief shows in the shading.
        Ruvov::GameObject* sun = Make("sun", {"Transform", "Light"});
        sun->GetTransform()->SetLocalEulerAngles(Vector3f(40.0f, -60.0f, 0.0f));
        Light& light = *sun->QueryComponent<Light>();
        light.SetType(kLightDirectional);
        light.SetColor(ColorRGBAf{1.0f, 0.95f, 0.85f, 1.0f});
        light.SetIntensity(0.9f);
    }
    // The order matters. The manager holds plain pointers to the terrains, so they are
    // unregistered before they are freed; each terrain refers to its game object, so the terrains
    // go before the objects; and the assets are destroyed last, once the scene that drew with them
    // is closed.
    void TearDown() override
    {
        for (std::unique_ptr<TerrainInstance>& terrain : m_Terrains)
            GetTerrainManager()->RemoveTerrain(terrain.get());
        m_Terrains.clear();
        for (Ruvov::GameObject* gameObject : m_Objects)
            DestroyObjectHighLevel(gameObject);
        SetManagerPtrInContext(ManagerContext::kRenderSettings, nullptr);
        GetEngineHooks().shaderByName = nullptr;
        m_Scene.Close();
        for (Object* object : m_Assets)
            DestroySingleObject(object);
        SetFrameClock(nullptr);
        // The device's capabilities stay behind it; the other tests of this
        // program run on the recording device's.
        if (m_Started)
            GetGraphicsCaps() = m_SavedCaps;
    }
    // Hands the object to TearDown and returns it with its own type, so a creating call can be
    // wrapped in place. Use it for assets and managers; game objects go through Make, as they are
    // destroyed earlier and by another call.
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
        // Divides the picture into four squares of 4 x 4 texels: i = 3 gives 0 + 0 and is light, i
        // = 4 gives 1 + 0 and is dark, i = 36 gives 1 + 1 and is light again.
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
        // Resizing comes first because the scale below is worked out from the new width and
        // height; here it is 256 / 256 = 1 unit per sample.
        heightmap.Resize(kTerrainLevels);
        heightmap.m_Scale = Vector3f(kTerrainSide / float(heightmap.m_Width - 1), kTerrainHeight,
                                     kTerrainSide / float(heightmap.m_Height - 1));
        // Heights are stored with z running fastest: sample x = 2, z = 3 lies at 2 * 257 + 3 =
        // 517. Ground is asked for world positions, so the last column of a terrain at x = 0 and
        // the first of one at x = 256 both sample x = 256 and get equal heights.
        for (int x = 0; x < heightmap.m_Width; ++x)
            for (int z = 0; z < heightmap.m_Height; ++z)
                heightmap.m_Heights[size_t(x) * size_t(heightmap.m_Height) + size_t(z)] = int16_t(
                    std::lround(Heightmap::kMaxHeight * Ground(origin.x + float(x) * heightmap.m_Scale.x,
                                                               origin.z + float(z) * heightmap.m_Scale.z)));
        // The loop wrote the heights directly, so the data derived from them per patch has to be
        // brought up to date before the terrain is culled. The list of patches handed back is not
        // needed here.
        std::vector<int> recomputed;
        heightmap.RecomputeDirtyPatches(recomputed);

        SplatDatabase& splats = data.GetSplatDatabase();
        splats.m_Splats.resize(2);
        splats.m_Splats[0].texture = Checker({96, 150, 60, 255}, {80, 130, 50, 255});
        splats.m_Splats[1].texture = Checker({150, 135, 120, 255}, {120, 108, 96, 255});
        // A tile of 8 units repeats 32 times along a side, and each square of the checker covers 4
        // units of ground.
        splats.m_Splats[0].tileSize = splats.m_Splats[1].tileSize = Vector2f(8.0f, 8.0f);
        // One weight texel covers 256 / 32 = 8 units.
        constexpr int kAlpha = 32;
        splats.m_AlphamapResolution = kAlpha;
        splats.m_BaseMapResolution = 64;
        // Comes after the layers and resolutions are set and before the weight texture is fetched
        // below.
        splats.AwakeFromLoad(kDidLoadFromDisk);
        std::vector<ColorRGBA32> weights(kAlpha * kAlpha);
        for (int row = 0; row < kAlpha; ++row)
            for (int column = 0; column < kAlpha; ++column)
            {
                // Weights are taken at texel centres: column 0 stands for 4 units from the origin,
                // column 31 for 252. Rows follow z and columns follow x, the opposite of the
                // storage order of the heights.
                const float rock = RockWeight(origin.x + (float(column) + 0.5f) * kTerrainSide / kAlpha,
                                              origin.z + (float(row) + 0.5f) * kTerrainSide / kAlpha);
                // Rounds a share to a byte. For rock = 0.589 the red channel, the grass layer,
                // gets 105 and the green one, the rock layer, gets 150.
                const auto share = [](float w) { return uint8_t(std::lround(255.0f * w)); };
                weights[size_t(row * kAlpha + column)] = ColorRGBA32{share(1.0f - rock), share(rock), 0, 0};
            }
        Texture2D* control = splats.GetAlphaTexture(0);
        control->SetPixels32(0, weights.data(), kAlpha * kAlpha);
        control->Apply(true, false);
        // Has to follow the upload of the weights, since the base map is the layers blended by
        // them. Patches beyond the base map distance are drawn with it.
        splats.RecalculateBasemap(true);

        Ruvov::GameObject* owner = Make(name, {"Transform"});
        owner->GetTransform()->SetPosition(origin);
        // Each terrain is allocated on its own because the manager, a linked neighbour and the
        // caller keep its address; growing the vector for a second terrain must not move the
        // first.
        m_Terrains.push_back(std::make_unique<TerrainInstance>(*owner));
        TerrainInstance& terrain = *m_Terrains.back();
        terrain.m_TerrainData = &data;
        // Only the ground by default; tests that need details or the base map widen the flags on
        // the returned terrain.
        terrain.m_RenderFlags = kRenderHeightmap;
        GetTerrainManager()->AddTerrainAndSetActive(&terrain);
        return terrain;
    }
    // The far plane at 1000 units lies well past the farthest corner, about 572 units across two
    // terrains side by side, so it never cuts the ground and lets the clear colour through.
    void PlaceCamera(const Vector3f& position, const Vector3f& angles, const ColorRGBAf& clear)
    {
        Camera& camera = m_Scene.GetCamera();
        camera.SetBackgroundColor(clear);
        camera.SetFar(1000.0f);
        Transform& eye = *camera.GetGameObjectPtr()->GetTransform();
        eye.SetPosition(position);
        eye.SetLocalEulerAngles(angles);
    }
    // Non-fatal checks are used because a fatal gtest assertion cannot stand in a function that
    // returns a value. The patch trees read by the tests are those left by this call.
    ReferenceFrame Frame()
    {
        ReferenceFrame frame = m_Scene.RenderFrame();
        EXPECT_TRUE(frame.captured);
        EXPECT_EQ(frame.glError, 0u);
        return frame;
    }
    // An 8 x 8 picture: `color` where the shape (column, row) holds, clear elsewhere.
    template<class Shape> Texture2D* Cutout(ColorRGBA32 color, Shape shape)
    {
        // Texels outside the shape get zero alpha as well as zero colour, which is what lets the
        // detail shaders cut the shape out.
        Texture2D* texture = Track(CreateTexture2DFromCode(kInstantiateOrCreateFromCodeAwakeFromLoad));
        EXPECT_TRUE(texture->InitTexture(8, 8, kTexFormatRGBA32, kTextureInitMipMaps, 1, 0));
        std::vector<ColorRGBA32> pixels(64);
        for (int row = 0; row < 8; ++row)
            for (int column = 0; column < 8; ++column)
                pixels[size_t(row * 8 + column)] = shape(column, row) ? color : ColorRGBA32{0, 0, 0, 0};
        texture->SetPixels32(0, pixels.data(), 64);
        texture->Apply(true, false);
        return texture;
    }
    // A small four-sided pyramid with uvs, shown with one plain material: a
    // mesh detail's prefab.
    Ruvov::GameObject* StonePrefab()
    {
        // The mesh has the four slanted sides and no base.
        Mesh* mesh = Track(CreateMeshFromCode());
        mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        const Vector3f top(0.0f, 0.6f, 0.0f);
        const Vector3f corners[4] = {Vector3f(-0.5f, 0, -0.5f), Vector3f(0.5f, 0, -0.5f), Vector3f(0.5f, 0, 0.5f),
                                     Vector3f(-0.5f, 0, 0.5f)};
        std::vector<Vector3f> vertices;
        std::vector<Vector2f> uvs;
        std::vector<uint32_t> triangles;
        // Every side brings its own three vertices, 12 in all, instead of sharing corners.
        // RecalculateNormals would average the normals of shared vertices and round off the edges;
        // this way each face is shaded flat.
        for (int side = 0; side < 4; ++side)
        {
            vertices.insert(vertices.end(), {corners[side], corners[(side + 1) % 4], top});
            uvs.insert(uvs.end(), {Vector2f(0, 0), Vector2f(1, 0), Vector2f(0.5f, 1)});
            for (uint32_t k = 0; k < 3; ++k)
                triangles.push_back(uint32_t(side) * 3u + k);
        }
        mesh->SetVertices(vertices.data(), uint32_t(vertices.size()));
        mesh->SetUv(0, uvs.data(), uint32_t(uvs.size()));
        mesh->SetTriangles(triangles.data(), uint32_t(triangles.size()), 0, 0);
        mesh->RecalculateNormals();
        mesh->RecalculateBounds();
        Ruvov::Material* material = Track(Ruvov::Material::CreateWithShader(m_Mapper->FindShader("Diffuse"), 0));
        material->SetTexture(FastPropertyName("_MainTex"), Checker({170, 170, 175, 255}, {140, 140, 150, 255}));
        Ruvov::GameObject* prefab = Make("Stone", {"Transform", "MeshFilter", "MeshRenderer"});
        prefab->QueryComponent<MeshFilter>()->SetSharedMesh(mesh);
        auto& renderer = *prefab->QueryComponent<MeshRenderer>();
        renderer.SetMaterialCount(1);
        renderer.SetMaterial(material, 0);
        prefab->SetActive(false); // a prefab, not an object of the scene
        return prefab;
    }
    // Bodies shared by the ES2 and ES3 tests. `api` ends the name of the reference picture, so
    // each API is compared with its own, such as TerrainRidgeGLES2.
    void ExpectRidgeMatches(const std::string& api);
    void ExpectDetailsMatch(const std::string& api);
    void ExpectNoGapInOneTerrain();
    void ExpectNoGapBetweenNeighbours();
    // Valid only after Frame: the renderers are made per camera while the terrain is culled, and
    // at(0) throws if there are none yet. The fixture draws with one camera, so the first entry is
    // the one it used.
    const TerrainPatchTree& TreeOf(const TerrainInstance& terrain) const
    {
        const TerrainPatchTree* tree = terrain.GetRenderers().at(0).patchTree.get();
        EXPECT_NE(tree, nullptr);
        return *tree;
    }

    ReferenceFrameScene m_Scene;
    // Holds meaningful values only while m_Started is true.
    GraphicsCaps m_SavedCaps;
    bool m_Started = false;
    ManualFrameClock m_Clock;
    ScriptMapper* m_Mapper = nullptr;
    RenderSettings* m_Settings = nullptr;
    std::vector<std::unique_ptr<TerrainInstance>> m_Terrains;
    // Kept apart from m_Assets because game objects must go before the scene closes and assets
    // after it.
    std::vector<Ruvov::GameObject*> m_Objects;
    std::vector<Object*> m_Assets;
};

// Counts pixels still showing the clear colour. The limits leave some slack around 255, 0, 255,
// while ground colours fail at once: grass at 96, 150, 60 is far too green. An empty frame counts
// as 0, which is why Frame checks separately that one was captured.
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
    // The starting values are out of order on purpose. If no patch is drawn they remain, finest is
    // not below coarsest, and the EXPECT_LT in the tests fails instead of passing on an empty
    // tree.
    int finest = 1 << 20, coarsest = -1;
    bool near = false, far = false;
};

DrawnPatches Drawn(const TerrainPatchTree& tree)
{
    DrawnPatches drawn;
    for (const TerrainPatch& patch : tree.GetPatches())
    {
        // The tree holds patches of all levels, whether or not this frame used them; only those
        // picked for drawing say anything about the picture.
        if (patch.state != kPatchDrawn)
            continue;
        // Level 0 is full detail and higher levels are coarser, so the finest level is the
        // minimum.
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
    // The eye stands 6 units in front of the terrain's edge at a height of 26, above the highest
    // possible ground of 22.8, and looks down by only 9 degrees. The crest crosses its line of
    // sight at about z = 113, and the ground goes on past the 120-unit base map distance.
    PlaceCamera(Vector3f(128.0f, 26.0f, -6.0f), Vector3f(9.0f, 0.0f, 0.0f), ColorRGBAf{0.55f, 0.7f, 0.9f, 1.0f});
    const ReferenceFrame frame = Frame();
    const DrawnPatches drawn = Drawn(TreeOf(terrain));
    // These checks make sure the view still exercises both kinds of patches and several levels.
    // They fail with a clear reason where the picture alone would just differ.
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
    // A small allowed error keeps nearby patches fine, while ones farther off may still drop to a
    // coarser level.
    terrain.m_HeightmapPixelError = 1.0f;
    // From a height of 62, looking down by 58 degrees, the centre of the view meets the ground
    // near z = 128, the middle of the terrain, so its outer edges stay out of the picture.
    PlaceCamera(Vector3f(128.0f, 62.0f, 96.0f), Vector3f(58.0f, 0.0f, 0.0f), kMagenta);
    const ReferenceFrame frame = Frame();
    const DrawnPatches drawn = Drawn(TreeOf(terrain));
    // Without two levels in view there would be no seam to test, and a count of zero magenta
    // pixels would prove nothing.
    EXPECT_LT(drawn.finest, drawn.coarsest) << "levels meet in the view";
    EXPECT_EQ(MagentaPixels(frame), 0);
}

// Two linked terrains, the left at full detail and the right as coarse as
// its neighbour allows, seen across their shared border.
void TerrainFrames::ExpectNoGapBetweenNeighbours()
{
    TerrainInstance& left = AddTerrain("West", Vector3f(0, 0, 0));
    TerrainInstance& right = AddTerrain("East", Vector3f(kTerrainSide, 0, 0));
    // The link is made from both sides, each terrain naming the other: East is the third argument
    // for West, West the first for East.
    left.SetNeighbors(nullptr, nullptr, &right, nullptr);
    right.SetNeighbors(&left, nullptr, nullptr, nullptr);
    // With no error allowed West has to refine fully, while East tolerates 200 and would go coarse
    // on its own. This forces a difference in level right at the border.
    left.m_HeightmapPixelError = 0.0f;
    right.m_HeightmapPixelError = 200.0f;
    // Turned across the border so its vertical gap, were there one, shows.
    PlaceCamera(Vector3f(kTerrainSide - 46.0f, 50.0f, 90.0f), Vector3f(55.0f, 45.0f, 0.0f), kMagenta);
    const ReferenceFrame frame = Frame();
    const TerrainPatchTree& westTree = TreeOf(left);
    const TerrainPatchTree& eastTree = TreeOf(right);
    // Number of level 0 patches along a side, 16 for a tree of 4 levels.
    const int side = 1 << westTree.GetLevels();
    // westFull must hold for all drawn patches on the border and so starts true; eastCoarser needs
    // just one and starts false.
    bool westFull = true, eastCoarser = false;
    // Picks West's patches that touch the border, whatever their level. Patch coordinates count in
    // patches of their own level, so the far edge is shifted to level 0 units: x = 15 at level 0
    // gives 16, x = 3 at level 2 gives 4 << 2 = 16, but x = 14 at level 0 gives 15 and is skipped.
    for (const TerrainPatch& patch : westTree.GetPatches())
        if (patch.state == kPatchDrawn && ((patch.x + 1) << patch.level) == side)
            westFull = westFull && patch.level == 0;
    // On East's side the border is x = 0 at every level, so no shift is needed.
    for (const TerrainPatch& patch : eastTree.GetPatches())
        if (patch.state == kPatchDrawn && patch.x == 0)
            eastCoarser = eastCoarser || patch.level > 0;
    EXPECT_TRUE(westFull);
    EXPECT_TRUE(eastCoarser) << "the border joins patches of two levels";
    EXPECT_EQ(MagentaPixels(frame), 0);
}

// A meadow in front of the camera: grass blades turned about the vertical,
// camera-facing flowers and a few stones, over the ridge terrain's grass.
void TerrainFrames::ExpectDetailsMatch(const std::string& api)
{
    TerrainInstance& terrain = AddTerrain("Meadow", Vector3f(0, 0, 0));
    terrain.m_RenderFlags = kRenderHeightmap | kRenderDetails;
    DetailDatabase& details = terrain.GetTerrainData()->GetDetailDatabase();
    DetailPrototype blades;
    // Three upright strips in columns 1, 4 and 7. The even column 4 fills rows 0 to 6, the odd
    // ones stop at row 5, so the blades differ in height.
    blades.prototypeTexture = Cutout({90, 170, 60, 255}, [](int column, int row) { return (column % 3 == 1) && row < 7 - column % 2; });
    blades.renderMode = kDetailGrass;
    blades.minWidth = 0.8f;
    blades.maxWidth = 1.2f;
    blades.minHeight = 0.6f;
    blades.maxHeight = 1.0f;
    DetailPrototype flowers;
    // A disc around (3.5, 4.5) with a radius of about 2.6 texels. It spans columns 1 to 6 and rows
    // 2 to 7: column 1, row 4 gives 6.25 + 0.25 = 6.5 and is inside, column 0 gives at least 12.5
    // and is not.
    flowers.prototypeTexture = Cutout({240, 210, 60, 255}, [](int column, int row) {
        return (column - 3.5f) * (column - 3.5f) + (row - 4.5f) * (row - 4.5f) < 7.0f;
    });
    flowers.renderMode = kDetailBillboard;
    flowers.minWidth = flowers.maxWidth = 0.6f;
    flowers.minHeight = flowers.maxHeight = 0.6f;
    // White for both tints keeps the colours of the picture itself, with no variation from plant
    // to plant.
    flowers.healthyColor = flowers.dryColor = ColorRGBAf{1, 1, 1, 1};
    DetailPrototype stones;
    stones.prototype = StonePrefab();
    // Makes the detail come from the mesh of `prototype` instead of a texture.
    stones.usePrototypeMesh = 1;
    stones.renderMode = kDetailMeshLit;
    stones.healthyColor = stones.dryColor = ColorRGBAf{1, 1, 1, 1};
    stones.minWidth = stones.minHeight = 0.5f;
    stones.maxWidth = stones.maxHeight = 0.8f;
    // The position in this list is the layer number used by layerIndices below: 0 blades, 1
    // flowers, 2 stones.
    details.m_DetailPrototypes = {blades, flowers, stones};
    constexpr int kPatches = 16, kSamples = 8; // 16-unit patches, 2-unit cells
    details.m_PatchCount = kPatches;
    details.m_PatchSamples = kSamples;
    // All 256 patches start out without layers; only the ones filled below grow anything.
    details.EditPatches().assign(kPatches * kPatches, DetailPatch());
    // Fills 12 patches, covering x from 96 to 160 and z from 0 to 48, centred on the camera's x =
    // 128. Patches are stored row by row along x: x = 9, z = 2 lies at 9 + 2 * 16 = 41.
    for (int z = 0; z < 3; ++z)
        for (int x = 6; x < 10; ++x)
        {
            DetailPatch& patch = details.EditPatches()[size_t(x + z * kPatches)];
            patch.layerIndices = {0, 1, 2};
            // One count per cell and layer, a whole layer after another: 64 for the blades, then
            // 64 for the flowers, then 64 for the stones, in the order of layerIndices.
            patch.numberOfObjects.assign(3 * kSamples * kSamples, 0);
            for (int cell = 0; cell < kSamples * kSamples; ++cell)
            {
                // Each patch thus asks for 256 blades, 22 flowers and 7 stones. Cell 13 has four
                // blades, no flower since 13 % 3 is 1, and a stone since 13 % 9 is 4, stored at
                // 128 + 13 = 141.
                patch.numberOfObjects[size_t(cell)] = 4;
                patch.numberOfObjects[size_t(kSamples * kSamples + cell)] = cell % 3 == 0 ? 1 : 0;
                patch.numberOfObjects[size_t(2 * kSamples * kSamples + cell)] = cell % 9 == 4 ? 1 : 0;
            }
        }
    // The prototypes were assigned directly to the field, so the database has to be told before
    // the frame is drawn.
    details.MarkPrototypesDirty();
    // Eye level is 1.6 units above the ground at the camera's own position, worked out with the
    // function that shaped the terrain, so the camera stays above ground if Ground changes.
    const float eye = kTerrainHeight * Ground(128.0f, 4.0f) + 1.6f;
    PlaceCamera(Vector3f(128.0f, eye, 4.0f), Vector3f(12.0f, 0.0f, 0.0f), ColorRGBAf{0.55f, 0.7f, 0.9f, 1.0f});
    const ReferenceFrame frame = Frame();
    const DetailRenderer* renderer = terrain.GetRenderers().at(0).detailRenderer.get();
    ASSERT_NE(renderer, nullptr);
    // Each of the three kinds must have produced geometry. A kind that went missing is named by
    // its mode here, which the picture comparison cannot do.
    for (int mode : {kDetailBillboard, kDetailMeshLit, kDetailGrass})
        EXPECT_FALSE(renderer->GetCache(mode).empty()) << mode;
    EXPECT_TRUE(MatchesReferenceImage(REFERENCE_FRAMES_DIR, ACTUAL_FRAMES_DIR, "TerrainDetails" + api, frame.rgba,
                                      ReferenceFrameScene::kFrameSide, ReferenceFrameScene::kFrameSide, {8, 0.01}));
}

TEST_F(TerrainFrames, GrassFlowersAndStonesMatchTheirReferenceOnES2)
{
    Start(kRenderingAPIGLES2);
    ExpectDetailsMatch("GLES2");
}

// The GLES3 name is an alias of the same fixture. It gives the ES3 tests a suite name of their
// own, so they can be chosen or left out by a gtest filter.
TEST_F(TerrainFramesGLES3, GrassFlowersAndStonesMatchTheirReferenceOnES3)
{
    Start(kRenderingAPIGLES3);
    ExpectDetailsMatch("GLES3");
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
