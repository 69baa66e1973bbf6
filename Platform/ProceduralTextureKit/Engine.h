#pragma once
// The kit's engine side: a context holds the host's callbacks; a handle
// opened on linked data takes input values and output requests, renders on
// a synchronous start, and hands finished outputs over by grab. Every call
// answers a Result (kOK is 0).
#include "Platform/ProceduralTextureKit/KitTypes.h"

#include <cstddef>
#include <cstdint>

namespace ProceduralTextureKit
{
// apiVersion must be kContextApiVersion; the device is kept, never read.
int ContextInit(Context** context, void* device, unsigned apiVersion, unsigned flags);
// Each kind takes its own signature; a function of another kind's type is refused.
int ContextSetCallback(Context* context, CallbackKind kind, OutputCompletedCallback function);
int ContextSetCallback(Context* context, CallbackKind kind, MemoryBudgetCallback function);
int ContextSetCallback(Context* context, CallbackKind kind, MallocCallback function);
int ContextSetCallback(Context* context, CallbackKind kind, FreeCallback function);
int ContextSetCallback(Context* context, CallbackKind kind, InputImageLockCallback function);
int ContextSetCallback(Context* context, CallbackKind kind, InputImageUnlockCallback function);
void* ContextGetDevice(const Context* context);
int ContextRelease(Context* context);

// Opens a handle on linked data (read into the handle; the bytes are not kept). The last argument is
// reserved and must be null.
int HandleInit(Handle** handle, Context* context, const std::uint8_t* data, std::size_t size, const void* reserved);
// The description of the index-th input or output; kErrIndexPastEnd past the last.
int HandleGetInputDesc(Handle* handle, unsigned index, InputDesc* desc);
int HandleGetOutputDesc(Handle* handle, unsigned index, OutputDesc* desc);
unsigned HandleGetInputCount(const Handle* handle);
unsigned HandleGetOutputCount(const Handle* handle);
// Sets an input's value (floats or ints by its type; an image input takes
// a TextureInput pointer); with kPushOptionHintOnly the value is not read.
int HandlePushSetInput(Handle* handle, unsigned options, unsigned index, unsigned type, const void* value,
                       std::size_t userData);
// Requests outputs by UID (kPushOptionOutputsByUID, with kPushOptionHintOnly: announced only).
int HandlePushOutputs(Handle* handle, unsigned options, const std::uint32_t* uids, unsigned count,
                      std::size_t userData);
// Switches memory budget and processors; previous (may be null) receives the old record.
int HandleSwitchHardware(Handle* handle, unsigned options, const HardwareResources* resources,
                         HardwareResources* previous, unsigned reserved);
// Renders every requested output on the calling thread, calling the output
// callback for each; returns when done.
int HandleStart(Handle* handle, unsigned options);
// Forgets requested outputs that were not started, and frees finished outputs never grabbed.
int HandleFlush(Handle* handle);
// Hands over a finished output: its buffer then belongs to the host.
int HandleGrabOutputs(Handle* handle, unsigned options, std::uint32_t uid, unsigned count, TextureResult* result);
int HandleRelease(Handle* handle);
} // namespace ProceduralTextureKit
