#pragma once
// How each pixel format the stand-in can hold is kept in OpenGL ES 3.0.
#include "Platform/Metal/MetalConstants.h"

#include <GLES3/gl3.h>

struct MetalPixelFormatGL
{
    GLenum internalFormat = 0; // 0: the format cannot be held
    GLenum format = 0;         // upload and read-back layout
    GLenum type = 0;
    int bytesPerPixel = 0;     // as the framework lays rows out
    bool swapRedBlue = false;  // BGRA kept as RGBA: rows are swizzled on the way in and out
    bool alphaOnly = false;    // A8 kept as R8: sampled through a swizzle as (0, 0, 0, red)
    bool isDepth = false;
    bool hasStencil = false;
    bool isStencilOnly = false;
    // Held as RGBA8 filled with the don't-care colour: uploads are recorded
    // and not decoded.
    bool isPatternOnly = false;
};

MetalPixelFormatGL GetMetalPixelFormatGL(NSUInteger pixelFormat);
