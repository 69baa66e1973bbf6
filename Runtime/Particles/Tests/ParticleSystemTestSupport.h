#pragma once
// Particle systems on game objects made the way code makes them, a time
// manager on a capture frame rate, and whole frames of the particle work.
#include "Platform/Application/ManualTimeSinceStartup.h"
#include "Runtime/Core/Lifecycle/AddComponent.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/PlayingParticleSystems.h"
#include "Runtime/Time/TimeManager.h"

#include <gtest/gtest.h>

#include <string>

template <class T>
T* NewParticleTestObject()
{
    return static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

class ParticleSystemTest : public testing::Test
{
protected:
    void SetUp() override
    {
        SetManualTimeSinceStartup(10.0);
        time = NewParticleTestObject<TimeManager>();
        SetManagerPtrInContext(ManagerContext::kTimeManager, time);
        StartParticleSystems();
        // The first frames after a reset add no or nominal time.
        time->SetCaptureFramerate(50);
        time->Update();
        time->Update();
    }
    void TearDown() override
    {
        StopParticleSystems();
        SetManagerPtrInContext(ManagerContext::kTimeManager, nullptr);
        ClearManualTimeSinceStartup();
    }

    // A system at the position with its emission and shape off, looping,
    // seeded and not playing, so a test switches on what it looks at.
    ParticleSystem* MakeSystem(const char* name = "Effect", Vector3f position = {0, 0, 0})
    {
        Ruvov::GameObject* gameObject = CreateGameObject(name, {"Transform"});
        gameObject->GetTransform()->SetPosition(position);
        std::string error;
        auto* system = static_cast<ParticleSystem*>(AddComponent(*gameObject, ParticleSystem::kClassID, nullptr, &error));
        EXPECT_NE(system, nullptr) << error;
        // It played on awake; tests start it themselves once set up.
        system->Stop();
        system->Clear();
        system->GetSettings().randomSeed = 1234;
        system->GetEmissionModule().GetRate().SetScalar(0.0f);
        system->GetShapeModule().SetEnabled(false);
        system->AwakeFromLoad(kDefaultAwakeFromLoad); // reseeds from the seed above
        return system;
    }

    // One frame of the given rate: the clock, the jobs, the finish.
    void Frame(int captureRate = 50)
    {
        time->SetCaptureFramerate(captureRate);
        time->Update();
        ParticleSystem::BeginUpdateAll();
        ParticleSystem::EndUpdateAll();
    }

    TimeManager* time = nullptr;
};
