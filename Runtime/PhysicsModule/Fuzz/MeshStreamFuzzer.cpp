// libFuzzer entry over the reading of cooked mesh streams; built outside the
// normal build with clang's -fsanitize=fuzzer,address,undefined.
#include "Runtime/PhysicsModule/Fuzz/MeshStreamFuzzBody.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzMeshStream(data, size);
    return 0;
}
