#pragma once
// Facts about the machine the application runs on.
namespace SystemInfo
{
// Processors online, at least 1.
int GetProcessorCount();
} // namespace SystemInfo
