// libFuzzer entry over the stored particle modules; built by ./build.sh fuzz.
#include "Runtime/Particles/Fuzz/ParticleModuleFuzzBodies.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzParticleModuleRead(data, size);
    return 0;
}
