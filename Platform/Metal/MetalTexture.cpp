/*
 * Builds GL storage for a texture descriptor and moves pixels between caller memory and that
 * storage. Create checks the descriptor, then CreateStorage picks a renderbuffer or a texture
 * target once, and the later methods branch on that choice. Uploads and read-back convert between
 * the caller's row layout and the one GL uses, including the red and blue order. Each method that
 * touches GL opens a MetalGLScope first and gives up quietly when it fails. Pixel-store values and
 * bindings are put back to GL defaults after use, because the other methods count on them.
 */
#include "Platform/Metal/MetalTexture.h"

#include "Platform/Metal/MetalGLContext.h"
#include "Platform/Metal/MetalStandIn.h"

#include <algorithm>
#include <cstring>
#include <vector>

MTLTexture* MTLTexture::Create(const MTLTextureDescriptor& descriptor)
{
    // A zero internalFormat marks a pixel format that has no GL counterpart here. Zero sizes are
    // refused before any GL object is made.
    const MetalPixelFormatGL format = GetMetalPixelFormatGL(descriptor.pixelFormat());
    if (!format.internalFormat || descriptor.width() == 0 || descriptor.height() == 0 || descriptor.depth() == 0)
        return nullptr;
    auto* texture = new MTLTexture(descriptor, format);
    if (!texture->CreateStorage())
    {
        // CreateStorage may have generated a GL name before it failed; the destructor that runs on
        // the last release deletes it.
        texture->release();
        return nullptr;
    }
    return texture;
}

MTLTexture::MTLTexture(const MTLTextureDescriptor& d, const MetalPixelFormatGL& format)
    : MTLObject("MTLTexture"), m_Type(d.textureType()), m_PixelFormat(d.pixelFormat()), m_Width(d.width()),
      m_Height(d.height()), m_Depth(d.depth()), m_MipmapLevelCount(std::max<NSUInteger>(1, d.mipmapLevelCount())),
      m_SampleCount(std::max<NSUInteger>(1, d.sampleCount())), m_ArrayLength(std::max<NSUInteger>(1, d.arrayLength())),
      m_GLFormat(format)
{
    // OpenGL ES 3.0 has neither multisampled textures nor stencil-only ones, so both kinds live in
    // a renderbuffer. Such a texture can be rendered to, but replaceRegion and getBytes ignore it.
    m_IsRenderbuffer = m_SampleCount > 1 || m_Type == MTLTextureType2DMultisample || format.isStencilOnly;
}

bool MTLTexture::CreateStorage()
{
    MetalGLScope scope;
    if (!scope)
        return false;
    const GLESDispatch& gl = scope.gl();
    // Reads away an error left by earlier GL calls, so that the check at the end reports on this
    // storage and not on old work.
    gl.GetError();
    const GLsizei width = GLsizei(m_Width), height = GLsizei(m_Height);
    if (m_IsRenderbuffer)
    {
        m_GLTarget = GL_RENDERBUFFER;
        gl.GenRenderbuffers(1, &m_GLName);
        gl.BindRenderbuffer(GL_RENDERBUFFER, m_GLName);
        // A stencil-only texture with one sample passes 0, which GL treats as ordinary
        // single-sample storage.
        gl.RenderbufferStorageMultisample(GL_RENDERBUFFER, m_SampleCount > 1 ? GLsizei(m_SampleCount) : 0,
                                          m_GLFormat.internalFormat, width, height);
        gl.BindRenderbuffer(GL_RENDERBUFFER, 0);
        return gl.GetError() == GL_NO_ERROR;
    }
    const GLsizei levels = GLsizei(m_MipmapLevelCount);
    gl.GenTextures(1, &m_GLName);
    switch (m_Type)
    {
    case MTLTextureTypeCube: m_GLTarget = GL_TEXTURE_CUBE_MAP; break;
    case MTLTextureType3D: m_GLTarget = GL_TEXTURE_3D; break;
    case MTLTextureType2DArray: m_GLTarget = GL_TEXTURE_2D_ARRAY; break;
    default: m_GLTarget = GL_TEXTURE_2D; break;
    }
    gl.BindTexture(m_GLTarget, m_GLName);
    // TexStorage allocates all levels at once and fixes their size and format, so uploads can only
    // replace contents. Too many levels raise a GL error: a 4x4 2D texture allows 3, and asking
    // for 4 makes Create return null.
    if (m_GLTarget == GL_TEXTURE_3D)
        gl.TexStorage3D(m_GLTarget, levels, m_GLFormat.internalFormat, width, height, GLsizei(m_Depth));
    else if (m_GLTarget == GL_TEXTURE_2D_ARRAY)
        gl.TexStorage3D(m_GLTarget, levels, m_GLFormat.internalFormat, width, height, GLsizei(m_ArrayLength));
    else
        gl.TexStorage2D(m_GLTarget, levels, m_GLFormat.internalFormat, width, height);
    // Must run while the texture is still bound, as the fill uploads to the current binding.
    if (m_GLFormat.isPatternOnly)
        FillWithDontCareColor(gl);
    if (m_GLFormat.alphaOnly)
    {
        // Alpha-only data is stored in the red channel. The swizzle makes a shader see it as alpha
        // with black colour: a stored byte of 255 samples as (0, 0, 0, 1).
        gl.TexParameteri(m_GLTarget, GL_TEXTURE_SWIZZLE_R, GL_ZERO);
        gl.TexParameteri(m_GLTarget, GL_TEXTURE_SWIZZLE_G, GL_ZERO);
        gl.TexParameteri(m_GLTarget, GL_TEXTURE_SWIZZLE_B, GL_ZERO);
        gl.TexParameteri(m_GLTarget, GL_TEXTURE_SWIZZLE_A, GL_RED);
    }
    gl.BindTexture(m_GLTarget, 0);
    return gl.GetError() == GL_NO_ERROR;
}

void MTLTexture::FillWithDontCareColor(const GLESDispatch& gl) const
{
    // The conversion truncates, so a component of 0.5 becomes 127.
    const uint8_t texel[4] = {uint8_t(kMetalDontCareColor.red * 255), uint8_t(kMetalDontCareColor.green * 255),
                              uint8_t(kMetalDontCareColor.blue * 255), uint8_t(kMetalDontCareColor.alpha * 255)};
    // One buffer sized for level 0 serves the smaller levels too, since every texel in it is the
    // same.
    std::vector<uint8_t> pixels(m_Width * m_Height * 4);
    for (size_t i = 0; i < pixels.size(); i += 4)
        std::memcpy(&pixels[i], texel, 4);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const NSUInteger faces = m_GLTarget == GL_TEXTURE_CUBE_MAP ? 6 : 1;
    for (NSUInteger level = 0; level < m_MipmapLevelCount; ++level)
    {
        // Each side halves per level but stops at 1: an 8x2 texture is 2x1 at level 2, where the
        // plain shift would give a height of 0.
        const GLsizei w = GLsizei(std::max<NSUInteger>(1, m_Width >> level));
        const GLsizei h = GLsizei(std::max<NSUInteger>(1, m_Height >> level));
        for (NSUInteger face = 0; face < faces; ++face)
            gl.TexSubImage2D(GLImageTarget(face), GLint(level), 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    }
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

MTLTexture::~MTLTexture()
{
    MetalGLScope scope;
    // The name is still 0 when CreateStorage stopped before generating one. Renderbuffers and
    // textures have separate GL name spaces, so the delete call must match the kind that was
    // created.
    if (!scope || !m_GLName)
        return;
    if (m_IsRenderbuffer)
        scope.gl().DeleteRenderbuffers(1, &m_GLName);
    else
        scope.gl().DeleteTextures(1, &m_GLName);
}

void MTLTexture::setLabel(const std::string& label)
{
    LogMetalCall(this, "setLabel:", label);
    m_Label = label;
}

// Cube faces are consecutive GL enums starting at positive X. The slice is clamped, so 7 selects
// face 5, negative Z; other targets ignore it.
GLenum MTLTexture::GLImageTarget(NSUInteger slice) const
{
    return m_GLTarget == GL_TEXTURE_CUBE_MAP ? GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + std::min<NSUInteger>(slice, 5))
                                             : m_GLTarget;
}

namespace
{
// Rows of `width` pixels with red and blue exchanged, tightly packed.
std::vector<uint8_t> SwappedRedBlueRows(const uint8_t* source, size_t width, size_t rows, size_t sourceStride)
{
    // The input may have padding after each row, but the output has none. A pixel stored as 10,
    // 20, 30, 255 comes out as 30, 20, 10, 255; green and alpha keep their places.
    std::vector<uint8_t> packed(width * rows * 4);
    for (size_t row = 0; row < rows; ++row)
        for (size_t x = 0; x < width; ++x)
        {
            const uint8_t* in = source + row * sourceStride + x * 4;
            uint8_t* out = &packed[(row * width + x) * 4];
            out[0] = in[2];
            out[1] = in[1];
            out[2] = in[0];
            out[3] = in[3];
        }
    return packed;
}
} // namespace

void MTLTexture::replaceRegion(MTLRegion region, NSUInteger level, const void* bytes, NSUInteger bytesPerRow)
{
    if (IsMetalCallLogEnabled())
        LogMetalCall(this, "replaceRegion:mipmapLevel:withBytes:bytesPerRow:",
                     MetalArgs(region.origin.x, region.origin.y, region.size.width, region.size.height, level,
                               bytesPerRow));
    // The short form addresses slice 0 and treats the region's rows as one whole image.
    replaceRegion(region, level, 0, bytes, bytesPerRow, bytesPerRow * region.size.height);
}

void MTLTexture::replaceRegion(MTLRegion region, NSUInteger level, NSUInteger slice, const void* bytes,
                               NSUInteger bytesPerRow, NSUInteger bytesPerImage)
{
    if (IsMetalCallLogEnabled()) // the argument text costs more than a small level's upload
        LogMetalCall(this, "replaceRegion:mipmapLevel:slice:withBytes:bytesPerRow:bytesPerImage:",
                     MetalArgs(region.origin.x, region.origin.y, region.size.width, region.size.height, level,
                               slice, bytesPerRow, bytesPerImage));
    MetalGLScope scope;
    // Unsupported requests return without an error and leave the texture as it was. Pattern-only
    // formats are skipped so that the fill made at creation stays visible.
    if (!scope || !bytes || m_IsRenderbuffer || m_GLFormat.isDepth || m_GLFormat.isPatternOnly ||
        level >= m_MipmapLevelCount)
        return;
    const GLESDispatch& gl = scope.gl();
    const auto* source = static_cast<const uint8_t*>(bytes);
    std::vector<uint8_t> swapped;
    // GL wants the row stride in pixels, not bytes: 256 bytes at 4 bytes per pixel give 64. A
    // result of 0 tells GL that rows are exactly as wide as the region.
    GLint rowLength = m_GLFormat.bytesPerPixel ? GLint(bytesPerRow / NSUInteger(m_GLFormat.bytesPerPixel)) : 0;
    const NSUInteger depth = std::max<NSUInteger>(1, region.size.depth);
    // Core OpenGL ES 3.0 has no BGRA upload format, so the bytes are reordered on the CPU. The
    // copy is tightly packed, hence the new row length; it must stay alive until the upload call
    // returns.
    if (m_GLFormat.swapRedBlue)
    {
        swapped = SwappedRedBlueRows(source, region.size.width, region.size.height * depth, bytesPerRow);
        source = swapped.data();
        rowLength = GLint(region.size.width);
    }
    // Rows may end at any byte. With the default alignment of 4, GL would step 4 bytes over a
    // 3-byte row and skew the image.
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.PixelStorei(GL_UNPACK_ROW_LENGTH, rowLength);
    gl.BindTexture(m_GLTarget, m_GLName);
    const GLsizei w = GLsizei(region.size.width), h = GLsizei(region.size.height);
    const GLint x = GLint(region.origin.x), y = GLint(region.origin.y);
    if (m_GLTarget == GL_TEXTURE_3D || m_GLTarget == GL_TEXTURE_2D_ARRAY)
    {
        // A volume takes its depth position from the region's origin, an array its layer from the
        // slice argument.
        const GLint z = m_GLTarget == GL_TEXTURE_3D ? GLint(region.origin.z) : GLint(slice);
        // The distance between images is given in rows: 4096 bytes per image at 256 per row make
        // 16. A zero row stride falls back to the region height, which also avoids dividing by
        // zero.
        gl.PixelStorei(GL_UNPACK_IMAGE_HEIGHT,
                       bytesPerRow ? GLint(bytesPerImage / bytesPerRow) : GLint(region.size.height));
        gl.TexSubImage3D(m_GLTarget, GLint(level), x, y, z, w, h, GLsizei(depth), m_GLFormat.format, m_GLFormat.type,
                         source);
        gl.PixelStorei(GL_UNPACK_IMAGE_HEIGHT, 0);
    }
    else
        gl.TexSubImage2D(GLImageTarget(slice), GLint(level), x, y, w, h, m_GLFormat.format, m_GLFormat.type, source);
    // Later uploads set only the values they need, so a row length left here would distort them.
    gl.BindTexture(m_GLTarget, 0);
    gl.PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

void MTLTexture::getBytes(void* bytes, NSUInteger bytesPerRow, MTLRegion region, NSUInteger level) const
{
    LogMetalCall(this, "getBytes:bytesPerRow:fromRegion:mipmapLevel:",
                 MetalArgs(bytesPerRow, region.origin.x, region.origin.y, region.size.width, region.size.height, level));
    MetalGLScope scope;
    if (!scope || !bytes || m_IsRenderbuffer || m_GLFormat.isDepth || m_GLFormat.isStencilOnly ||
        level >= m_MipmapLevelCount)
        return;
    const GLESDispatch& gl = scope.gl();
    // OpenGL ES has no call that reads a texture directly, so the wanted image is attached to a
    // temporary framebuffer and read from there.
    GLuint framebuffer = 0;
    gl.GenFramebuffers(1, &framebuffer);
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    // With no slice parameter, origin.z chooses the image: a depth plane, an array layer or a cube
    // face.
    if (m_GLTarget == GL_TEXTURE_3D || m_GLTarget == GL_TEXTURE_2D_ARRAY)
        gl.FramebufferTextureLayer(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, m_GLName, GLint(level),
                                   GLint(region.origin.z));
    else
        gl.FramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GLImageTarget(region.origin.z), m_GLName,
                                GLint(level));
    // Every colour format reads back as RGBA in its component type, then the
    // framework's layout is packed from it.
    const bool isFloat = m_GLFormat.type == GL_FLOAT || m_GLFormat.type == GL_HALF_FLOAT;
    const size_t w = region.size.width, h = region.size.height;
    // A pixel read back takes 16 bytes as four floats, or 4 bytes otherwise, however few channels
    // the format has.
    std::vector<uint8_t> rgba(w * h * (isFloat ? 16 : 4));
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.ReadPixels(GLint(region.origin.x), GLint(region.origin.y), GLsizei(w), GLsizei(h), GL_RGBA,
                  isFloat ? GL_FLOAT : GL_UNSIGNED_BYTE, rgba.data());
    gl.PixelStorei(GL_PACK_ALIGNMENT, 4);
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    gl.DeleteFramebuffers(1, &framebuffer);
    // Tells how many of the four components read back belong in the caller's pixel.
    const size_t channels = m_GLFormat.format == GL_RED ? 1 : m_GLFormat.format == GL_RG ? 2 : 4;
    const bool packs8Bit = m_GLFormat.type == GL_UNSIGNED_BYTE;
    const bool packs32Bit = m_GLFormat.type == GL_FLOAT;
    if (!packs8Bit && !packs32Bit)
        return; // packed 16-bit and half-float layouts are not read back
    const size_t channelBytes = packs8Bit ? 1 : 4;
    auto* out = static_cast<uint8_t*>(bytes);
    for (size_t row = 0; row < h; ++row)
        for (size_t x = 0; x < w; ++x)
        {
            // Source pixels are always four components wide, while the destination uses the
            // caller's stride and only the real channels. For a two-channel float format, the
            // first 8 of each 16 bytes are copied.
            const uint8_t* in = &rgba[(row * w + x) * 4 * channelBytes];
            uint8_t* pixel = out + row * bytesPerRow + x * channels * channelBytes;
            std::memcpy(pixel, in, channels * channelBytes);
            // Undoes the exchange made on upload, so the caller gets the byte order it supplied.
            if (m_GLFormat.swapRedBlue)
                std::swap(pixel[0], pixel[2]);
        }
}
