/*
 * Gives each test a time manager and the shared navigation manager, and detaches the level again
 * afterwards. A test calls LoadLevel or LoadGridLevel, creates objects with MakeObject and Add,
 * advances with Frame and can read places through PositionOf. Navigation code finds the level's
 * settings through the manager context, so the fixture fills those slots itself and empties them
 * at the end.
 */
#pragma once
// Test support: a level that walks on a NavMesh built from tiles, with a
// time manager stepping 50 frames a second, and game objects made the way
// code makes them. Frame() runs one navigation step as the loop's hook does.
#include "Platform/Application/ManualTimeSinceStartup.h"
#include "Runtime/Core/Lifecycle/AddComponent.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Navigation/Core/NavCrowd.h"
#include "Runtime/Navigation/Core/Testing/NavTestMeshes.h"
#include "Runtime/Navigation/NavMesh.h"
#include "Runtime/Navigation/NavMeshManager.h"
#include "Runtime/Navigation/NavMeshSettings.h"
#include "Runtime/Time/TimeManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class NavigationLevelTest : public testing::Test
{
protected:
    template<class T> static T* New()
    {
        return static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    }

    void SetUp() override
    {
        SetManualTimeSinceStartup(100.0);
        time = New<TimeManager>();
        SetManagerPtrInContext(ManagerContext::kTimeManager, time);
        time->SetCaptureFramerate(50);
        time->Update();
        time->Update();
        manager = GetNavMeshManager();
        ASSERT_NE(manager, nullptr);
    }
    void TearDown() override
    {
        // The manager is not created by the fixture and outlives it, so the mesh must be taken
        // from it or the next test would start with this one's.
        manager->ClearNavMesh();
        SetManagerPtrInContext(ManagerContext::kNavMeshSettings, nullptr);
        SetManagerPtrInContext(ManagerContext::kTimeManager, nullptr);
        ClearManualTimeSinceStartup();
    }

    // The level's settings name a NavMesh of these tiles; waking them up
    // hands the mesh to the manager.
    void LoadLevel(const std::vector<NavBuildTile>& tiles, const dtNavMeshSetup& setup = navtest::StandardSetup())
    {
        asset = New<NavMesh>();
        asset->m_MeshData = NavMeshTileBuilder(setup).buildTileSet(tiles);
        settings = New<NavMeshSettings>();
        // The settings need their NavMesh, and the asset its tile data, before either is woken:
        // waking the settings builds the mesh from the asset and passes it on.
        settings->SetNavMesh(asset);
        SetManagerPtrInContext(ManagerContext::kNavMeshSettings, settings);
        asset->AwakeFromLoad(kDefaultAwakeFromLoad);
        settings->AwakeFromLoad(kDefaultAwakeFromLoad);
    }
    void LoadGridLevel(int cells = 5) { LoadLevel({navtest::GridTile(navtest::StandardSetup(), 0, 0, cells)}); }

    void Frame(int count = 1)
    {
        for (int i = 0; i < count; ++i)
        {
            // Time moves first, so the navigation step sees the new frame's time. Frame(25) covers
            // half a second.
            time->Update();
            manager->Update();
        }
    }

    Ruvov::GameObject* MakeObject(const char* name, Vector3f position = {0, 0, 0})
    {
        Ruvov::GameObject* gameObject = CreateGameObject(name, {"Transform"});
        gameObject->GetTransform()->SetPosition(position);
        return gameObject;
    }
    template<class T> T* Add(Ruvov::GameObject& gameObject)
    {
        // The error text is dropped, so a test has just the returned pointer to go by.
        std::string error;
        return static_cast<T*>(AddComponent(gameObject, T::kClassID, nullptr, &error));
    }
    static Vector3f PositionOf(Ruvov::Component& component)
    {
        return component.GetGameObjectPtr()->GetTransform()->GetPosition();
    }

    // SetUp fills time and manager; asset and settings stay null until LoadLevel runs.
    TimeManager* time = nullptr;
    NavMeshManager* manager = nullptr;
    NavMesh* asset = nullptr;
    NavMeshSettings* settings = nullptr;
};
