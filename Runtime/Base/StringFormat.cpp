#include "Runtime/Base/StringFormat.h"

#include <cstdio>

std::string VFormat(const char* format, va_list args)
{
    char buffer[10240];
    if (!format || std::vsnprintf(buffer, sizeof(buffer), format, args) < 0)
        return std::string();
    return buffer;
}

std::string Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string result = VFormat(format, args);
    va_end(args);
    return result;
}
