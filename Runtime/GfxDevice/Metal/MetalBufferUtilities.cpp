/*
 * Creates, refills and addresses CPU-writable Metal buffers, taking the device from the frame
 * state unless the caller passes one; a returned buffer carries a reference that the caller must
 * release.
 */
#include "Runtime/GfxDevice/Metal/MetalBufferUtilities.h"

#include "Platform/Metal/MetalBuffer.h"
#include "Platform/Metal/MetalDevice.h"
#include "Runtime/GfxDevice/Metal/MetalFrameState.h"

#include "Runtime/Base/Log.h"

#include <cstring>
#include <string>

MTLBuffer* CreateMetalBuffer(MTLDevice* device, const void* bytes, size_t length)
{
    if (!device)
        return nullptr;
    MTLBuffer* buffer = bytes ? device->newBufferWithBytes(bytes, length, MTLResourceOptionCPUCacheModeDefault)
                              : device->newBufferWithLength(length, MTLResourceOptionCPUCacheModeDefault);
    if (!buffer)
        ErrorString("Metal: no buffer of " + std::to_string(length) + " bytes could be made");
    return buffer;
}

MTLBuffer* CreateMetalBuffer(const void* bytes, size_t length)
{
    return CreateMetalBuffer(GetMetalFrameState().device, bytes, length);
}

uint8_t* GetMetalBufferContents(MTLBuffer* buffer, size_t offset)
{
    return buffer ? static_cast<uint8_t*>(buffer->contents()) + offset : nullptr;
}

MTLBuffer* UpdateMetalBuffer(MTLBuffer* buffer, const void* bytes, size_t length, size_t& outLength)
{
    // The length must match exactly, so a shrinking request also makes a new buffer: 256 bytes
    // held and 128 asked for means a replacement. The caller must store the returned pointer,
    // since the one passed in may have been released.
    if (!buffer || buffer->length() != length)
    {
        MetalRelease(buffer);
        buffer = CreateMetalBuffer(bytes, length);
    }
    else if (bytes)
        std::memcpy(buffer->contents(), bytes, length);
    outLength = buffer ? size_t(buffer->length()) : 0;
    return buffer;
}
