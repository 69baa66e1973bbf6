// libFuzzer entry over the sprite outline generator and its triangulation.
#include "Runtime/Graphics/Sprites/Fuzz/OutlineFuzzBody.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (!FuzzOutlineInput(data, size))
        std::abort();
    return 0;
}
