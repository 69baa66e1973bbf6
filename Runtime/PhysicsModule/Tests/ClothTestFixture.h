/*
 * Builds a small physics world around each cloth test and takes it down afterwards. SetUp installs
 * the module, a manual clock and a fresh physics manager; tests then make meshes with Grid or
 * Seamed and hand them to MakeCloth, which builds the simulated cloth. Game objects and meshes are
 * recorded as they are made, and TearDown destroys the objects before the meshes. Rendering goes
 * to a test device whose buffers count uploads and draws and keep the uploaded data for reading
 * back.
 */
#pragma once
// The scene the cloth tests run in: a physics manager with its scenes, a
// recording device, and helpers that make meshes and interactive cloths.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Application/ManualTimeSinceStartup.h"
#include "Platform/PhysicsKit/Cloth.h"
#include "Platform/PhysicsKit/ClothMesh.h"
#include "Platform/PhysicsKit/Scene.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Lifecycle/AddComponent.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/GfxDevice/BufferedVBO.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/Testing/GraphicsServicesScope.h"
#include "Runtime/GfxDevice/Testing/RecordingGfxDevice.h"
#include "Runtime/Interfaces/EngineHooks.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Particles/GameObjectBounds.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/RendererOrMeshBounds.h"
#include "Runtime/PhysicsModule/InteractiveCloth.h"
#include "Runtime/PhysicsModule/PhysicsModule.h"
#include "Runtime/Time/TimeManager.h"

// The cast is sound because the class ID passed to Produce is T's own. The object is not reset
// here; callers that need defaults call Reset.
template<class T> inline T* ProduceClothObject()
{
    return static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

// Counts the prints that contain the text; a print holding it twice still adds one.
inline int CountLogged(const LogCapture& log, const std::string& text)
{
    int count = 0;
    for (const CapturedPrint& print : log.Prints())
        count += print.text.find(text) != std::string::npos;
    return count;
}

// A vertex buffer that keeps what it is given, so tests can read the
// uploaded stream back, and counts its uploads and draws.
class ClothTestVBO : public BufferedVBO
{
public:
    void UploadVertexData(const SourceVertexData& data) override
    {
        ++vertexUploads;
        // Keeps the bytes that the renderer tests read back through GetStreamData.
        CopyAllVertexStreams(data);
    }
    void UploadIndexData(const SourceIndexData& data) override
    {
        ++indexUploads;
        indices.assign(data.indices, data.indices + data.count);
    }
    void DrawSubMesh(const ChannelAssigns&, uint32_t, uint32_t indexCount, int, uint32_t, uint32_t vertexCount) override
    {
        ++draws;
        // The two sizes describe the latest draw, while the draw count runs on over the whole
        // test.
        drawnIndices = indexCount;
        drawnVertices = vertexCount;
    }
    void DrawWithIndices(const ChannelAssigns&, const uint16_t*, uint32_t, int, uint32_t, uint32_t, uint32_t) override {}
    bool HasLostVertexBuffer() const override { return lost; }

    int vertexUploads = 0, indexUploads = 0, draws = 0;
    uint32_t drawnIndices = 0, drawnVertices = 0;
    std::vector<uint16_t> indices;
    bool lost = false;
};

// Hands out test buffers and counts them, so a test can show that a renderer makes and releases
// its buffer once.
class ClothTestDevice : public RecordingGfxDevice
{
public:
    VBO* CreateVBO() override
    {
        ++created;
        return new ClothTestVBO;
    }
    void DeleteVBO(VBO* vbo) override
    {
        ++deleted;
        delete vbo;
    }
    int created = 0, deleted = 0;
};

class ClothTest : public testing::Test
{
protected:
    void SetUp() override
    {
        InstallPhysicsModule();
        // Without this hook set, code that asks for the bounds through it would find none;
        // TearDown clears it again.
        GetEngineHooks().rendererOrMeshBounds = &GetRendererOrMeshBounds;
        // A fixed start time keeps results independent of the real clock.
        SetManualTimeSinceStartup(100.0);
        SetManagerPtrInContext(ManagerContext::kTimeManager, ProduceClothObject<TimeManager>());
        // Cleaning up first drops scenes left by an earlier test, since TearDown does not release
        // them; counts of cloths and cooked meshes thus start from nothing.
        PhysicsManager::CleanupClass();
        PhysicsManager::InitializeClass();
        manager = ProduceClothObject<PhysicsManager>();
        manager->Reset();
        SetManagerPtrInContext(ManagerContext::kPhysicsManager, manager);
        manager->AwakeFromLoad(kDefaultAwakeFromLoad);
        // Puts the shared random sequence at its start, so the values a test sees do not depend on
        // the tests run before it.
        ReseedClothRandom();
    }
    void TearDown() override
    {
        // Cloth components go with their game objects, ahead of the meshes they were built from.
        // The link gives null for an object the test has already destroyed.
        for (const PPtr<Ruvov::GameObject>& object : objects)
            if (Ruvov::GameObject* alive = object)
                DestroyObjectHighLevel(alive);
        for (Mesh* mesh : meshes)
            if (Object::IDToPointer(mesh->GetInstanceID()) == mesh)
            {
                mesh->MainThreadCleanup();
                DestroySingleObject(mesh);
            }
        SetManagerPtrInContext(ManagerContext::kPhysicsManager, nullptr);
        GetEngineHooks().rendererOrMeshBounds = nullptr;
        ClearManualTimeSinceStartup();
    }

    Mesh* NewMesh()
    {
        Mesh* mesh = CreateMeshFromCode();
        mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        // Registered here so that TearDown destroys it; tests must not keep it beyond that.
        meshes.push_back(mesh);
        return mesh;
    }

    // An n x n grid in the xz plane, `spacing` apart, facing up, with uvs.
    Mesh* Grid(int n, float spacing, bool normals = true)
    {
        std::vector<Vector3f> positions, up;
        std::vector<Vector2f> uv;
        for (int row = 0; row < n; ++row)
            for (int column = 0; column < n; ++column)
            {
                positions.emplace_back(column * spacing, 0.0f, row * spacing);
                up.emplace_back(0.0f, 1.0f, 0.0f);
                // Runs from 0 to 1 across the grid. n must be at least 2, as n - 1 is the divisor.
                uv.emplace_back(float(column) / float(n - 1), float(row) / float(n - 1));
            }
        std::vector<uint32_t> triangles;
        for (int row = 0; row + 1 < n; ++row)
            for (int column = 0; column + 1 < n; ++column)
            {
                const uint32_t a = uint32_t(row * n + column), b = a + 1, c = a + uint32_t(n), d = c + 1;
                // The order a, c, b makes the triangle face +y, like the normals. For n = 3 the
                // first quad gives 0, 3, 1 and 1, 3, 4.
                triangles.insert(triangles.end(), {a, c, b, b, c, d});
            }
        Mesh* mesh = NewMesh();
        mesh->SetVertices(positions.data(), uint32_t(positions.size()));
        if (normals)
            mesh->SetNormals(up.data(), uint32_t(up.size()));
        mesh->SetUv(0, uv.data(), uint32_t(uv.size()));
        mesh->SetTriangles(triangles.data(), uint32_t(triangles.size()), 0, kPrimitiveTriangles);
        return mesh;
    }

    // Two quads side by side whose shared edge is listed twice (vertices 6
    // and 7 repeat 1 and 4) with the given uvs for the repeats.
    Mesh* Seamed(Vector2f repeatUV1, Vector2f repeatUV4)
    {
        const Vector3f positions[] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 0, 1}, {1, 0, 1}, {2, 0, 1}, {1, 0, 0}, {1, 0, 1}};
        const Vector3f normals[8] = {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}};
        const Vector2f uv[] = {{0, 0}, {0.5f, 0}, {1, 0}, {0, 1}, {0.5f, 1}, {1, 1}, repeatUV1, repeatUV4};
        // The left quad uses 1 and 4 and the right one their repeats 6 and 7, so the quads join
        // only if the cloth welds equal positions.
        const uint32_t triangles[] = {0, 3, 1, 1, 3, 4, 6, 7, 2, 2, 7, 5};
        Mesh* mesh = NewMesh();
        mesh->SetVertices(positions, 8);
        mesh->SetNormals(normals, 8);
        mesh->SetUv(0, uv, 8);
        mesh->SetTriangles(triangles, 12, 0, kPrimitiveTriangles);
        return mesh;
    }

    // Makes a game object with a cloth on it and builds the simulation at once. The position has
    // to be set before Create, which places the vertices in world space. Building may fail, so
    // callers that need the kit cloth check GetKitCloth themselves.
    InteractiveCloth* MakeCloth(Mesh* mesh, float tearFactor = 0.0f, Vector3f position = {0, 0, 0})
    {
        Ruvov::GameObject* object = CreateGameObject("Cloth", {"Transform"});
        objects.push_back(object);
        object->GetTransform()->SetPosition(position);
        std::string error;
        auto* cloth = static_cast<InteractiveCloth*>(AddComponent(*object, InteractiveCloth::kClassID, nullptr, &error));
        EXPECT_NE(nullptr, cloth) << error;
        // Has to be in place before Create, which sizes the buffers by it: nonzero doubles them to
        // leave room for torn vertices.
        cloth->m_TearFactor = tearFactor;
        cloth->SetMesh(mesh);
        cloth->Create();
        return cloth;
    }

    // Declared ahead of services, which refers to it: members are destroyed in reverse, so the
    // previous device is back before this one goes.
    ClothTestDevice device;
    // The device is the main device for the test; what was there comes back after it.
    GraphicsServicesScope services{device};
    PhysicsManager* manager = nullptr;
    // Links instead of raw pointers, so an object destroyed during a test reads as null.
    std::vector<PPtr<Ruvov::GameObject>> objects;
    std::vector<Mesh*> meshes;
};
