#pragma once
// Test support: the running stand-in's call record read from a mark on. The
// record stays whole for the stand-in's run; a test that checks one step
// marks it before the step (MetalStandInScope marks at its start) and reads
// what the step added.
#include "Platform/Metal/MetalCallLog.h"

#include <string>
#include <vector>

void MarkMetalCallLog();
// The calls recorded since the mark; the whole record of a run started after it.
std::vector<MetalCall> MetalCallsSinceMark();
// Those with this selector, in order.
std::vector<MetalCall> FindMetalCalls(const std::string& selector);
