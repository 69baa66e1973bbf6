#pragma once
// Test helper on a current context: read a square of the bound framebuffer
// back as RGBA (DrawFullScreenQuadGLES draws a program over it).
#include "Platform/GLES/FullScreenQuadGLES.h"

#include <cstdint>
#include <vector>

inline std::vector<uint8_t> ReadSquareRGBA(int size)
{
    std::vector<uint8_t> pixels(size_t(size) * size * 4);
    gGL->PixelStorei(GL_PACK_ALIGNMENT, 1);
    gGL->ReadPixels(0, 0, size, size, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}
