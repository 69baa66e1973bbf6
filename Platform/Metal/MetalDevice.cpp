/*
 * Creates the objects a Metal caller needs, starting from MTLCreateSystemDefaultDevice, which
 * prepares the OpenGL ES context before any device exists. Each factory method logs its call
 * first, so refused requests are logged too, and then checks its arguments and builds the object.
 * Failures come back as null, and the library and pipeline calls can also fill in an error.
 */
#include "Platform/Metal/MetalDevice.h"

#include "Platform/Console/PlatformConsole.h"
#include "Platform/Metal/MetalBuffer.h"
#include "Platform/Metal/MetalCommandQueue.h"
#include "Platform/Metal/MetalGLContext.h"
#include "Platform/Metal/MetalStandIn.h"
#include "Platform/Metal/MetalTexture.h"

#include <cstring>

MTLDevice::MTLDevice() : MTLObject("MTLDevice"), m_Name("Metal stand-in on OpenGL ES 3.0") {}

MTLCommandQueue* MTLDevice::newCommandQueue()
{
    LogMetalCall(this, "newCommandQueue");
    return new MTLCommandQueue();
}

MTLBuffer* MTLDevice::newBufferWithLength(NSUInteger length, NSUInteger options)
{
    LogMetalCall(this, "newBufferWithLength:options:", MetalArgs(length, options));
    // A length of exactly kMetalMaxBufferLength is still accepted. The options are logged and have
    // no other effect.
    if (length == 0 || length > kMetalMaxBufferLength)
        return nullptr;
    auto* buffer = new MTLBuffer(length);
    // The object can exist without its memory. Releasing it here means a caller gets either a
    // buffer with contents or null.
    if (!buffer->contents())
    {
        buffer->release();
        return nullptr;
    }
    return buffer;
}

MTLBuffer* MTLDevice::newBufferWithBytes(const void* bytes, NSUInteger length, NSUInteger options)
{
    LogMetalCall(this, "newBufferWithBytes:length:options:", MetalArgs(length, options));
    if (!bytes || length == 0 || length > kMetalMaxBufferLength)
        return nullptr;
    auto* buffer = new MTLBuffer(length);
    if (!buffer->contents())
    {
        buffer->release();
        return nullptr;
    }
    // The bytes are copied, so the caller may free its own memory once this returns.
    std::memcpy(buffer->contents(), bytes, length);
    return buffer;
}

MTLTexture* MTLDevice::newTextureWithDescriptor(const MTLTextureDescriptor* descriptor)
{
    LogMetalCall(this, "newTextureWithDescriptor:", MetalArg(descriptor));
    return descriptor ? MTLTexture::Create(*descriptor) : nullptr;
}

MTLSamplerState* MTLDevice::newSamplerStateWithDescriptor(const MTLSamplerDescriptor* descriptor)
{
    LogMetalCall(this, "newSamplerStateWithDescriptor:", MetalArg(descriptor));
    return descriptor ? new MTLSamplerState(*descriptor) : nullptr;
}

MTLLibrary* MTLDevice::newLibraryWithSource(const std::string& source, const void*, NSError** error)
{
    LogMetalCall(this, "newLibraryWithSource:options:error:", MetalArg(static_cast<int>(source.size())));
    if (source.empty())
    {
        if (error)
            *error = MetalAutorelease(new NSError("Compilation failed", "the library source is empty"));
        return nullptr;
    }
    const MetalLibraryOutcome outcome = GetMetalLibraryOutcome();
    // There are three cases: kCompile gives a library and leaves *error untouched, kFail gives an
    // error and null, and any other outcome gives both an error and a library. Callers must judge
    // success by the returned library, not by the error.
    if (outcome != MetalLibraryOutcome::kCompile && error)
        *error = MetalAutorelease(
            new NSError(GetMetalLibraryErrorDescription(), GetMetalLibraryErrorReason()));
    return outcome == MetalLibraryOutcome::kFail ? nullptr : new MTLLibrary(source);
}

MTLRenderPipelineState* MTLDevice::newRenderPipelineStateWithDescriptor(const MTLRenderPipelineDescriptor* descriptor,
                                                                        NSError** error)
{
    LogMetalCall(this, "newRenderPipelineStateWithDescriptor:error:", MetalArg(descriptor));
    // A null descriptor takes the same error path as a missing vertex function.
    if (descriptor && descriptor->vertexFunction())
        return new MTLRenderPipelineState(*descriptor);
    if (error)
        *error = MetalAutorelease(new NSError("Render pipeline state creation failed", "no vertex function"));
    return nullptr;
}

MTLDepthStencilState* MTLDevice::newDepthStencilStateWithDescriptor(const MTLDepthStencilDescriptor* descriptor)
{
    LogMetalCall(this, "newDepthStencilStateWithDescriptor:", MetalArg(descriptor));
    return descriptor ? new MTLDepthStencilState(*descriptor) : nullptr;
}

MTLDevice* MTLCreateSystemDefaultDevice()
{
    if (!IsMetalStandInEnabled())
        return nullptr;
    std::string error;
    // The context is made once and reused, so a second call returns a second device on the same
    // context.
    if (!EnsureMetalGLContext(error))
    {
        PlatformConsolePrintf(PlatformConsoleStream::kError, "Metal stand-in: no OpenGL ES 3.0 context: %s\n",
                              error.c_str());
        return nullptr;
    }
    return new MTLDevice();
}
