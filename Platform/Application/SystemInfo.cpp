#include "Platform/Application/SystemInfo.h"

#include <unistd.h>

int SystemInfo::GetProcessorCount()
{
    long count = sysconf(_SC_NPROCESSORS_ONLN);
    return count < 1 ? 1 : static_cast<int>(count);
}
