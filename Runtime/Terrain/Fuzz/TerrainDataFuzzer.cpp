// libFuzzer entry over the TerrainData asset's stored form; built outside
// the normal build with clang's -fsanitize=fuzzer,address,undefined.
#include "Runtime/Base/Log.h"
#include "Runtime/Core/Objects/Testing/ObjectTestStartup.h"
#include "Runtime/Terrain/Fuzz/TerrainDataFuzzBody.h"
#include "Runtime/Terrain/TerrainClasses.h"

#include <cstdarg>

namespace
{
int DiscardTerrainFuzzOutput(int, const char*, va_list) { return 0; }
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetConsoleOutputHook(&DiscardTerrainFuzzOutput);
    ObjectTestStartup startup;
    startup.classes = GetTerrainClassImplementations();
    StartObjectTestEnvironment(startup);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzTerrainDataInput(data, size);
    return 0;
}
