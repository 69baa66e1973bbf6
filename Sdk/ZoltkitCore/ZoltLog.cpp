/*
 * Formats lines for the engine's log and decides by name which values are masked.
 */
#include "Sdk/ZoltkitCore/ZoltLog.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Base/StringUtility.h"

#include <algorithm>
#include <cctype>
#include <cstdarg>

// The line goes in as an argument, so a percent sign in it is not read as a format.
void ZoltLog(const std::string& line) { LogPrintf("%s\n", line.c_str()); }

void ZoltLogf(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string line = VFormat(format, args);
    va_end(args);
    ZoltLog(line);
}

// Matches anywhere in the name, so "monkey" is masked too.
bool IsSecretName(std::string_view name)
{
    const std::string lower = ToLowerAscii(name);
    for (const char* word : {"key", "token", "secret", "signature"})
        if (lower.find(word) != std::string::npos)
            return true;
    return false;
}

std::string LoggableValue(std::string_view name, std::string_view value)
{
    return IsSecretName(name) ? std::string("<masked>") : std::string(value);
}
