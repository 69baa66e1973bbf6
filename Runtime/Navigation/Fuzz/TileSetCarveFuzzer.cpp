// libFuzzer entry over tile sets carved with a fuzzed box; built outside the
// normal build with clang's -fsanitize=fuzzer,address,undefined.
#include "Runtime/Base/Log.h"
#include "Runtime/Navigation/Fuzz/CarveFuzzBody.h"

#include <cstdarg>

namespace
{
int DiscardCarveFuzzOutput(int, const char*, va_list) { return 0; }
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetConsoleOutputHook(&DiscardCarveFuzzOutput);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzCarveTileSetInput(data, size);
    return 0;
}
