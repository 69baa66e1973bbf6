#include "Runtime/Base/Assert.h"

#include "Runtime/Base/BaseServices.h"
#include "Runtime/Base/Log.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace
{
// Set while this thread reports a failed assertion: one that fails inside the
// log itself is written straight to the standard error instead.
thread_local bool tReportingAssertion = false;
} // namespace

AssertionHandler SetAssertionHandler(AssertionHandler handler)
{
    AssertionHandler previous = GetBaseServices().assertionHandler.exchange(handler);
    return previous ? previous : &DefaultAssertionHandler;
}

void DefaultAssertionHandler(const char* condition, const char* file, int line)
{
    constexpr const char* kFormat = "Assertion failed: %s\n(Filename: %s Line: %d)\n";
    if (tReportingAssertion)
    {
        std::fprintf(stderr, kFormat, condition, file, line);
        std::fflush(stderr);
    }
    else
    {
        tReportingAssertion = true;
        LogErrorPrintf(kFormat, condition, file, line);
    }
    std::abort();
}

void AssertionFailed(const char* condition, const char* file, int line)
{
    AssertionHandler handler = GetBaseServices().assertionHandler.load();
    (handler ? handler : &DefaultAssertionHandler)(condition, file, line);
}
