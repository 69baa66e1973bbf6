// libFuzzer entry over a whole level file: the input is the first scene of
// the default bundle, loaded, repaired and woken by the real player's
// loader and played for a few frames. Built outside the normal build with
// clang's -fsanitize=fuzzer,address,undefined.
#include "Classes/Fuzz/LevelFileFuzzBody.h"

#include <cstdarg>
#include <cstdlib>

namespace
{
int DiscardConsoleOutput(int, const char*, va_list) { return 0; }

LevelFileFuzzBundle& Bundle()
{
    static LevelFileFuzzBundle bundle(std::getenv("RUVOV_FUZZ_BUNDLE") ? std::getenv("RUVOV_FUZZ_BUNDLE")
                                                                       : RUVOV_DEFAULT_BUNDLE);
    return bundle;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetConsoleOutputHook(&DiscardConsoleOutput);
    Bundle();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Bundle().Play(data, size);
    return 0;
}
