#pragma once
// One render pass. Creating the encoder runs the pass's load actions on a
// framebuffer of its attachments; endEncoding runs the store actions
// (keep, don't care, multisample resolve). The encoder's state calls and
// draws are recorded; draws whose pipeline the stand-in can translate are
// also rasterised, the others only recorded (what they lack is named once).
#include "Platform/Metal/MetalDescriptors.h"
#include "Platform/Metal/MetalRasterizer.h"

#include <GLES3/gl3.h>

class MTLBuffer;
class MTLDepthStencilState;
class MTLRenderPipelineState;
class MTLSamplerState;
class MTLTexture;

class MTLRenderCommandEncoder : public MTLObject
{
public:
    explicit MTLRenderCommandEncoder(const MTLRenderPassDescriptor& descriptor);
    ~MTLRenderCommandEncoder() override;

    void setViewport(MTLViewport viewport);
    void setScissorRect(MTLScissorRect rect);
    void setRenderPipelineState(MTLRenderPipelineState* state);
    void setDepthStencilState(MTLDepthStencilState* state);
    void setStencilReferenceValue(uint32_t value);
    void setCullMode(NSUInteger mode);
    void setFrontFacingWinding(NSUInteger winding);
    void setDepthBias(float bias, float slopeScale, float clamp);
    void setTriangleFillMode(NSUInteger mode);
    void setVertexBuffer(MTLBuffer* buffer, NSUInteger offset, NSUInteger index);
    void setFragmentBuffer(MTLBuffer* buffer, NSUInteger offset, NSUInteger index);
    void setFragmentTexture(MTLTexture* texture, NSUInteger index);
    void setFragmentSamplerState(MTLSamplerState* sampler, NSUInteger index);
    void setVertexTexture(MTLTexture* texture, NSUInteger index);
    void setVertexSamplerState(MTLSamplerState* sampler, NSUInteger index);
    void drawPrimitives(NSUInteger primitiveType, NSUInteger vertexStart, NSUInteger vertexCount);
    void drawIndexedPrimitives(NSUInteger primitiveType, NSUInteger indexCount, NSUInteger indexType,
                               MTLBuffer* indexBuffer, NSUInteger indexBufferOffset);
    // Twice is ignored; calls after it are recorded and do nothing.
    void endEncoding();

    // For tests: the pass as it was described, the state last set, and
    // whether the attachments formed a framebuffer GL accepts.
    const MTLRenderPassDescriptor& PassDescriptor() const { return *m_Descriptor; }
    const MTLViewport& Viewport() const { return m_Bindings.viewport; }
    const MTLScissorRect& ScissorRect() const { return m_Bindings.scissor; }
    bool IsEnded() const { return m_Ended; }
    bool HasCompleteFramebuffer() const { return m_FramebufferComplete; }
    int DrawCount() const { return m_DrawCount; }
    // Draws that reached the rasteriser and were drawn.
    int RasterizedDrawCount() const { return m_RasterizedCount; }
    const MetalEncoderBindings& Bindings() const { return m_Bindings; }

private:
    void BuildFramebuffer();
    void Rasterize(const MetalDrawCall& call);
    void RunLoadActions();
    void RunStoreActions();

    MTLRenderPassDescriptor* m_Descriptor;
    GLuint m_Framebuffer = 0;
    bool m_FramebufferComplete = false;
    bool m_Ended = false;
    int m_DrawCount = 0;
    int m_RasterizedCount = 0;
    MetalEncoderBindings m_Bindings;
};
