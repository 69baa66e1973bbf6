// libFuzzer entry over a whole stored particle system; built by ./build.sh fuzz.
#include <cstdarg>

#include "Runtime/Base/Log.h"
#include "Runtime/Core/Objects/Testing/ObjectTestStartup.h"
#include "Runtime/Core/Scene/Testing/SceneTestStartup.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Particles/Fuzz/ParticleSystemFuzzBody.h"
#include "Runtime/Particles/ParticleSystemClasses.h"
#include "Runtime/Renderers/RendererClasses.h"

namespace
{
int DiscardParticleConsoleOutput(int, const char*, va_list) { return 0; }
} // namespace

// libFuzzer calls this once before the first input, so the classes are registered a single time
// and shared by all runs.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Set before startup so that messages logged while the engine starts go to the hook too.
    SetConsoleOutputHook(&DiscardParticleConsoleOutput);
    ObjectTestStartup startup = MakeSceneTestStartup({GetRendererClassImplementations(), GetParticleClassImplementations()});
    startup.classes.push_back(MakeClassImplementation<Mesh>());
    StartObjectTestEnvironment(startup);
    return 0;
}

// The body destroys the system it produced, so inputs do not pile up objects.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzParticleSystemRead(data, size);
    return 0;
}
