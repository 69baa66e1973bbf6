#pragma once
// Legacy particle components on game objects made the way code makes them,
// a time manager on a capture frame rate, and whole legacy frames.
#include "Platform/Application/ManualTimeSinceStartup.h"
#include "Runtime/Core/Lifecycle/AddComponent.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Interfaces/GlobalCallbacks.h"
#include "Runtime/Particles/Legacy/ParticleEmitter.h"
#include "Runtime/Time/TimeManager.h"

#include <gtest/gtest.h>

#include <string>

class LegacyParticleTest : public testing::Test
{
protected:
    void SetUp() override
    {
        SetManualTimeSinceStartup(10.0);
        time = static_cast<TimeManager*>(Object::Produce(TimeManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetManagerPtrInContext(ManagerContext::kTimeManager, time);
        // The first frames after a reset add no or nominal time.
        time->SetCaptureFramerate(50);
        time->Update();
        time->Update();
        // Every unit's generator starts from its seed, as after a level load.
        GetGlobalCallbacks().afterLevelLoad.Invoke();
    }
    void TearDown() override
    {
        SetManagerPtrInContext(ManagerContext::kTimeManager, nullptr);
        ClearManualTimeSinceStartup();
    }

    template<class T> T* Add(Ruvov::GameObject& gameObject)
    {
        std::string error;
        auto* component = static_cast<T*>(AddComponent(gameObject, T::kClassID, nullptr, &error));
        EXPECT_NE(component, nullptr) << error;
        return component;
    }

    // A game object at the position with an emitter of kind T.
    template<class T> T* MakeEmitter(Vector3f position = {0, 0, 0}, const char* name = "Emitter")
    {
        Ruvov::GameObject* gameObject = CreateGameObject(name, {"Transform"});
        gameObject->GetTransform()->SetPosition(position);
        return Add<T>(*gameObject);
    }

    // The clock advances by 1 / rate and every legacy emitter runs.
    void Frame(int captureRate = 50)
    {
        time->SetCaptureFramerate(captureRate);
        time->Update();
        UpdateLegacyParticleEmitters();
    }

    TimeManager* time = nullptr;
};
