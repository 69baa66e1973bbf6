/*
 * Forwards the kit's memory requests to the engine's allocator and its messages to the engine's
 * log.
 */
#include "Runtime/Physics/PhysicsKitServices.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/Core/Memory/MemoryLabels.h"

namespace
{
constexpr int kPhysicsKitAlignment = 16;
}

void* PhysicsKitAllocator::Allocate(std::size_t size)
{
    return MallocInternal(size, kPhysicsKitAlignment, kMemPhysics, 0, __FILE__, __LINE__);
}

void* PhysicsKitAllocator::Reallocate(void* memory, std::size_t size)
{
    // Uses the same alignment and label as Allocate, because the kit may resize a block it got
    // there and later hand it to Free, which names that label again.
    return ReallocInternal(memory, size, kPhysicsKitAlignment, kMemPhysics, 0, __FILE__, __LINE__);
}

void PhysicsKitAllocator::Free(void* memory) { FreeInternal(memory, kMemPhysics); }

void ErrorStream::ReportError(int code, const char* message, const char* file, int line)
{
    if (code == PhysicsKit::kErrorPerformanceWarning)
        return;
    LogMessage(message, 0, file, line, kLogModeError, 0, 0);
}

int ErrorStream::ReportAssertViolation(const char* message, const char* file, int line)
{
    // Logged in assert mode, apart from ordinary errors.
    LogMessage(message, 0, file, line, kLogModeAssert, 0, 0);
    return 0;
}

void ErrorStream::Print(const char* message) { LogMessage(message, 0, "", 0, kLogModeLog, 0, 0); }
