/*
 * Holds two settable device facts, a generation number and a system version string, and orders
 * version strings so that the stored one can be tested against a range. The setters overwrite
 * file-level globals without locking.
 */
#include "Platform/GLES/DeviceInfo.h"

#include <cctype>
#include <cstring>
#include <string>

namespace
{
int gGeneration = 0;
std::string gSystemVersion;

bool IsDigit(char c)
{
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Compares the digit runs at a and b by value and moves both past them.
int CompareDigitRuns(const char*& a, const char*& b)
{
    // Leading zeros go, but the last digit stays, so "007" becomes "7" and "0" remains a run of
    // one.
    while (*a == '0' && IsDigit(a[1]))
        ++a;
    while (*b == '0' && IsDigit(b[1]))
        ++b;
    const char* aEnd = a;
    const char* bEnd = b;
    while (IsDigit(*aEnd))
        ++aEnd;
    while (IsDigit(*bEnd))
        ++bEnd;
    // Without leading zeros the longer run is the larger number: "10" against "2" gives 2 - 1 = 1.
    // Equal lengths sort as text, so no run is too long to compare.
    int result = static_cast<int>(aEnd - a) - static_cast<int>(bEnd - b);
    if (result == 0)
        result = std::strncmp(a, b, static_cast<size_t>(aEnd - a));
    a = aEnd;
    b = bEnd;
    return result;
}
} // namespace

int RuvovGetDeviceGeneration()
{
    return gGeneration;
}

void RuvovSetDeviceGeneration(int generation)
{
    gGeneration = generation;
}

const char* RuvovDeviceSystemVersion()
{
    return gSystemVersion.c_str();
}

void RuvovSetDeviceSystemVersion(const char* version)
{
    gSystemVersion = version ? version : "";
}

int CompareVersionStrings(const char* a, const char* b)
{
    a = a ? a : "";
    b = b ? b : "";
    while (*a && *b)
    {
        if (IsDigit(*a) && IsDigit(*b))
        {
            if (int runs = CompareDigitRuns(a, b))
                return runs < 0 ? -1 : 1;
            continue;
        }
        if (*a != *b)
            return static_cast<unsigned char>(*a) < static_cast<unsigned char>(*b) ? -1 : 1;
        ++a;
        ++b;
    }
    // The string with text left over is the higher, so "8.0" ranks above "8".
    return *a ? 1 : (*b ? -1 : 0);
}

bool IsSystemVersionInRange(const char* minimum, const char* maximum)
{
    const char* version = RuvovDeviceSystemVersion();
    return CompareVersionStrings(version, minimum) >= 0 && CompareVersionStrings(version, maximum) < 0;
}
