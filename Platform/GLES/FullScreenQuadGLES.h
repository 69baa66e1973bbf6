#pragma once
// Draws the program over the whole bound framebuffer as one quad: its
// attribute 0 takes clip-space corners, its sampler "t" reads unit 0.
// The program and the vertex array state are left unbound.
#include "Platform/GLES/GLESDispatch.h"

void DrawFullScreenQuadGLES(GLuint program);
