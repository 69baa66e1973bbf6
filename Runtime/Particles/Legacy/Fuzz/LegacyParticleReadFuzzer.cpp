// libFuzzer entry over the legacy particle classes' stored forms; built by
// ./build.sh fuzz.
#include <cstdarg>

#include "Runtime/Base/Log.h"
#include "Runtime/Core/Lifecycle/LifecycleClasses.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/Testing/ObjectTestStartup.h"
#include "Runtime/Core/Scene/Testing/SceneTestStartup.h"
#include "Runtime/Filters/MeshFilter.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Particles/Legacy/Fuzz/LegacyParticleFuzzBody.h"
#include "Runtime/Particles/Legacy/LegacyParticleClasses.h"
#include "Runtime/Renderers/RendererClasses.h"
#include "Runtime/Time/TimeClasses.h"
#include "Runtime/Time/TimeManager.h"

namespace
{
// Drops console text, so messages logged while reading malformed bytes do not flood the run.
int DiscardLegacyParticleConsoleOutput(int, const char*, va_list) { return 0; }
} // namespace

// libFuzzer calls this once before the first input, so the classes and the time manager set up
// here serve all inputs.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetConsoleOutputHook(&DiscardLegacyParticleConsoleOutput);
    ObjectTestStartup startup =
        MakeSceneTestStartup({GetLifecycleClassImplementations(), GetTimeClassImplementations(),
                              GetRendererClassImplementations(), GetLegacyParticleClassImplementations()});
    // Mesh and its filter are added by hand before the environment starts, since the mesh emitter
    // refers to both.
    startup.classes.push_back(MakeClassImplementation<Mesh>());
    startup.classes.push_back(MakeClassImplementation<MeshFilter>(&MeshFilter::InitializeClass));
    StartObjectTestEnvironment(startup);
    // Both emitters read their delta time from this manager when they place particles, so it must
    // be in the context before the first input.
    auto* time = static_cast<TimeManager*>(Object::Produce(TimeManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    SetManagerPtrInContext(ManagerContext::kTimeManager, time);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A failed check traps inside the body; the return value carries no result.
    FuzzLegacyParticleRead(data, size);
    return 0;
}
