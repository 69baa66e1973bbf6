#pragma once
// Facts about the machine the application runs on.
namespace SystemInfo
{
// Processors online, at least 1.
int GetProcessorCount();
// Physical memory in megabytes, 0 when the system does not report it;
// cached once known.
int GetPhysicalMemoryMB();
} // namespace SystemInfo
