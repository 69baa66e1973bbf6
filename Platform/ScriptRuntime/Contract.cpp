/*
 * Reports a failed check on standard error and flushes before aborting, since abort need not flush
 * open streams.
 */
#include "Platform/ScriptRuntime/Contract.h"

#include <cstdio>
#include <cstdlib>

namespace ScriptRuntime
{
void ContractBroken(const char* condition, const char* file, int line)
{
    std::fprintf(stderr, "Contract broken: %s\n(Filename: %s Line: %d)\n", condition, file, line);
    std::fflush(stderr);
    std::abort();
}
} // namespace ScriptRuntime
