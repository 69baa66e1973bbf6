#include "Platform/ProceduralTextureKit/Context.h"

#include "Platform/ProceduralTextureKit/Engine.h"
#include "Platform/ProceduralTextureKit/FailureInjection.h"

#include <new>

namespace ProceduralTextureKit
{
namespace
{
template<class Function>
int SetContextCallback(Context* context, bool kindFits, Function Context::*slot, Function function)
{
    if (ShouldFail(Operation::kContextSetCallback))
        return kErrInjected;
    if (context == nullptr || !kindFits)
        return kErrInvalidParam;
    context->*slot = function;
    return kOK;
}

// Memory callbacks cannot change under live handles: their blocks would go to the wrong free.
bool NoLiveHandles(const Context* context) { return context == nullptr || context->handleCount == 0; }
} // namespace

int ContextInit(Context** context, void* device, unsigned apiVersion, unsigned flags)
{
    if (context == nullptr)
        return kErrInvalidParam;
    *context = nullptr;
    if (ShouldFail(Operation::kContextInit))
        return kErrInjected;
    if (apiVersion != kContextApiVersion)
        return kErrBadVersion;
    auto* created = new (std::nothrow) Context;
    if (created == nullptr)
        return kErrNoMemory;
    created->device = device;
    created->flags = flags;
    *context = created;
    return kOK;
}

int ContextSetCallback(Context* context, CallbackKind kind, OutputCompletedCallback function)
{
    return SetContextCallback(context, kind == kCallbackOutputCompleted, &Context::outputCompleted, function);
}

int ContextSetCallback(Context* context, CallbackKind kind, MemoryBudgetCallback function)
{
    return SetContextCallback(context, kind == kCallbackMemoryBudget, &Context::memoryBudget, function);
}

int ContextSetCallback(Context* context, CallbackKind kind, MallocCallback function)
{
    return SetContextCallback(context, kind == kCallbackMalloc && NoLiveHandles(context), &Context::malloc, function);
}

int ContextSetCallback(Context* context, CallbackKind kind, FreeCallback function)
{
    return SetContextCallback(context, kind == kCallbackFree && NoLiveHandles(context), &Context::free, function);
}

int ContextSetCallback(Context* context, CallbackKind kind, InputImageLockCallback function)
{
    return SetContextCallback(context, kind == kCallbackInputImageLock, &Context::inputImageLock, function);
}

int ContextSetCallback(Context* context, CallbackKind kind, InputImageUnlockCallback function)
{
    return SetContextCallback(context, kind == kCallbackInputImageUnlock, &Context::inputImageUnlock, function);
}

void* ContextGetDevice(const Context* context) { return context ? context->device : nullptr; }

int ContextRelease(Context* context)
{
    if (context == nullptr)
        return kErrInvalidParam;
    if (context->handleCount != 0)
        return kErrBadState;
    delete context;
    return kOK;
}
} // namespace ProceduralTextureKit
