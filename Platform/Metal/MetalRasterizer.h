#pragma once
// Runs one recorded draw of a render encoder on the stand-in's GL context:
// the pipeline's translated program, its blend, depth, stencil and raster
// state, vertex attributes from the bound buffers and the vertex
// descriptor, constants from the bound buffers, textures and samplers.
#include "Platform/Metal/MetalDescriptors.h"

#include <GLES3/gl3.h>

#include <string>

class MTLBuffer;
class MTLDepthStencilState;
class MTLRenderPipelineState;
class MTLSamplerState;
class MTLTexture;

struct MetalBufferBinding
{
    MTLBuffer* buffer = nullptr;
    NSUInteger offset = 0;
};

// What an encoder has set for its draws; the encoder retains the objects.
struct MetalEncoderBindings
{
    static constexpr size_t kBufferSlots = 31;
    static constexpr size_t kTextureSlots = 16;

    MTLRenderPipelineState* pipeline = nullptr;
    MTLDepthStencilState* depthStencil = nullptr;
    uint32_t stencilReference = 0;
    NSUInteger cullMode = 0;
    NSUInteger winding = 0;
    NSUInteger fillMode = 0;
    float depthBias = 0.0f;
    float slopeScale = 0.0f;
    MetalBufferBinding vertexBuffers[kBufferSlots];
    MetalBufferBinding fragmentBuffers[kBufferSlots];
    MTLTexture* textures[kTextureSlots] = {};
    MTLSamplerState* samplers[kTextureSlots] = {};
    // Vertex-stage textures are held and recorded; the rasteriser samples
    // fragment textures only.
    MTLTexture* vertexTextures[kTextureSlots] = {};
    MTLSamplerState* vertexSamplers[kTextureSlots] = {};
    MTLViewport viewport{};
    MTLScissorRect scissor{};
};

struct MetalDrawCall
{
    NSUInteger primitiveType = 0;
    NSUInteger vertexStart = 0;
    NSUInteger count = 0; // vertices, or indices when indexed
    MTLBuffer* indexBuffer = nullptr; // 16-bit indices when set
    NSUInteger indexOffset = 0;
};

// False, with what is missing, when the draw cannot be rasterised.
bool RasterizeMetalDraw(GLuint framebuffer, const MTLRenderPassDescriptor& pass, MetalEncoderBindings& bindings,
                        const MetalDrawCall& call, std::string& unsupported);
