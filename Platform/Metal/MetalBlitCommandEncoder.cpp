/*
 * Runs blit commands on OpenGL ES at the moment they are encoded, not at commit. Each command is
 * logged first, then dropped if the encoder has ended or its arguments do not fit, and otherwise
 * runs inside a MetalGLScope. Copies go through two temporary framebuffers, and the bindings used
 * are set back to 0 afterwards.
 */
#include "Platform/Metal/MetalBlitCommandEncoder.h"

#include "Platform/Metal/MetalCallLog.h"
#include "Platform/Metal/MetalGLContext.h"
#include "Platform/Metal/MetalTexture.h"

void MTLBlitCommandEncoder::generateMipmapsForTexture(MTLTexture* texture)
{
    LogMetalCall(this, "generateMipmapsForTexture:", MetalArg(texture));
    // Renderbuffers have no mip chain, and a texture with a single level has nothing below it to
    // fill.
    if (m_Ended || !texture || texture->IsRenderbuffer() || texture->mipmapLevelCount() < 2)
        return;
    MetalGLScope scope;
    if (!scope)
        return;
    scope.gl().BindTexture(texture->GLTarget(), texture->GLName());
    scope.gl().GenerateMipmap(texture->GLTarget());
    scope.gl().BindTexture(texture->GLTarget(), 0);
}

namespace
{
// Attaches one image of the texture (a renderbuffer as it is) to the bound
// framebuffer target's colour attachment.
void AttachBlitImage(const GLESDispatch& gl, GLenum target, const MTLTexture& texture, NSUInteger slice,
                     NSUInteger level)
{
    // A renderbuffer has one image, so slice and level are not used. For 3D and array textures the
    // slice is passed as the layer; for the rest the texture picks the image target that belongs
    // to the slice.
    if (texture.IsRenderbuffer())
        gl.FramebufferRenderbuffer(target, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, texture.GLName());
    else if (texture.GLTarget() == GL_TEXTURE_3D || texture.GLTarget() == GL_TEXTURE_2D_ARRAY)
        gl.FramebufferTextureLayer(target, GL_COLOR_ATTACHMENT0, texture.GLName(), GLint(level), GLint(slice));
    else
        gl.FramebufferTexture2D(target, GL_COLOR_ATTACHMENT0, texture.GLImageTarget(slice), texture.GLName(),
                                GLint(level));
}
} // namespace

void MTLBlitCommandEncoder::copyFromTexture(MTLTexture* source, NSUInteger sourceSlice, NSUInteger sourceLevel,
                                            MTLOrigin sourceOrigin, MTLSize sourceSize, MTLTexture* destination,
                                            NSUInteger destinationSlice, NSUInteger destinationLevel,
                                            MTLOrigin destinationOrigin)
{
    LogMetalCall(this,
                 "copyFromTexture:sourceSlice:sourceLevel:sourceOrigin:sourceSize:toTexture:destinationSlice:"
                 "destinationLevel:destinationOrigin:",
                 MetalArgs(source, sourceSlice, sourceLevel, sourceOrigin.x, sourceOrigin.y, sourceSize.width,
                           sourceSize.height, destination, destinationSlice, destinationLevel, destinationOrigin.x,
                           destinationOrigin.y));
    // The formats are equal past this test, so checking the source for depth and stencil covers
    // the destination too. The blit below moves colour alone.
    if (m_Ended || !source || !destination || source->pixelFormat() != destination->pixelFormat() ||
        source->GLFormat().isDepth || source->GLFormat().isStencilOnly)
        return;
    MetalGLScope scope;
    if (!scope)
        return;
    const GLESDispatch& gl = scope.gl();
    GLuint framebuffers[2] = {};
    gl.GenFramebuffers(2, framebuffers);
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, framebuffers[0]);
    AttachBlitImage(gl, GL_READ_FRAMEBUFFER, *source, sourceSlice, sourceLevel);
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffers[1]);
    AttachBlitImage(gl, GL_DRAW_FRAMEBUFFER, *destination, destinationSlice, destinationLevel);
    const GLint sx = GLint(sourceOrigin.x), sy = GLint(sourceOrigin.y);
    const GLint dx = GLint(destinationOrigin.x), dy = GLint(destinationOrigin.y);
    const GLint w = GLint(sourceSize.width), h = GLint(sourceSize.height);
    // GL takes corners, not sizes: origin (2, 3) with size 4 by 5 becomes (2, 3) to (6, 8). Both
    // rectangles have the same size, so nothing is scaled. The z origins and the depth are not
    // used.
    gl.BlitFramebuffer(sx, sy, sx + w, sy + h, dx, dy, dx + w, dy + h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    gl.DeleteFramebuffers(2, framebuffers);
}

// From here on, commands on this encoder are still logged but do nothing.
void MTLBlitCommandEncoder::endEncoding()
{
    LogMetalCall(this, "endEncoding");
    m_Ended = true;
}
