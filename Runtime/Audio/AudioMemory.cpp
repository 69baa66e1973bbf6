/*
 * Maps each kit memory type to an engine memory label and passes allocation, reallocation and
 * release on under that label.
 */
#include "Runtime/Audio/AudioMemory.h"

#include "Runtime/Core/Memory/MemoryFunctions.h"

MemoryLabel AudioMemoryLabel(unsigned kitMemoryType)
{
    switch (kitMemoryType)
    {
    case 1:
    case 2: return kMemFMODStream;
    case 4: return kMemAudioProcessing;
    case 8: return kMemFMODSample;
    default: return kMemFMOD;
    }
}

void* AudioMemoryAlloc(unsigned size, unsigned type, const char* source)
{
    return MallocInternal(size, 16, AudioMemoryLabel(type), 0, source, 0);
}

void* AudioMemoryRealloc(void* pointer, unsigned size, unsigned type, const char* source)
{
    return ReallocInternal(pointer, size, 16, AudioMemoryLabel(type), 0, source, 0);
}

// The label is worked out again from the type, so types 1 and 2 are interchangeable here but 4 and
// 8 are not. The source name is ignored.
void AudioMemoryFree(void* pointer, unsigned type, const char*) { FreeInternal(pointer, AudioMemoryLabel(type)); }
