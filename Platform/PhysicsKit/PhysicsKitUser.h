#pragma once
// What the host hands the kit at creation: where its memory comes from and
// where its messages go.
#include <cstddef>

namespace PhysicsKit
{
class UserAllocator
{
public:
    virtual ~UserAllocator() = default;
    virtual void* Allocate(std::size_t size) = 0;
    virtual void* Reallocate(void* memory, std::size_t size) = 0;
    virtual void Free(void* memory) = 0;
};

// Error code of a performance warning; hosts usually drop it.
constexpr int kErrorPerformanceWarning = 206;
constexpr int kErrorInvalidParameter = 1;
constexpr int kErrorInvalidOperation = 2;

class UserOutputStream
{
public:
    virtual ~UserOutputStream() = default;
    virtual void ReportError(int code, const char* message, const char* file, int line) = 0;
    // Answers 0 to go on.
    virtual int ReportAssertViolation(const char* message, const char* file, int line) = 0;
    virtual void Print(const char* message) = 0;
};
} // namespace PhysicsKit
