#pragma once
// The device: the factory of buffers, textures, states, libraries and
// command queues. Every creation call answers a new object with a count of
// 1, or nil on failure (with an error object where the call has one).
#include "Platform/Metal/MetalStates.h"

#include <string>

class MTLBuffer;
class MTLCommandQueue;
class MTLTexture;

class MTLDevice : public MTLObject
{
public:
    MTLDevice();
    const std::string& name() const { return m_Name; }

    MTLCommandQueue* newCommandQueue();
    MTLBuffer* newBufferWithBytes(const void* bytes, NSUInteger length, NSUInteger options);
    MTLBuffer* newBufferWithLength(NSUInteger length, NSUInteger options);
    MTLTexture* newTextureWithDescriptor(const MTLTextureDescriptor* descriptor);
    MTLSamplerState* newSamplerStateWithDescriptor(const MTLSamplerDescriptor* descriptor);
    // The error, when asked for, is autoreleased.
    MTLLibrary* newLibraryWithSource(const std::string& source, const void* options, NSError** error);
    MTLRenderPipelineState* newRenderPipelineStateWithDescriptor(const MTLRenderPipelineDescriptor* descriptor,
                                                                NSError** error);
    MTLDepthStencilState* newDepthStencilStateWithDescriptor(const MTLDepthStencilDescriptor* descriptor);

private:
    std::string m_Name;
};

// Nil while the stand-in is off or when its OpenGL ES 3.0 context cannot be
// made.
MTLDevice* MTLCreateSystemDefaultDevice();
