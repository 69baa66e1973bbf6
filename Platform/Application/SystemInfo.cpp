#include "Platform/Application/SystemInfo.h"

#include <unistd.h>

int SystemInfo::GetProcessorCount()
{
    long count = sysconf(_SC_NPROCESSORS_ONLN);
    return count < 1 ? 1 : static_cast<int>(count);
}

int SystemInfo::GetPhysicalMemoryMB()
{
    static int cached = 0;
    if (cached == 0)
    {
        long pages = sysconf(_SC_PHYS_PAGES);
        long pageSize = sysconf(_SC_PAGE_SIZE);
        if (pages > 0 && pageSize > 0)
            cached = static_cast<int>((static_cast<long long>(pages) * pageSize) >> 20);
    }
    return cached;
}
