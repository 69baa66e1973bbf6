#pragma once
// Failure injection for tests: the n-th call (counted from the moment of
// arming, 1 the next) of a named kit operation fails with kErrInjected, and
// the kit's own allocations can be made to fail. Each armed failure fires
// once; arming with n = 0 disarms. Thread-safe.
namespace ProceduralTextureKit
{
enum class Operation
{
    kContextInit,
    kContextSetCallback,
    kLinkerContextInit,
    kLinkerContextSetCallback,
    kLinkerHandleInit,
    kLinkerPushAssembly,
    kLinkerShuffleOutput,
    kLinkerSetInputConstant,
    kLinkerSelectOutputs,
    kLinkerLink,
    kHandleInit,
    kHandleInputDesc,
    kHandleOutputDesc,
    kHandlePushSetInput,
    kHandlePushOutputs,
    kHandleSwitchHardware,
    kHandleStart,
    kHandleGrab,
    kCount,
};

void FailNthCall(Operation operation, int n);
// The n-th allocation the kit makes from now (1 the next) fails, and every
// later one too when fromThenOn.
void FailNthAllocation(int n, bool fromThenOn = false);

// Kit-internal: whether this call (or allocation) must fail.
bool ShouldFail(Operation operation);
bool ShouldFailAllocation();
} // namespace ProceduralTextureKit
