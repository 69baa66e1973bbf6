/*
 * Maps a framework pixel format to the OpenGL ES formats that store it, plus flags for what those
 * alone can't tell, such as swapped channels or alpha kept in red. Each call starts from the
 * struct's defaults, so a format with no case comes back with internalFormat 0, which callers must
 * test before making a texture.
 */
#include "Platform/Metal/MetalPixelFormatGL.h"

MetalPixelFormatGL GetMetalPixelFormatGL(NSUInteger pixelFormat)
{
    MetalPixelFormatGL f;
    auto set = [&f](GLenum internal, GLenum format, GLenum type, int bytes) {
        f.internalFormat = internal;
        f.format = format;
        f.type = type;
        f.bytesPerPixel = bytes;
    };
    switch (pixelFormat)
    {
    // Shares its storage with R8, so only alphaOnly tells the two apart.
    case MTLPixelFormatA8Unorm:
        set(GL_R8, GL_RED, GL_UNSIGNED_BYTE, 1);
        f.alphaOnly = true;
        break;
    case MTLPixelFormatR8Unorm: set(GL_R8, GL_RED, GL_UNSIGNED_BYTE, 1); break;
    case MTLPixelFormatRG8Unorm: set(GL_RG8, GL_RG, GL_UNSIGNED_BYTE, 2); break;
    case MTLPixelFormatB5G6R5Unorm: set(GL_RGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 2); break;
    case MTLPixelFormatABGR4Unorm: set(GL_RGBA4, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 2); break;
    case MTLPixelFormatA1BGR5Unorm:
    case MTLPixelFormatBGR5A1Unorm: set(GL_RGB5_A1, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1, 2); break;
    case MTLPixelFormatR16Float: set(GL_R16F, GL_RED, GL_HALF_FLOAT, 2); break;
    case MTLPixelFormatRG16Float: set(GL_RG16F, GL_RG, GL_HALF_FLOAT, 4); break;
    case MTLPixelFormatR32Float: set(GL_R32F, GL_RED, GL_FLOAT, 4); break;
    case MTLPixelFormatRGBA8Unorm: set(GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, 4); break;
    case MTLPixelFormatRGBA8Unorm_sRGB: set(GL_SRGB8_ALPHA8, GL_RGBA, GL_UNSIGNED_BYTE, 4); break;
    // Core ES 3.0 has no BGRA upload layout, so bytes go up as RGBA and the flag asks for red and
    // blue to be exchanged.
    case MTLPixelFormatBGRA8Unorm:
        set(GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, 4);
        f.swapRedBlue = true;
        break;
    case MTLPixelFormatBGRA8Unorm_sRGB:
        set(GL_SRGB8_ALPHA8, GL_RGBA, GL_UNSIGNED_BYTE, 4);
        f.swapRedBlue = true;
        break;
    case MTLPixelFormatRGBA16Float: set(GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT, 8); break;
    case MTLPixelFormatRGBA32Float: set(GL_RGBA32F, GL_RGBA, GL_FLOAT, 16); break;
    // bytesPerPixel counts the framework's 4-byte depth value, while the GL type takes 8 bytes, a
    // float and a stencil word: a row of 100 pixels is 400 bytes on one side and 800 on the other.
    case MTLPixelFormatDepth32Float:
        // Kept with stencil bits so a pass that pairs it with a separate
        // stencil texture can attach both as one image (GL requires that).
        set(GL_DEPTH32F_STENCIL8, GL_DEPTH_STENCIL, GL_FLOAT_32_UNSIGNED_INT_24_8_REV, 4);
        f.isDepth = true;
        break;
    case MTLPixelFormatDepth24Unorm_Stencil8:
        set(GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8, 4);
        f.isDepth = f.hasStencil = true;
        break;
    case MTLPixelFormatDepth32Float_Stencil8:
        set(GL_DEPTH32F_STENCIL8, GL_DEPTH_STENCIL, GL_FLOAT_32_UNSIGNED_INT_24_8_REV, 8);
        f.isDepth = f.hasStencil = true;
        break;
    case MTLPixelFormatStencil8:
        set(GL_STENCIL_INDEX8, GL_STENCIL_INDEX8, GL_UNSIGNED_BYTE, 1);
        f.isStencilOnly = f.hasStencil = true;
        break;
    // These compressed formats take 2 or 4 bits a pixel, less than a byte, so bytesPerPixel is 0
    // and can't size a row.
    case MTLPixelFormatPVRTC_RGB_2BPP:
    case MTLPixelFormatPVRTC_RGB_2BPP_sRGB:
    case MTLPixelFormatPVRTC_RGB_4BPP:
    case MTLPixelFormatPVRTC_RGB_4BPP_sRGB:
    case MTLPixelFormatPVRTC_RGBA_2BPP:
    case MTLPixelFormatPVRTC_RGBA_2BPP_sRGB:
    case MTLPixelFormatPVRTC_RGBA_4BPP:
    case MTLPixelFormatPVRTC_RGBA_4BPP_sRGB:
        set(GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, 0);
        f.isPatternOnly = true;
        break;
    default: break;
    }
    return f;
}
