/*
 * Builds the engine state a particle benchmark needs on the first call and returns the same time
 * manager on later ones. The order matters: classes are collected before the environment starts,
 * and the time manager is produced, registered and stepped before the particle systems start.
 */
#pragma once
// Benchmark support: the object registry with the particle classes, a time
// manager on a fixed capture rate and the playing list, started once per
// process.
#include "Platform/Application/ManualTimeSinceStartup.h"
#include "Runtime/Core/Lifecycle/LifecycleClasses.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/Testing/ObjectTestStartup.h"
#include "Runtime/Core/Scene/Testing/SceneTestStartup.h"
#include "Runtime/Filters/WindZone.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Particles/ParticleSystemClasses.h"
#include "Runtime/Particles/PlayingParticleSystems.h"
#include "Runtime/Renderers/RendererClasses.h"
#include "Runtime/Time/TimeClasses.h"
#include "Runtime/Time/TimeManager.h"

inline TimeManager* StartParticleBenchEngine(int framesPerSecond = 60)
{
    // An inline function's static is shared by all translation units, so the setup runs once per
    // process. A later call's framesPerSecond is ignored: after a first call with 60, asking for
    // 30 still returns the manager set to 60.
    static TimeManager* time = nullptr;
    if (time != nullptr)
        return time;
    ObjectTestStartup startup = MakeSceneTestStartup(
        {GetLifecycleClassImplementations(), GetTimeClassImplementations(), GetRendererClassImplementations(),
         GetParticleClassImplementations()});
    // Mesh and WindZone are added singly, on top of the lists above.
    startup.classes.push_back(MakeClassImplementation<Mesh>());
    startup.classes.push_back(MakeClassImplementation<WindZone>(&WindZone::InitializeClass, nullptr, &WindZone::CleanupClass));
    StartObjectTestEnvironment(startup);
    SetManualTimeSinceStartup(1.0);
    time = static_cast<TimeManager*>(Object::Produce(TimeManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    SetManagerPtrInContext(ManagerContext::kTimeManager, time);
    // Set ahead of both updates, so they already run at the fixed rate.
    time->SetCaptureFramerate(framesPerSecond);
    time->Update();
    time->Update();
    StartParticleSystems();
    return time;
}
