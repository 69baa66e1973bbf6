// libFuzzer entry over the kit's package and linked-data reader; built
// outside the normal build with clang's -fsanitize=fuzzer,address,undefined.
#include "Platform/ProceduralTextureKit/Fuzz/KitPackageFuzzBody.h"

namespace
{
ProceduralTextureKit::Context* gFuzzContext = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    ProceduralTextureKit::ContextInit(&gFuzzContext, nullptr, ProceduralTextureKit::kContextApiVersion, 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzKitPackage(gFuzzContext, data, size);
    return 0;
}
