/*
 * Turns framework calls into text records and appends them to the running log, in call order.
 */
#include "Platform/Metal/MetalCallLog.h"

#include "Platform/Metal/MetalObject.h"
#include "Platform/Metal/MetalStandIn.h"
#include "Platform/Metal/MetalStandInProcess.h"

#include <cstdio>

namespace
{
void Record(MetalCall call)
{
    // Without a running log the call is dropped.
    if (std::vector<MetalCall>* log = GetRunningMetalCallLog())
        log->push_back(std::move(call));
}
} // namespace

void SetMetalCallLogEnabled(bool enabled) { gMetalStandIn.callLogEnabled = enabled; }
bool IsMetalCallLogEnabled() { return gMetalStandIn.callLogEnabled; }

void LogMetalCall(const MTLObject* receiver, const char* selector, std::string arguments)
{
    // Checked before the receiver is described, which saves that work; the caller has already
    // built the arguments.
    if (!gMetalStandIn.callLogEnabled)
        return;
    Record({MetalArg(receiver), selector, std::move(arguments)});
}

void LogMetalClassCall(const char* className, const char* selector, std::string arguments)
{
    if (!gMetalStandIn.callLogEnabled)
        return;
    Record({className, selector, std::move(arguments)});
}

std::string MetalArg(const MTLObject* object) { return object ? object->Describe() : "nil"; }

std::string MetalArg(double value)
{
    char text[32];
    // Nine significant digits are enough to tell any two floats apart, and %g drops trailing
    // zeros.
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

std::string MetalArg(long long value) { return std::to_string(value); }
