/*
 * Gives physics tests a known starting point and short ways to build and run a scene. Set-up fixes
 * the clock, fills the manager slots, then replaces the world using the gravity of the new
 * settings. Tests then make objects, add components and advance the simulation. The byte helpers
 * build expected serialized data for comparison with what objects write.
 */
#pragma once
// A fresh world per test, with a time manager and 2D settings in their
// manager slots, and game objects made the way code makes them.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>

#include "Runtime/Core/Serialize/Testing/ByteSource.h"
#include "Platform/Application/ManualTimeSinceStartup.h"
#include "Runtime/Core/Lifecycle/AddComponent.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/Tests/TransferFixtures.h"
#include "Runtime/Physics2D/Box2DAdapter.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/SerializedFile/Testing/FileBytes.h"
#include "Runtime/SerializedFile/Testing/ObjectBytes.h"
#include "Runtime/Time/TimeManager.h"

template<class T> T* NewObject() { return static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault)); }

inline constexpr float kInf = std::numeric_limits<float>::infinity();
inline constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The float goes in as its bit pattern, so 1.0f becomes the word 0x3F800000 and a zero keeps its
// sign.
inline void Float(Bytes& b, float value) { Le32(b, std::bit_cast<std::uint32_t>(value)); }
inline void Byte(Bytes& b, std::uint8_t value) { b.push_back(value); }

class Physics2DTest : public testing::Test
{
protected:
    void SetUp() override
    {
        SetManualTimeSinceStartup(100.0);
        time = NewObject<TimeManager>();
        SetManagerPtrInContext(ManagerContext::kTimeManager, time);
        settings = NewObject<Physics2DSettings>();
        SetManagerPtrInContext(ManagerContext::kPhysics2DSettings, settings);
        // The world is global, so one left by an earlier test goes first; the settings must
        // already exist, as their gravity is read next.
        DestroyPhysics2DWorld();
        CreatePhysics2DWorld(settings->m_Gravity);
    }
    void TearDown() override { ClearManualTimeSinceStartup(); }

    Ruvov::GameObject* MakeObject(const char* name, Vector3f position = {0, 0, 0}, Ruvov::GameObject* parent = nullptr)
    {
        Ruvov::GameObject* gameObject = CreateGameObject(name, {"Transform"});
        // The parent is attached before the position is set, so the position is applied with the
        // final hierarchy in place.
        if (parent != nullptr)
            gameObject->GetTransform()->SetParent(parent->GetTransform());
        gameObject->GetTransform()->SetPosition(position);
        return gameObject;
    }
    template<class T> T* Add(Ruvov::GameObject& gameObject)
    {
        // The error text is dropped, so a caller learns of a failure only from the returned
        // pointer.
        std::string error;
        return static_cast<T*>(AddComponent(gameObject, T::kClassID, nullptr, &error));
    }
    // Each count is one direct fixed update, with no frame loop involved; zero or a negative count
    // does nothing.
    void Step(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            GetPhysics2DManager()->FixedUpdate();
    }

    TimeManager* time = nullptr;
    Physics2DSettings* settings = nullptr;
};
