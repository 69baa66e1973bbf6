#pragma once
// Mesh filters, mesh renderers and meshes made as code makes them, drawn on
// a recording device.
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Testing/SceneTestObjects.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Filters/MeshFilter.h"
#include "Runtime/Filters/MeshRenderer.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/Testing/GraphicsServicesScope.h"
#include "Runtime/GfxDevice/Testing/RecordingGfxDevice.h"
#include "Runtime/Meshes/Mesh.h"

class FilterTest : public testing::Test
{
protected:
    void TearDown() override
    {
        // A child goes with its parent's hierarchy: look each one up again.
        std::vector<int> ids;
        for (Ruvov::GameObject* gameObject : gameObjects)
            ids.push_back(gameObject->GetInstanceID());
        for (int id : ids)
            DestroyObjectHighLevel(Object::IDToPointer(id));
        for (Mesh* mesh : meshes)
            DestroySingleObject(mesh);
    }

    // A strip of `quads` quads along x, one sub-mesh per entry of `split`
    // (quad counts), each with its own bounds.
    Mesh* NewMesh(std::vector<int> split = {1})
    {
        Mesh* mesh = CreateMeshFromCode();
        mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        meshes.push_back(mesh);
        int quads = 0;
        for (int count : split)
            quads += count;
        std::vector<Vector3f> positions;
        for (int q = 0; q < quads; ++q)
            for (Vector3f corner : {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(1, 1, 0), Vector3f(0, 1, 0)})
                positions.push_back(Vector3f(corner.x + float(q), corner.y, corner.z));
        mesh->SetVertices(positions.data(), uint32_t(positions.size()));
        mesh->SetSubMeshCount(uint32_t(split.size()), false);
        int first = 0;
        for (std::size_t s = 0; s < split.size(); ++s)
        {
            std::vector<uint32_t> triangles;
            for (int q = first; q < first + split[s]; ++q)
                for (int k : {0, 1, 2, 0, 2, 3})
                    triangles.push_back(uint32_t(q * 4 + k));
            EXPECT_TRUE(mesh->SetTriangles(triangles.data(), uint32_t(triangles.size()), uint32_t(s), 0));
            first += split[s];
        }
        return mesh;
    }

    Ruvov::GameObject* NewGameObject(bool active = true)
    {
        Ruvov::GameObject* gameObject = MakeGameObject("filtered", active);
        gameObjects.push_back(gameObject);
        return gameObject;
    }
    template<class T> T* Add(Ruvov::GameObject& gameObject)
    {
        T* component = static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        component->Reset();
        gameObject.AttachComponent(*component);
        return component;
    }
    // A game object with a mesh renderer (one material slot) showing `mesh`.
    MeshRenderer* NewRenderer(Mesh* mesh)
    {
        Ruvov::GameObject* gameObject = NewGameObject();
        auto* renderer = Add<MeshRenderer>(*gameObject);
        renderer->SetMaterialCount(1);
        Add<MeshFilter>(*gameObject)->SetSharedMesh(mesh);
        return renderer;
    }
    static Transform& TransformOf(Ruvov::Component& component) { return *component.GetGameObjectPtr()->GetTransform(); }

    LogCapture log;
    RecordingGfxDevice device;
    // The device is the main device for the test; the capabilities come back after it.
    GraphicsServicesScope services{device};
    std::vector<Mesh*> meshes;
    std::vector<Ruvov::GameObject*> gameObjects;
};
