// libFuzzer entry over both cache info-file readers. Build outside the normal
// build, e.g.: clang++-16 -std=c++20 -fsanitize=fuzzer,address -I. this file
// Runtime/Caching/CacheInfoFile.cpp with the base and platform sources.
#include "Runtime/Caching/CacheInfoFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    int32_t time = 0, expiration = 0, oldest = 0;
    std::vector<std::string> names;
    if (ReadCacheInfoText(text, &time, &names) && names.size() > size)
        __builtin_trap(); // the list can never outgrow the lines present
    ReadCacheFolderInfoText(text, expiration, oldest);
    return 0;
}
