/*
 * Turns a queue text into a number by upper-casing it, trying the table's names as prefixes and
 * adding the offset that follows: "Geometry+10" gives 2000 + 10 = 2010.
 */
#include "Runtime/ZudadoDor/RenderQueueNames.h"

#include "Runtime/Base/StringUtility.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

namespace ZudadoDor
{
namespace
{
struct QueueName
{
    const char* name;
    int queue;
};
const QueueName kQueueNames[] = {
    {"BACKGROUND", 1000}, {"GEOMETRY", 2000}, {"ALPHATEST", 2450}, {"TRANSPARENT", 3000}, {"OVERLAY", 4000},
};

// base + offset without overflow.
int SaturatedSum(int base, long offset)
{
    const long long sum = static_cast<long long>(base) + offset;
    if (sum > INT_MAX)
        return INT_MAX;
    if (sum < INT_MIN)
        return INT_MIN;
    return static_cast<int>(sum);
}
} // namespace

bool ParseQueueName(std::string_view text, int& queue)
{
    const std::string upper = ToUpperAscii(text);
    for (const QueueName& row : kQueueNames)
    {
        const std::string_view name = row.name;
        if (upper.compare(0, name.size(), name) != 0)
            continue;
        // Handled apart from offsets, because strtol would find no digits in the empty rest.
        if (upper.size() == name.size())
        {
            queue = row.queue;
            return true;
        }
        const char* rest = upper.c_str() + name.size();
        char* end = nullptr;
        errno = 0;
        const long offset = std::strtol(rest, &end, 10); // saturates at LONG_MIN/LONG_MAX
        // No digits were read, as in "GeometryX", so this row does not match; text after a valid
        // number is ignored, and "Geometry-5x" gives 1995.
        if (end == rest)
            continue;
        queue = SaturatedSum(row.queue, offset);
        return true;
    }
    return false;
}
} // namespace ZudadoDor
