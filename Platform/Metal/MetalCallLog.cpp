#include "Platform/Metal/MetalCallLog.h"

#include "Platform/Metal/MetalObject.h"

#include <cstdio>

namespace
{
std::vector<MetalCall>& CallLog()
{
    static std::vector<MetalCall> log;
    return log;
}

bool gMetalCallLogEnabled = true;
} // namespace

void SetMetalCallLogEnabled(bool enabled) { gMetalCallLogEnabled = enabled; }
bool IsMetalCallLogEnabled() { return gMetalCallLogEnabled; }

const std::vector<MetalCall>& GetMetalCallLog() { return CallLog(); }

void ClearMetalCallLog() { CallLog().clear(); }

std::vector<MetalCall> FindMetalCalls(const std::string& selector)
{
    std::vector<MetalCall> found;
    for (const MetalCall& call : CallLog())
        if (call.selector == selector)
            found.push_back(call);
    return found;
}

void LogMetalCall(const MTLObject* receiver, const char* selector, std::string arguments)
{
    if (!gMetalCallLogEnabled)
        return;
    CallLog().push_back({MetalArg(receiver), selector, std::move(arguments)});
}

void LogMetalClassCall(const char* className, const char* selector, std::string arguments)
{
    if (!gMetalCallLogEnabled)
        return;
    CallLog().push_back({className, selector, std::move(arguments)});
}

std::string MetalArg(const MTLObject* object) { return object ? object->Describe() : "nil"; }

std::string MetalArg(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

std::string MetalArg(long long value) { return std::to_string(value); }
