/*
 * Feeds one four-corner strip from client memory through the active GL table.
 */
#include "Platform/GLES/FullScreenQuadGLES.h"

void DrawFullScreenQuadGLES(GLuint program)
{
    gGL->UseProgram(program);
    gGL->Uniform1i(gGL->GetUniformLocation(program, "t"), 0);
    static const float kQuad[8] = {-1, -1, 1, -1, -1, 1, 1, 1};
    // With no buffer bound, kQuad is read as an address, not as a buffer offset.
    gGL->BindBuffer(GL_ARRAY_BUFFER, 0);
    gGL->EnableVertexAttribArray(0);
    gGL->VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, kQuad);
    gGL->DrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    gGL->DisableVertexAttribArray(0);
    gGL->UseProgram(0);
}
