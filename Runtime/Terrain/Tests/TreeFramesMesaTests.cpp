// Terrain trees on the OpenGL ES device on Mesa with the content's tree
// shaders, compared with reviewed reference frames: a field of two kinds of
// tree seen from its edge (meshes near, billboards far), and the imposter
// texture the billboards are cut from.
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
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/CreateTextureFromCode.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Image/ImageReference.h"
#include "Runtime/Image/TextureFormat.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/Materials/ScriptMapper.h"
#include "Runtime/Materials/Shader.h"
#include "Runtime/Materials/Testing/ShaderAssetFixture.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Renderers/Sprites/Testing/ReferenceImage.h"
#include "Platform/GLES/MainDisplayGLES.h"
#include "Runtime/Terrain/ImposterRenderTexture.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainInstance.h"
#include "Runtime/Terrain/TerrainManager.h"
#include "Runtime/Terrain/Tests/TerrainTestSupport.h"
#include "Runtime/Interfaces/EngineHooks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Start builds the device, shaders, sun, field and camera for one rendering API; ExpectFramesMatch
// then draws a frame and compares it. There is no SetUp because the API differs from test to test.
// TearDown undoes the work, taking the users down before the things they use.
class TreeFrames : public ::testing::Test
{
protected:
    // The order matters: the device comes first, then the shaders, since TreePrefab looks its
    // shader up by name while BuildField runs. Light, field and camera are fixed numbers, so the
    // frame can be repeated.
    void Start(int renderingAPI)
    {
        // Taken before the scene starts, because the device that starts with it leaves its own
        // capabilities in the same global.
        m_SavedCaps = GetGraphicsCaps();
        // Set ahead of the assertion, so TearDown puts the saved capabilities back even when the
        // device fails to start.
        m_Started = true;
        ASSERT_TRUE(m_Scene.Start(renderingAPI, true)) << m_Scene.LogText();
        SetFrameClock(&m_Clock);
        m_Mapper = Track(static_cast<ScriptMapper*>(
            Object::Produce(ScriptMapper::kClassID, 0, kMemBaseObject, kCreateObjectDefault)));
        SetManagerPtrInContext(ManagerContext::kScriptMapper, m_Mapper);
        GetEngineHooks().shaderByName = FindShaderInScriptMapper;
        // The near meshes use the soft occlusion shader, the imposter copies of their materials
        // the rendertex one, and the billboards the third, so a frame with both kinds of tree
        // needs the three together.
        for (const char* file : {"TreeSoftOcclusionRendertex.shader", "TreeSoftOcclusion.shader", "TerrainBillboardTree.shader"})
        {
            auto* shader = Track(static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemShader, kCreateObjectDefault)));
            ASSERT_TRUE(shader->SetScriptText(EngineString(ShaderAssetTesting::ReadBuiltinShaderText(file).c_str()), false))
                << file << "\n" << m_Scene.LogText();
            // Registered under the name the shader text declares, not the file name:
            // TreeSoftOcclusion.shader is found as "Nature/Soft Occlusion".
            m_Mapper->AddShader(shader, EngineString(shader->GetName()));
        }
        m_Settings = Track(static_cast<RenderSettings*>(
            Object::Produce(RenderSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault)));
        // Defaults first, then the one value that differs; the other way round Reset would wipe
        // the ambient colour.
        m_Settings->Reset();
        m_Settings->m_AmbientLight = ColorRGBAf{0.25f, 0.25f, 0.3f, 1};
        SetManagerPtrInContext(ManagerContext::kRenderSettings, m_Settings);
        m_Settings->AwakeFromLoad(kDefaultAwakeFromLoad);

        Ruvov::GameObject* sun = Make("sun", {"Transform", "Light"});
        // Pitched 50 degrees down and turned 30 degrees aside from the view direction, so the left
        // and right faces of a pyramid stand at different angles to the light.
        sun->GetTransform()->SetLocalEulerAngles(Vector3f(50.0f, 30.0f, 0.0f));
        Light& light = *sun->QueryComponent<Light>();
        light.SetType(kLightDirectional);
        light.SetColor(ColorRGBAf{1.0f, 0.95f, 0.8f, 1.0f});
        light.SetIntensity(0.8f);

        BuildField();
        Camera& camera = m_Scene.GetCamera();
        camera.SetBackgroundColor(ColorRGBAf{0.55f, 0.7f, 0.9f, 1.0f});
        Transform& eye = *camera.GetGameObjectPtr()->GetTransform();
        // Four units south of the field's edge and 6 up, pitched slightly down. The tree rows are
        // then 6.5, 11.5, 16.5 and so on ahead, which puts the first five within the billboard
        // distance of 30.
        eye.SetPosition(Vector3f(100.0f, 6.0f, -4.0f));
        eye.SetLocalEulerAngles(Vector3f(8.0f, 0.0f, 0.0f));
    }
    void TearDown() override
    {
        // Null when Start stopped before the field was built.
        if (m_Terrain)
            GetTerrainManager()->RemoveTerrain(m_Terrain.get());
        // Only after the removal above, since the manager was given a bare pointer, and before the
        // loop below, since the terrain holds a reference to its owner object.
        m_Terrain.reset();
        for (Ruvov::GameObject* gameObject : m_Objects)
            DestroyObjectHighLevel(gameObject);
        SetManagerPtrInContext(ManagerContext::kRenderSettings, nullptr);
        GetEngineHooks().shaderByName = nullptr;
        m_Scene.Close();
        // The meshes and materials go after the game objects whose filters and renderers point at
        // them. The render settings are in this list too, which is why their manager slot is
        // cleared earlier.
        for (Object* object : m_Assets)
            DestroySingleObject(object);
        // The clock is a member of this fixture, so the global pointer to it must not outlive the
        // test.
        SetFrameClock(nullptr);
        // The device's capabilities stay behind it; the other tests of this
        // program run on the recording device's.
        if (m_Started)
            GetGraphicsCaps() = m_SavedCaps;
    }
    // Hands the object to TearDown for deletion and returns it, so a creation call can be wrapped
    // in place. An object must go in once, or it would be destroyed twice.
    template<class T> T* Track(T* object)
    {
        m_Assets.push_back(object);
        return object;
    }
    // Game objects have a list of their own because they are destroyed with
    // DestroyObjectHighLevel, along with their components; don't pass them to Track as well.
    Ruvov::GameObject* Make(const char* name, std::initializer_list<const char*> components)
    {
        Ruvov::GameObject* gameObject = CreateGameObject(name, components);
        m_Objects.push_back(gameObject);
        return gameObject;
    }

    // A four-sided pyramid of the given size over the origin, its faces lit
    // by their own normals.
    Mesh* Pyramid(float halfWidth, float height)
    {
        Mesh* mesh = Track(CreateMeshFromCode());
        mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        const Vector3f top(0.0f, height, 0.0f);
        const Vector3f corners[4] = {Vector3f(-halfWidth, 0, -halfWidth), Vector3f(halfWidth, 0, -halfWidth),
                                     Vector3f(halfWidth, 0, halfWidth), Vector3f(-halfWidth, 0, halfWidth)};
        std::vector<Vector3f> vertices;
        std::vector<uint32_t> triangles;
        // Twelve vertices instead of five: a corner shared between sides would get one averaged
        // normal and the edges would look rounded. The remainder closes the ring, so side 3 runs
        // from corner 3 back to corner 0. There is no base.
        for (int side = 0; side < 4; ++side)
        {
            vertices.push_back(corners[side]);
            vertices.push_back(corners[(side + 1) % 4]);
            vertices.push_back(top);
            // No vertex is shared, so the indices simply count up: side 2 gives 6, 7 and 8.
            for (uint32_t k = 0; k < 3; ++k)
                triangles.push_back(uint32_t(side) * 3u + k);
        }
        mesh->SetVertices(vertices.data(), uint32_t(vertices.size()));
        mesh->SetTriangles(triangles.data(), uint32_t(triangles.size()), 0, 0);
        // Normals and bounds are worked out from the vertices and triangles, so both must be set
        // by now.
        mesh->RecalculateNormals();
        mesh->RecalculateBounds();
        return mesh;
    }
    // A 4 x 4 white picture for the tree materials.
    Texture2D* White()
    {
        // The two kinds of tree share one texture; making it once also puts it in the list of
        // assets once.
        if (m_White != nullptr)
            return m_White;
        m_White = Track(CreateTexture2DFromCode(kInstantiateOrCreateFromCodeAwakeFromLoad));
        EXPECT_TRUE(m_White->InitTexture(4, 4, kTexFormatRGBA32, 0, 1, 0));
        const std::vector<ColorRGBA32> white(16, ColorRGBA32{255, 255, 255, 255});
        m_White->SetPixels32(0, white.data(), 16);
        m_White->Apply(false, false);
        return m_White;
    }
    Ruvov::GameObject* TreePrefab(const char* name, Mesh* mesh, const ColorRGBAf& color)
    {
        Ruvov::Material* material =
            Track(Ruvov::Material::CreateWithShader(m_Mapper->FindShader("Nature/Soft Occlusion"), 0));
        // With a white texture the colour alone tells the two kinds apart in the frame.
        material->SetColor(FastPropertyName("_Color"), color);
        material->SetTexture(FastPropertyName("_MainTex"), White());
        Ruvov::GameObject* prefab = Make(name, {"Transform", "MeshFilter", "MeshRenderer"});
        prefab->QueryComponent<MeshFilter>()->SetSharedMesh(mesh);
        auto& renderer = *prefab->QueryComponent<MeshRenderer>();
        renderer.SetMaterialCount(1);
        renderer.SetMaterial(material, 0);
        prefab->SetActive(false); // a prefab, not a tree of the scene
        return prefab;
    }
    // 200 x 200 flat ground with 40 x 40 trees of two kinds, every other
    // one larger, seen along +z from the middle of its south edge.
    void BuildField()
    {
        // The test owns the terrain data, so it is tracked like the other assets.
        TerrainData& data = *Track(&MakeTerrainData("Forest"));
        data.GetHeightmap().Resize(0);
        // The scale is the size of one height step: 16 steps of 12.5 units make the 200 units of a
        // side.
        data.GetHeightmap().m_Scale = Vector3f(200.0f / 16.0f, 20.0f, 200.0f / 16.0f);
        TreeDatabase& trees = data.GetTreeDatabase();
        trees.m_TreePrototypes.push_back(TreePrototype{TreePrefab("Spruce", Pyramid(1.0f, 5.0f), {0.2f, 0.6f, 0.25f, 1}), 0.5f});
        trees.m_TreePrototypes.push_back(TreePrototype{TreePrefab("Birch", Pyramid(1.6f, 3.0f), {0.8f, 0.7f, 0.2f, 1}), 0.5f});
        // Called once both kinds are in the list, and before instances refer to them by index.
        trees.RefreshPrototypes();
        for (int row = 0; row < 40; ++row)
            for (int column = 0; column < 40; ++column)
            {
                TreeInstance tree;
                // Positions are fractions of the terrain's size, taken at cell centres: column 0
                // gives 0.0125, which is 2.5 units, and neighbours stand 5 units apart.
                tree.position = Vector3f((float(column) + 0.5f) / 40.0f, 0.0f, (float(row) + 0.5f) / 40.0f);
                // A chessboard of the two kinds, so both appear near and far.
                tree.index = (row + column) % 2;
                // The remainder runs from 0 to 4 and gives the scales 0.8, 0.9, 1.0, 1.1 and 1.2.
                // Row 0 begins 0.8, 1.1, 0.9: varied to look at, yet the same on every run.
                tree.widthScale = tree.heightScale = 0.8f + 0.4f * float((row * 7 + column * 3) % 5) / 4.0f;
                trees.GetInstances().push_back(tree);
            }
        Ruvov::GameObject* owner = Make("terrain", {"Transform"});
        m_Terrain = std::make_unique<TerrainInstance>(*owner);
        m_Terrain->m_TerrainData = &data;
        // The ground itself is not drawn; the trees stand against the background colour.
        m_Terrain->m_RenderFlags = kRenderTrees;
        // Meshes reach to 30 and fade out until 36. The farthest corner tree is about 224 units
        // from the camera, inside the tree distance of 250, so none is dropped for being too far.
        m_Terrain->m_TreeBillboardDistance = 30.0f;
        m_Terrain->m_TreeCrossFadeLength = 6.0f;
        m_Terrain->m_TreeDistance = 250.0f;
        GetTerrainManager()->AddTerrainAndSetActive(m_Terrain.get());
    }

    // Compares two pictures, the frame and the imposter texture. The API name becomes part of the
    // picture names, as in "TreeFieldGLES2", so each API has references of its own.
    void ExpectFramesMatch(const std::string& api)
    {
        const ReferenceFrame frame = m_Scene.RenderFrame();
        ASSERT_TRUE(frame.captured);
        EXPECT_EQ(frame.glError, 0u);
        // Read after the frame, because the terrain's tree renderer comes into being when a camera
        // draws it.
        const TreeRenderer* trees = m_Terrain->GetRenderers().at(0).treeRenderer.get();
        ASSERT_NE(trees, nullptr);
        // Makes sure the frame really holds both sorts of tree. A picture with one sort missing
        // could otherwise be accepted as a new reference without anyone noticing.
        EXPECT_GT(trees->GetMeshTrees().size(), 0u);
        EXPECT_GT(trees->GetVisibleLeaves().size(), 0u);
        EXPECT_TRUE(MatchesReferenceImage(REFERENCE_FRAMES_DIR, ACTUAL_FRAMES_DIR, "TreeField" + api, frame.rgba,
                                          ReferenceFrameScene::kFrameSide, ReferenceFrameScene::kFrameSide, {8, 0.01}));

        // The imposter texture, read back from the device.
        RenderTexture* imposter = trees->GetImposter()->GetTexture();
        ASSERT_NE(imposter, nullptr);
        const int width = imposter->GetDataWidth(), height = imposter->GetDataHeight();
        // The readback takes its pixels from the active render target, so the imposter has to be
        // active until it is done.
        ASSERT_TRUE(RenderTexture::SetActive(imposter));
        std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
        // The image only wraps the vector: four bytes a pixel, rows of width * 4 bytes without
        // padding. The readback therefore lands in pixels.
        ImageReference image(width, height, width * 4, kTexFormatRGBA32, pixels.data());
        ASSERT_TRUE(GetGfxDevice()->ReadbackImage(image, 0, 0, width, height, 0, 0));
        RenderTexture::SetActive(nullptr);
        EXPECT_TRUE(MatchesReferenceImage(REFERENCE_FRAMES_DIR, ACTUAL_FRAMES_DIR, "TreeImposters" + api, pixels, width,
                                          height, {8, 0.01}));
    }

    ReferenceFrameScene m_Scene;
    // Valid once m_Started is true.
    GraphicsCaps m_SavedCaps;
    bool m_Started = false;
    ManualFrameClock m_Clock;
    ScriptMapper* m_Mapper = nullptr;
    RenderSettings* m_Settings = nullptr;
    Texture2D* m_White = nullptr;
    // Registered with the terrain manager by bare pointer; see TearDown for the order.
    std::unique_ptr<TerrainInstance> m_Terrain;
    std::vector<Ruvov::GameObject*> m_Objects;
    // Everything made through Track: shaders, meshes, materials, the texture, the terrain data and
    // the two managers.
    std::vector<Object*> m_Assets;
};

using TreeFramesGLES3 = TreeFrames;
} // namespace

TEST_F(TreeFrames, MeshTreesNearBillboardsFarAndTheImposterTextureMatchOnES2)
{
    Start(kRenderingAPIGLES2);
    ExpectFramesMatch("GLES2");
}

// The alias is the same fixture under a second suite name, so the ES 3 test can be filtered by
// suite.
TEST_F(TreeFramesGLES3, MeshTreesNearBillboardsFarAndTheImposterTextureMatchOnES3)
{
    Start(kRenderingAPIGLES3);
    ExpectFramesMatch("GLES3");
}
