#pragma once
// The engine context's record, shared by the kit's own files.
#include "Platform/ProceduralTextureKit/KitTypes.h"

namespace ProceduralTextureKit
{
struct Context
{
    void* device = nullptr;
    unsigned flags = 0;
    OutputCompletedCallback outputCompleted = nullptr;
    MemoryBudgetCallback memoryBudget = nullptr;
    MallocCallback malloc = nullptr;
    FreeCallback free = nullptr;
    InputImageLockCallback inputImageLock = nullptr;
    InputImageUnlockCallback inputImageUnlock = nullptr;
    int handleCount = 0;
};
} // namespace ProceduralTextureKit
