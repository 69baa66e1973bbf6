/*
 * Gives each physics test a running kit, a time manager and a physics manager, and offers helpers
 * to make objects and bodies and to run fixed steps. SetUp restarts the kit before it makes the
 * manager, resets that manager, registers it and awakens it. Tests then build objects through
 * MakeObject and AddBody and move the simulation with Step, which drives the same manager.
 * TearDown empties the physics slot and gives up the manual clock.
 */
#pragma once
// A time manager and a physics manager in their slots, scenes rebuilt empty
// for every test, and game objects made the way code makes them.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <string>

#include "Platform/Application/ManualTimeSinceStartup.h"
#include "Platform/PhysicsKit/SDK.h"
#include "Runtime/Core/Lifecycle/AddComponent.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Core/Serialize/Tests/TransferFixtures.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/SerializedFile/Testing/FileBytes.h"
#include "Runtime/SerializedFile/Testing/ObjectBytes.h"
#include "Runtime/Time/TimeManager.h"

// The class ID comes from T itself, so the cast matches the object that is produced. The object is
// neither reset nor awakened here; callers do that in the order they need.
template<class T> T* NewPhysicsObject()
{
    return static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

// Stores the exact bit pattern of the float, so comparisons of written bytes involve no rounding.
inline void Float(Bytes& b, float value) { Le32(b, std::bit_cast<std::uint32_t>(value)); }

class PhysicsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        SetManualTimeSinceStartup(100.0);
        time = NewPhysicsObject<TimeManager>();
        SetManagerPtrInContext(ManagerContext::kTimeManager, time);
        // A fresh kit for every test, with its default parameters.
        PhysicsManager::CleanupClass();
        PhysicsManager::InitializeClass();
        // The kit has to be running by now: a manager loaded without one does not keep settings
        // that live in the kit, such as the solver iterations.
        manager = NewPhysicsObject<PhysicsManager>();
        manager->Reset();
        SetManagerPtrInContext(ManagerContext::kPhysicsManager, manager);
        manager->AwakeFromLoad(kDefaultAwakeFromLoad);
    }
    void TearDown() override
    {
        SetManagerPtrInContext(ManagerContext::kPhysicsManager, nullptr);
        ClearManualTimeSinceStartup();
    }

    Ruvov::GameObject* MakeObject(const char* name, Vector3f position = {0, 0, 0}, Ruvov::GameObject* parent = nullptr)
    {
        Ruvov::GameObject* gameObject = CreateGameObject(name, {"Transform"});
        if (parent != nullptr)
            gameObject->GetTransform()->SetParent(parent->GetTransform());
        // The position is set after the parent, so it is the last word on where the object stands.
        // A child given {3, 10, 0} is at that world position whatever its parent's position.
        gameObject->GetTransform()->SetPosition(position);
        return gameObject;
    }
    Rigidbody* AddBody(Ruvov::GameObject& gameObject)
    {
        std::string error;
        return static_cast<Rigidbody*>(AddComponent(gameObject, Rigidbody::kClassID, nullptr, &error));
    }
    // Calls the manager's fixed update directly and does not go through the time manager's Update.
    void Step(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            manager->FixedUpdate();
    }
    float FixedDelta() const { return time->GetFixedDeltaTime(); }

    TimeManager* time = nullptr;
    PhysicsManager* manager = nullptr;
};
