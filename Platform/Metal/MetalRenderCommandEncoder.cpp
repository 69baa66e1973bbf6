/*
 * Turns one Metal render pass into work on a GL framebuffer. The constructor copies the pass
 * descriptor, builds a framebuffer from its attachments and fills those that are not loaded; the
 * setters then gather state in m_Bindings, and a draw hands that state, the framebuffer and the
 * descriptor to RasterizeMetalDraw. endEncoding resolves and discards attachments once and closes
 * the encoder to further draws. When there is no GL scope or the framebuffer is incomplete, the
 * load, draw and store steps are skipped, while calls can still be logged and draws are still
 * counted.
 */
#include "Platform/Metal/MetalRenderCommandEncoder.h"

#include "Platform/Console/PlatformConsole.h"
#include "Platform/Metal/MetalBuffer.h"
#include "Platform/Metal/MetalGLContext.h"
#include "Platform/Metal/MetalStandIn.h"
#include "Platform/Metal/MetalStates.h"
#include "Platform/Metal/MetalTexture.h"

#include <string>

namespace
{
// Each missing construct is named once a run of the stand-in.
void NameUnrasterizedMetalDraw(const std::string& missing)
{
    if (NoteUnrasterizedMetalDraw(missing))
        PlatformConsolePrintf(PlatformConsoleStream::kError,
                              "Metal stand-in: draws needing %s are recorded, not rasterised\n", missing.c_str());
}

constexpr size_t kPassColorCount = MTLRenderPassDescriptor::kMaxColorAttachments;

// The kind of GL object behind the texture decides the call: a renderbuffer has a single image, so
// level, slice and plane go unused; a 3D texture picks its layer by depthPlane and an array by
// slice; the rest go through the image target the texture gives for the slice. Level 1 and slice 3
// of an array texture attach layer 3 of mip level 1. The framebuffer must already be bound to
// target.
void AttachPassImage(const GLESDispatch& gl, GLenum target, GLenum attachment, const MTLTexture& texture,
                     NSUInteger level, NSUInteger slice, NSUInteger depthPlane)
{
    if (texture.IsRenderbuffer())
        gl.FramebufferRenderbuffer(target, attachment, GL_RENDERBUFFER, texture.GLName());
    else if (texture.GLTarget() == GL_TEXTURE_3D)
        gl.FramebufferTextureLayer(target, attachment, texture.GLName(), GLint(level), GLint(depthPlane));
    else if (texture.GLTarget() == GL_TEXTURE_2D_ARRAY)
        gl.FramebufferTextureLayer(target, attachment, texture.GLName(), GLint(level), GLint(slice));
    else
        gl.FramebufferTexture2D(target, attachment, texture.GLImageTarget(slice), texture.GLName(), GLint(level));
}

// drawBuffer is a position in the list given to glDrawBuffers, not an attachment enum.
// glClearBufferfv takes the colour as an argument, so the context's clear colour is left alone,
// but the scissor and the colour mask still apply.
void FillColor(const GLESDispatch& gl, GLint drawBuffer, const MTLClearColor& color)
{
    const GLfloat value[4] = {GLfloat(color.red), GLfloat(color.green), GLfloat(color.blue), GLfloat(color.alpha)};
    gl.ClearBufferfv(GL_COLOR, drawBuffer, value);
}

// For GL_DEPTH the draw buffer argument must be 0, as a framebuffer has one depth image.
void FillDepth(const GLESDispatch& gl, double depth)
{
    const GLfloat value = GLfloat(depth);
    gl.ClearBufferfv(GL_DEPTH, 0, &value);
}

// Stencil values are integers, so this needs the iv form; GL rejects GL_STENCIL in the fv form.
void FillStencil(const GLESDispatch& gl, int stencil)
{
    const GLint value = stencil;
    gl.ClearBufferiv(GL_STENCIL, 0, &value);
}

// Resolves (or, for a single-sample source, copies) one colour attachment
// of the bound pass framebuffer into the attachment's resolve texture.
void ResolveColorAttachment(const GLESDispatch& gl, GLuint passFramebuffer, size_t index,
                            const MTLRenderPassColorAttachmentDescriptor& color)
{
    // Both textures are dereferenced untested; RunStoreActions checks them before it calls.
    const MTLTexture& source = *color.texture();
    const MTLTexture& target = *color.resolveTexture();
    GLuint resolveFramebuffer = 0;
    gl.GenFramebuffers(1, &resolveFramebuffer);
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer);
    AttachPassImage(gl, GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, target, 0, color.slice(), 0);
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, passFramebuffer);
    // Only one colour attachment can be read at a time, so it is selected for each resolve: index
    // 2 reads GL_COLOR_ATTACHMENT2.
    gl.ReadBuffer(GLenum(GL_COLOR_ATTACHMENT0 + index));
    const GLint width = GLint(source.width() >> color.level());
    const GLint height = GLint(source.height() >> color.level());
    // Blitting a multisampled framebuffer into a single-sampled one resolves the samples. GLES 3.0
    // demands equal source and destination rectangles for that, so one size, that of the source's
    // level, serves both.
    gl.BlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // RunStoreActions goes on to fill attachments of the pass, so its framebuffer must be the draw
    // framebuffer again on return. Deleting the temporary framebuffer does not touch the pixels
    // written to the resolve texture.
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, passFramebuffer);
    gl.DeleteFramebuffers(1, &resolveFramebuffer);
}

// The size of the pass: its first attachment's level.
void PassSize(const MTLRenderPassDescriptor& pass, NSUInteger& width, NSUInteger& height)
{
    // A pass with neither a colour nor a depth texture keeps 0 by 0, even when it has a stencil
    // texture.
    width = height = 0;
    for (size_t i = 0; i < kPassColorCount; ++i)
        if (const auto* color = pass.ColorAttachment(i); color && color->texture())
        {
            // Each level halves the size: a 1024 by 512 texture at level 2 gives 256 by 128.
            width = color->texture()->width() >> color->level();
            height = color->texture()->height() >> color->level();
            return;
        }
    if (const MTLTexture* depth = pass.DepthAttachment()->texture())
    {
        width = depth->width();
        height = depth->height();
    }
}
} // namespace

// The encoder works from its own copy of the descriptor, which the destructor releases. Viewport
// and scissor start out covering the whole pass, so a draw made before either is set still has
// usable values. The framebuffer has to be built before the load actions, since they do nothing
// until m_FramebufferComplete is set.
MTLRenderCommandEncoder::MTLRenderCommandEncoder(const MTLRenderPassDescriptor& descriptor)
    : MTLObject("MTLRenderCommandEncoder"), m_Descriptor(static_cast<MTLRenderPassDescriptor*>(descriptor.copy()))
{
    NSUInteger width = 0, height = 0;
    PassSize(*m_Descriptor, width, height);
    m_Bindings.viewport = {0.0, 0.0, double(width), double(height), 0.0, 1.0};
    m_Bindings.scissor = {0, 0, width, height};
    BuildFramebuffer();
    RunLoadActions();
}

// Gives back what the setters retained. Store actions are not run here: an encoder destroyed
// without endEncoding resolves and discards nothing.
MTLRenderCommandEncoder::~MTLRenderCommandEncoder()
{
    MetalRelease(m_Bindings.pipeline);
    MetalRelease(m_Bindings.depthStencil);
    for (size_t i = 0; i < MetalEncoderBindings::kBufferSlots; ++i)
    {
        MetalRelease(m_Bindings.vertexBuffers[i].buffer);
        MetalRelease(m_Bindings.fragmentBuffers[i].buffer);
    }
    for (size_t i = 0; i < MetalEncoderBindings::kTextureSlots; ++i)
    {
        MetalRelease(m_Bindings.textures[i]);
        MetalRelease(m_Bindings.samplers[i]);
        MetalRelease(m_Bindings.vertexTextures[i]);
        MetalRelease(m_Bindings.vertexSamplers[i]);
    }
    // A zero name means BuildFramebuffer got no GL scope and generated nothing.
    if (m_Framebuffer)
    {
        MetalGLScope scope;
        if (scope)
            scope.gl().DeleteFramebuffers(1, &m_Framebuffer);
    }
    m_Descriptor->release();
}

// Leaves m_FramebufferComplete false when GL is not available or refuses the attachments, and the
// later steps all test that flag. On success the framebuffer stays bound for drawing until
// RunLoadActions unbinds it.
void MTLRenderCommandEncoder::BuildFramebuffer()
{
    MetalGLScope scope;
    if (!scope)
        return;
    const GLESDispatch& gl = scope.gl();
    gl.GenFramebuffers(1, &m_Framebuffer);
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, m_Framebuffer);
    GLenum drawBuffers[kPassColorCount] = {};
    GLsizei drawBufferCount = 0;
    for (size_t i = 0; i < kPassColorCount; ++i)
    {
        // GLES accepts only GL_NONE or GL_COLOR_ATTACHMENTi at position i of this list, so an
        // unused slot stays as a gap. Textures in slots 0 and 2 give attachment 0, GL_NONE,
        // attachment 2 and a count of 3; a pass without colour textures gives a count of 0.
        drawBuffers[i] = GL_NONE;
        const auto* color = m_Descriptor->ColorAttachment(i);
        if (!color || !color->texture())
            continue;
        const GLenum attachment = GLenum(GL_COLOR_ATTACHMENT0 + i);
        AttachPassImage(gl, GL_DRAW_FRAMEBUFFER, attachment, *color->texture(), color->level(), color->slice(),
                        color->depthPlane());
        drawBuffers[i] = attachment;
        drawBufferCount = GLsizei(i + 1);
    }
    gl.DrawBuffers(drawBufferCount, drawBuffers);
    // Depth textures always carry stencil bits here, so a depth texture is
    // attached as the depth-stencil image and a separate stencil texture is
    // used only when the pass has no depth texture.
    const auto* depth = m_Descriptor->DepthAttachment();
    const auto* stencil = m_Descriptor->StencilAttachment();
    if (depth->texture())
        AttachPassImage(gl, GL_DRAW_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, *depth->texture(), depth->level(),
                        depth->slice(), depth->depthPlane());
    else if (stencil->texture())
        AttachPassImage(gl, GL_DRAW_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, *stencil->texture(), stencil->level(),
                        stencil->slice(), stencil->depthPlane());
    m_FramebufferComplete = gl.CheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Loads and stores write whole attachments.
    gl.Disable(GL_SCISSOR_TEST);
    // glClearBuffer obeys the write masks as well as the scissor, so values left in the context by
    // earlier work could keep the load fills from reaching some channels or bits.
    gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl.DepthMask(GL_TRUE);
    gl.StencilMask(0xFF);
}

// Attachments with the load action are left as they are. Those marked don't care are overwritten
// with fixed values, so a pass that wrongly counts on their old contents shows it. Index i is a
// valid draw buffer here because BuildFramebuffer put attachment i at position i.
void MTLRenderCommandEncoder::RunLoadActions()
{
    MetalGLScope scope;
    if (!scope || !m_FramebufferComplete)
        return;
    const GLESDispatch& gl = scope.gl();
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, m_Framebuffer);
    for (size_t i = 0; i < kPassColorCount; ++i)
    {
        const auto* color = m_Descriptor->ColorAttachment(i);
        if (!color || !color->texture())
            continue;
        if (color->loadAction() == MTLLoadActionClear)
            FillColor(gl, GLint(i), color->clearColor());
        else if (color->loadAction() == MTLLoadActionDontCare)
            FillColor(gl, GLint(i), kMetalDontCareColor);
    }
    const auto* depth = m_Descriptor->DepthAttachment();
    if (depth->texture() && depth->loadAction() != MTLLoadActionLoad)
        FillDepth(gl, depth->loadAction() == MTLLoadActionClear ? depth->clearDepth() : kMetalDontCareDepth);
    const auto* stencil = m_Descriptor->StencilAttachment();
    // When the pass has both depth and stencil textures, this fill lands in the stencil bits of
    // the depth texture, the image that BuildFramebuffer attached.
    if (stencil->texture() && stencil->loadAction() != MTLLoadActionLoad)
        FillStencil(gl, stencil->loadAction() == MTLLoadActionClear ? int(stencil->clearStencil())
                                                                    : kMetalDontCareStencil);
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
}

// Runs once, from endEncoding. Anything not stored is overwritten with the don't-care values, so
// later reads do not find the pass's results there.
void MTLRenderCommandEncoder::RunStoreActions()
{
    MetalGLScope scope;
    if (!scope || !m_FramebufferComplete)
        return;
    const GLESDispatch& gl = scope.gl();
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, m_Framebuffer);
    for (size_t i = 0; i < kPassColorCount; ++i)
    {
        const auto* color = m_Descriptor->ColorAttachment(i);
        if (!color || !color->texture())
            continue;
        // The resolve must come before the fill below: a resolve action is not a plain store, so
        // the multisampled source is overwritten right after it has been read.
        if (color->storeAction() == MTLStoreActionMultisampleResolve && color->resolveTexture())
            ResolveColorAttachment(gl, m_Framebuffer, i, *color);
        if (color->storeAction() != MTLStoreActionStore)
            FillColor(gl, GLint(i), kMetalDontCareColor);
    }
    const auto* depth = m_Descriptor->DepthAttachment();
    if (depth->texture() && depth->storeAction() != MTLStoreActionStore)
        FillDepth(gl, kMetalDontCareDepth);
    const auto* stencil = m_Descriptor->StencilAttachment();
    if (stencil->texture() && stencil->storeAction() != MTLStoreActionStore)
        FillStencil(gl, kMetalDontCareStencil);
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Submits the queued GL commands without waiting for them to finish.
    gl.Flush();
}

// The call is logged even after endEncoding, but then changes nothing.
void MTLRenderCommandEncoder::setViewport(MTLViewport v)
{
    if (IsMetalCallLogEnabled())
        LogMetalCall(this, "setViewport:", MetalArgs(v.originX, v.originY, v.width, v.height, v.znear, v.zfar));
    if (!m_Ended)
        m_Bindings.viewport = v;
}

void MTLRenderCommandEncoder::setScissorRect(MTLScissorRect r)
{
    if (IsMetalCallLogEnabled())
        LogMetalCall(this, "setScissorRect:", MetalArgs(r.x, r.y, r.width, r.height));
    if (!m_Ended)
        m_Bindings.scissor = r;
}

// MetalAssign replaces the reference held in the slot; the one left at the end is balanced by
// MetalRelease in the destructor.
void MTLRenderCommandEncoder::setRenderPipelineState(MTLRenderPipelineState* state)
{
    if (IsMetalCallLogEnabled())
        LogMetalCall(this, "setRenderPipelineState:", MetalArg(state));
    if (!m_Ended)
        MetalAssign(m_Bindings.pipeline, state);
}

void MTLRenderCommandEncoder::setDepthStencilState(MTLDepthStencilState* state)
{
    if (IsMetalCallLogEnabled())
        LogMetalCall(this, "setDepthStencilState:", MetalArg(state));
    if (!m_Ended)
        MetalAssign(m_Bindings.depthStencil, state);
}

void MTLRenderCommandEncoder::setStencilReferenceValue(uint32_t value)
{
    if (IsMetalCallLogEnabled())
        LogMetalCall(this, "setStencilReferenceValue:", MetalArg(value));
    m_Bindings.stencilReference = value;
}

void MTLRenderCommandEncoder::setCullMode(NSUInteger mode)
{
    if (IsMetalCallLogEnabled())
        LogMetalCall(this, "setCullMode:", MetalArg(mode));
    m_Bindings.cullMode = mode;
}

void MTLRenderCommandEncoder::setFrontFacingWinding(NSUInteger winding)
{
    if (IsMetalCallLogEnabled())
        LogMetalCall(this, "setFrontFacingWinding:", MetalArg(winding));
    m_Bindings.winding = winding;
}

// clamp is written to the log only; MetalEncoderBindings holds the bias and the slope scale.
void MTLRenderCommandEncoder::setDepthBias(float bias, float slopeScale, float clamp)
{
    if (IsMetalCallLogEnabled())
        LogMetalCall(this, "setDepthBias:slopeScale:clamp:",
                     MetalArgs(double(bias), double(slopeScale), double(clamp)));
    m_Bindings.depthBias = bias;
    m_Bindings.slopeScale = slopeScale;
}

void MTLRenderCommandEncoder::setTriangleFillMode(NSUInteger mode)
{
    if (IsMetalCallLogEnabled())
        LogMetalCall(this, "setTriangleFillMode:", MetalArg(mode));
    m_Bindings.fillMode = mode;
}

void MTLRenderCommandEncoder::setVertexBuffer(MTLBuffer* buffer, NSUInteger offset, NSUInteger index)
{
    if (IsMetalCallLogEnabled())
        LogMetalCall(this, "setVertexBuffer:offset:atIndex:", MetalArgs(buffer, offset, index));
    // Slots 0 to 30 exist; a larger index is logged and otherwise ignored, so it cannot write past
    // the array.
    if (index < MetalEncoderBindings::kBufferSlots && !m_Ended)
    {
        MetalAssign(m_Bindings.vertexBuffers[index].buffer, buffer);
        m_Bindings.vertexBuffers[index].offset = offset;
    }
}

void MTLRenderCommandEncoder::setFragmentBuffer(MTLBuffer* buffer, NSUInteger offset, NSUInteger index)
{
    if (IsMetalCallLogEnabled())
        LogMetalCall(this, "setFragmentBuffer:offset:atIndex:", MetalArgs(buffer, offset, index));
    if (index < MetalEncoderBindings::kBufferSlots && !m_Ended)
    {
        MetalAssign(m_Bindings.fragmentBuffers[index].buffer, buffer);
        m_Bindings.fragmentBuffers[index].offset = offset;
    }
}

void MTLRenderCommandEncoder::setFragmentTexture(MTLTexture* texture, NSUInteger index)
{
    if (IsMetalCallLogEnabled())
        LogMetalCall(this, "setFragmentTexture:atIndex:", MetalArgs(texture, index));
    // Textures and samplers have slots 0 to 15, with the same treatment of larger indices as for
    // buffers.
    if (index < MetalEncoderBindings::kTextureSlots && !m_Ended)
        MetalAssign(m_Bindings.textures[index], texture);
}

void MTLRenderCommandEncoder::setFragmentSamplerState(MTLSamplerState* sampler, NSUInteger index)
{
    if (IsMetalCallLogEnabled())
        LogMetalCall(this, "setFragmentSamplerState:atIndex:", MetalArgs(sampler, index));
    if (index < MetalEncoderBindings::kTextureSlots && !m_Ended)
        MetalAssign(m_Bindings.samplers[index], sampler);
}

void MTLRenderCommandEncoder::setVertexTexture(MTLTexture* texture, NSUInteger index)
{
    if (IsMetalCallLogEnabled())
        LogMetalCall(this, "setVertexTexture:atIndex:", MetalArgs(texture, index));
    if (index < MetalEncoderBindings::kTextureSlots && !m_Ended)
        MetalAssign(m_Bindings.vertexTextures[index], texture);
}

void MTLRenderCommandEncoder::setVertexSamplerState(MTLSamplerState* sampler, NSUInteger index)
{
    if (IsMetalCallLogEnabled())
        LogMetalCall(this, "setVertexSamplerState:atIndex:", MetalArgs(sampler, index));
    if (index < MetalEncoderBindings::kTextureSlots && !m_Ended)
        MetalAssign(m_Bindings.vertexSamplers[index], sampler);
}

// A draw counts as soon as it is made on an open encoder, whether or not it is rasterised, so
// DrawCount can exceed RasterizedDrawCount. The null index buffer marks the call as not indexed.
void MTLRenderCommandEncoder::drawPrimitives(NSUInteger primitiveType, NSUInteger vertexStart, NSUInteger vertexCount)
{
    if (IsMetalCallLogEnabled())
        LogMetalCall(this, "drawPrimitives:vertexStart:vertexCount:",
                     MetalArgs(primitiveType, vertexStart, vertexCount));
    if (m_Ended)
        return;
    ++m_DrawCount;
    Rasterize({primitiveType, vertexStart, vertexCount, nullptr, 0});
}

void MTLRenderCommandEncoder::drawIndexedPrimitives(NSUInteger primitiveType, NSUInteger indexCount,
                                                    NSUInteger indexType, MTLBuffer* indexBuffer,
                                                    NSUInteger indexBufferOffset)
{
    if (IsMetalCallLogEnabled())
        LogMetalCall(this, "drawIndexedPrimitives:indexCount:indexType:indexBuffer:indexBufferOffset:",
                     MetalArgs(primitiveType, indexCount, indexType, indexBuffer, indexBufferOffset));
    if (m_Ended)
        return;
    ++m_DrawCount;
    // Such a draw has been counted already; it is named as not rasterised and never reaches
    // Rasterize, so MetalDrawCall can take 16-bit indices for granted.
    if (indexType != MTLIndexTypeUInt16 || !indexBuffer)
    {
        NameUnrasterizedMetalDraw(indexBuffer ? "32-bit indices" : "a draw without an index buffer");
        return;
    }
    Rasterize({primitiveType, 0, indexCount, indexBuffer, indexBufferOffset});
}

// With an incomplete framebuffer or rasterisation switched off, the draw is dropped without naming
// anything; a missing construct is reported only when RasterizeMetalDraw itself refuses.
void MTLRenderCommandEncoder::Rasterize(const MetalDrawCall& call)
{
    std::string unsupported;
    if (!m_FramebufferComplete || !IsMetalRasterizationEnabled())
        return;
    if (RasterizeMetalDraw(m_Framebuffer, *m_Descriptor, m_Bindings, call, unsupported))
        ++m_RasterizedCount;
    else
        NameUnrasterizedMetalDraw(unsupported);
}

void MTLRenderCommandEncoder::endEncoding()
{
    if (IsMetalCallLogEnabled())
        LogMetalCall(this, "endEncoding");
    // The store actions must not run twice: a second resolve would copy the don't-care fill over
    // the resolved image.
    if (m_Ended)
        return;
    m_Ended = true;
    RunStoreActions();
}
