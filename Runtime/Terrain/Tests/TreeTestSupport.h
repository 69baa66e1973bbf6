/*
 * Two test fixtures that build small tree scenes in code. TreeTest makes the shaders in SetUp, and
 * its helpers then build meshes, materials, prefabs and terrains, noting them in two lists that
 * TearDown destroys. TreeViewerTest adds global state on top: device capabilities, a player
 * settings object, a colour space hook and a camera. Helpers that use a shader member work only
 * after SetUp has run.
 */
#pragma once
// Tree prefabs as the tree database reads them: a game object with a mesh
// filter and a mesh renderer whose materials use a tree shader that names
// its "BillboardShader", on a terrain of known size.
#include "Runtime/Assets/TextAsset.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Interfaces/ColorSpace.h"
#include "Runtime/Core/Scene/Testing/SceneTestObjects.h"
#include "Runtime/Filters/MeshFilter.h"
#include "Runtime/Filters/MeshRenderer.h"
#include "Runtime/Interfaces/EngineHooks.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/Materials/Testing/ShaderAssetFixture.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/Tests/TerrainTestSupport.h"

#include <string>
#include <vector>

class TreeTest : public ShaderAssetTesting::ShaderAssetTest
{
protected:
    void SetUp() override
    {
        ShaderAssetTest::SetUp();
        // Made before the tree shader, whose Dependency line refers to this one by name.
        billboardShader = Known(ShaderAssetTesting::ShaderText("Hidden/TestTreeBillboard"));
        treeShader = Known("Shader \"Test/Tree\" { Properties { _Color (\"Color\", Color) = (1,1,1,1) "
                           "_Cutoff (\"Cutoff\", Range(0,1)) = 0.3 } SubShader { " +
                           ShaderAssetTesting::ShaderTestPass() +
                           " } Dependency \"BillboardShader\" = \"Hidden/TestTreeBillboard\" }");
        plainShader = Known(ShaderAssetTesting::ShaderText("Test/Plain"));
    }
    void TearDown() override
    {
        // Game objects go first, while the meshes and materials their components point at still
        // exist.
        for (Ruvov::GameObject* gameObject : gameObjects)
            DestroyObjectHighLevel(gameObject);
        for (Object* object : objects)
            DestroySingleObject(object);
        ShaderAssetTest::TearDown();
    }

    // A box mesh from `min` to `max` with one sub-mesh per `subMeshes`.
    Mesh* NewBoxMesh(Vector3f min, Vector3f max, int subMeshes = 1)
    {
        Mesh* mesh = CreateMeshFromCode();
        mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        objects.push_back(mesh);
        // Four corners are enough to span the box: they form one slanted quad from the edge at
        // min.y and min.z to the edge at max.y and max.z. For (-1, 0, -1) to (1, 4, 1) the bounds
        // are centred on (0, 2, 0) with extents (1, 2, 1).
        const std::vector<Vector3f> corners = {min, Vector3f(max.x, min.y, min.z), Vector3f(min.x, max.y, max.z), max};
        mesh->SetVertices(corners.data(), uint32_t(corners.size()));
        mesh->SetSubMeshCount(uint32_t(subMeshes), false);
        // Each sub-mesh gets this same pair of triangles, so sub-meshes differ in number but not
        // in shape.
        const uint32_t triangle[] = {0, 1, 2, 2, 1, 3};
        for (int s = 0; s < subMeshes; ++s)
            EXPECT_TRUE(mesh->SetTriangles(triangle, 6, uint32_t(s), 0));
        mesh->RecalculateBounds();
        return mesh;
    }
    Ruvov::Material* NewMaterial(Shader* shader)
    {
        Ruvov::Material* material = Ruvov::Material::CreateWithShader(shader, 0);
        objects.push_back(material);
        return material;
    }
    // A prefab showing `mesh` with the materials (null entries stay missing).
    Ruvov::GameObject* NewTreePrefab(const char* name, Mesh* mesh, const std::vector<Ruvov::Material*>& materials)
    {
        Ruvov::GameObject* gameObject = MakeGameObject(name, false);
        gameObjects.push_back(gameObject);
        auto* renderer = Add<MeshRenderer>(*gameObject);
        renderer->SetMaterialCount(int(materials.size()));
        for (size_t i = 0; i < materials.size(); ++i)
            renderer->SetMaterial(materials[i], int(i));
        // A null mesh gives a prefab with no mesh filter at all, not a filter with an empty mesh.
        if (mesh != nullptr)
            Add<MeshFilter>(*gameObject)->SetSharedMesh(mesh);
        return gameObject;
    }
    // The usual prefab: 2 wide, 4 high, one tree material.
    Ruvov::GameObject* NewTreePrefab(const char* name = "Pine")
    {
        return NewTreePrefab(name, NewBoxMesh(Vector3f(-1, 0, -1), Vector3f(1, 4, 1)), {NewMaterial(treeShader)});
    }
    // The cast holds because the object is produced from T's own kClassID. The component goes into
    // neither list, as it belongs to the game object once attached.
    template<class T> T* Add(Ruvov::GameObject& gameObject)
    {
        T* component = static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        component->Reset();
        gameObject.AttachComponent(*component);
        return component;
    }
    // A flat terrain 100 x 20 x 100 at height 0 with the prefabs as prototypes.
    TerrainData& NewTerrain(const std::vector<Ruvov::GameObject*>& prefabs)
    {
        TerrainData& data = MakeTerrainData();
        objects.push_back(&data);
        data.GetHeightmap().Resize(0);
        // 16 steps of 6.25 units cover the 100 units along x and z.
        data.GetHeightmap().m_Scale = Vector3f(100.0f / 16.0f, 20.0f, 100.0f / 16.0f);
        TreeDatabase& trees = data.GetTreeDatabase();
        // The prototypes are pushed straight into the field, so RefreshPrototypes has to follow. A
        // prefab's place in this list is the index that Tree takes.
        for (Ruvov::GameObject* prefab : prefabs)
            trees.m_TreePrototypes.push_back(TreePrototype{prefab, 0.5f});
        trees.RefreshPrototypes();
        return data;
    }
    static TreeInstance Tree(float x, float z, int index = 0)
    {
        TreeInstance tree;
        tree.position = Vector3f(x, 0.0f, z);
        tree.index = index;
        return tree;
    }

    Shader* treeShader = nullptr;
    Shader* billboardShader = nullptr;
    Shader* plainShader = nullptr;
    // An object may be listed once, in one of these two lists, or TearDown would destroy it twice.
    std::vector<Ruvov::GameObject*> gameObjects;
    std::vector<Object*> objects;
};

// With render textures on the device, a colour space the test sets and a
// viewing camera at the origin.
class TreeViewerTest : public TreeTest
{
protected:
    void SetUp() override
    {
        TreeTest::SetUp();
        GetGraphicsCaps().hasRenderToTexture = true;
        GetGraphicsCaps().supportsRenderTextureFormat[0] = true;
        GetGraphicsCaps().maxRenderTextureSize = 4096;
        GetGraphicsCaps().npotRenderTextures = kNPOTFull;
        // A bare TextAsset fills the player settings slot. ColorSpaceQuery ignores the object it
        // is given, so it reads nothing from it.
        settings = Object::Produce(TextAsset::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
        SetManagerPtrInContext(ManagerContext::kPlayerSettings, settings);
        // The member is static and outlives each test, so a value set by one test must not reach
        // the next.
        colorSpace = kGammaColorSpace;
        GetEngineHooks().desiredColorSpace = &ColorSpaceQuery;
        viewerObject = CreateGameObject("Viewer", {"Transform", "Camera"});
        gameObjects.push_back(viewerObject);
        viewer = viewerObject->QueryComponent<Camera>();
    }
    void TearDown() override
    {
        GetEngineHooks().desiredColorSpace = nullptr;
        // The slot is emptied before the object is destroyed, so the context never points at a
        // dead one.
        SetManagerPtrInContext(ManagerContext::kPlayerSettings, nullptr);
        DestroySingleObject(settings);
        TreeTest::TearDown();
    }
    // The viewer's world rotation from Euler angles in degrees.
    void Look(float pitch, float yaw, float roll = 0.0f)
    {
        // The viewer is created without a parent, so its local angles are also its world angles.
        viewerObject->GetTransform()->SetLocalEulerAngles(Vector3f(pitch, yaw, roll));
    }
    // The hook holds a plain function pointer, which carries no fixture instance; that is why this
    // function and colorSpace are static.
    static int ColorSpaceQuery(const Object&) { return colorSpace; }

    inline static int colorSpace = kGammaColorSpace;
    Object* settings = nullptr;
    Ruvov::GameObject* viewerObject = nullptr;
    Camera* viewer = nullptr;
};
