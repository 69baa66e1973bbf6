// libFuzzer entry over the reader of procedural output cache files; built
// outside the normal build with clang's -fsanitize=fuzzer,address,undefined.
#include "Runtime/Base/Log.h"
#include "Runtime/Substance/Fuzz/OutputCacheFileFuzzBody.h"

#include <cstdarg>
#include <cstdlib>
#include <unistd.h>

namespace
{
int DiscardOutputCacheFuzzOutput(int, const char*, va_list) { return 0; }
std::string gOutputCacheScratch;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetConsoleOutputHook(&DiscardOutputCacheFuzzOutput);
    char pattern[] = "/tmp/ruvov-cache-fuzz-XXXXXX";
    const int fd = mkstemp(pattern);
    if (fd < 0)
        std::abort();
    close(fd);
    gOutputCacheScratch = pattern;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzOutputCacheFile(gOutputCacheScratch, data, size);
    return 0;
}
