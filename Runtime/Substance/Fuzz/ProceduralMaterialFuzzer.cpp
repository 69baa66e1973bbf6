// libFuzzer entry over the ProceduralMaterial asset's stored form; built outside the
// normal build with clang's -fsanitize=fuzzer,address,undefined.
#include "Runtime/Base/Log.h"
#include "Runtime/Core/Objects/Testing/ObjectTestStartup.h"
#include "Runtime/Graphics/TextureClasses.h"
#include "Runtime/Materials/MaterialClasses.h"
#include "Runtime/Substance/Fuzz/SubstanceFuzzBody.h"
#include "Runtime/Substance/SubstanceClasses.h"

#include <cstdarg>

namespace
{
// Malformed inputs may log on each run, which would slow the fuzzer and bury its own reports.
int DiscardProceduralMaterialFuzzOutput(int, const char*, va_list) { return 0; }
} // namespace

// Runs once before the first input. The output hook goes in first, so messages from the startup
// are dropped too.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetConsoleOutputHook(&DiscardProceduralMaterialFuzzOutput);
    ObjectTestStartup startup;
    // Texture and material classes are needed as well, because a procedural material derives from
    // one and refers to the other.
    for (const auto& list : {GetTextureClassImplementations(), GetMaterialClassImplementations(), GetSubstanceClassImplementations()})
        startup.classes.insert(startup.classes.end(), list.begin(), list.end());
    StartObjectTestEnvironment(startup);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The object is created and destroyed within this call, so only the class registry carries
    // over between inputs.
    FuzzSubstanceObject(ProceduralMaterial::kClassID, data, size);
    return 0;
}
