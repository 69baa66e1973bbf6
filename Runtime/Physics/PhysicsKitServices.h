#pragma once
// What the engine hands the physics kit: memory under the physics label,
// and a log for the kit's errors (performance warnings are dropped).
#include "Platform/PhysicsKit/PhysicsKitUser.h"

class PhysicsKitAllocator : public PhysicsKit::UserAllocator
{
public:
    void* Allocate(std::size_t size) override;
    void* Reallocate(void* memory, std::size_t size) override;
    void Free(void* memory) override;
};

class ErrorStream : public PhysicsKit::UserOutputStream
{
public:
    void ReportError(int code, const char* message, const char* file, int line) override;
    int ReportAssertViolation(const char* message, const char* file, int line) override;
    void Print(const char* message) override;
};
