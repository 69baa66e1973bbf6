// libFuzzer entry over the polygon decomposition; built outside the normal
// build with clang's -fsanitize=fuzzer,address,undefined.
#include <cstdlib>

#include "Runtime/Physics2D/Fuzz/PolygonDecompositionFuzzBody.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (!FuzzPolygonDecomposition(data, size))
        std::abort();
    return 0;
}
