#include "Runtime/Base/Assert.h"

#include <cstdio>
#include <cstdlib>

void AssertionFailed(const char* condition, const char* file, int line)
{
    // Straight to stderr: the log may be what broke, and this never returns.
    std::fprintf(stderr, "Assertion failed: %s\n(Filename: %s Line: %d)\n", condition, file, line);
    std::fflush(stderr);
    std::abort();
}
