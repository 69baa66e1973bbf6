#pragma once
// Test helpers on a current context: draw a program's texture sampler "t"
// (unit 0) over the bound framebuffer, and read a square of it back as RGBA.
#include "Platform/GLES/GLESDispatch.h"

#include <cstdint>
#include <vector>

inline void DrawFullScreenQuad(GLuint program)
{
    gGL->UseProgram(program);
    gGL->Uniform1i(gGL->GetUniformLocation(program, "t"), 0);
    static const float kQuad[8] = {-1, -1, 1, -1, -1, 1, 1, 1};
    gGL->BindBuffer(GL_ARRAY_BUFFER, 0);
    gGL->EnableVertexAttribArray(0);
    gGL->VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, kQuad);
    gGL->DrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    gGL->DisableVertexAttribArray(0);
    gGL->UseProgram(0);
}

inline std::vector<uint8_t> ReadSquareRGBA(int size)
{
    std::vector<uint8_t> pixels(size_t(size) * size * 4);
    gGL->PixelStorei(GL_PACK_ALIGNMENT, 1);
    gGL->ReadPixels(0, 0, size, size, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}
