#pragma once
// The kit's memory callbacks: every kit allocation goes through the engine's
// memory manager with 16-byte alignment, under a label chosen by the kit's
// memory type (1 and 2 file and stream memory, 4 decoding, 8 sample data, any
// other the general audio label).
#include "Runtime/Core/Memory/MemoryLabels.h"

MemoryLabel AudioMemoryLabel(unsigned kitMemoryType);
void* AudioMemoryAlloc(unsigned size, unsigned type, const char* source);
void* AudioMemoryRealloc(void* pointer, unsigned size, unsigned type, const char* source);
void AudioMemoryFree(void* pointer, unsigned type, const char* source);
