/*
 * Remembers a position in the running call log and copies out what was recorded after it.
 */
#include "Platform/Metal/Testing/MetalCallMark.h"

#include "Platform/Metal/MetalStandIn.h"

#include <algorithm>

namespace
{
struct CallMark
{
    const std::vector<MetalCall>* log = nullptr; // the run's record it was set on
    size_t seen = 0;
};
CallMark gMark;
} // namespace

void MarkMetalCallLog()
{
    const std::vector<MetalCall>* log = GetRunningMetalCallLog();
    gMark = {log, log ? log->size() : 0};
}

std::vector<MetalCall> MetalCallsSinceMark()
{
    const std::vector<MetalCall>* log = GetRunningMetalCallLog();
    if (!log)
        return {};
    // A mark from another run, or none, starts at 0. The minimum keeps the start inside the log: a
    // mark at 5 with 3 entries yields nothing.
    const size_t from = log == gMark.log ? std::min(gMark.seen, log->size()) : 0;
    return std::vector<MetalCall>(log->begin() + std::ptrdiff_t(from), log->end());
}

std::vector<MetalCall> FindMetalCalls(const std::string& selector)
{
    std::vector<MetalCall> found;
    for (const MetalCall& call : MetalCallsSinceMark())
        if (call.selector == selector)
            found.push_back(call);
    return found;
}
