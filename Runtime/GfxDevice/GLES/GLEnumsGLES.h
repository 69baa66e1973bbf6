#pragma once
// GL enums both devices and their buffers draw and bind with.
#include <GLES3/gl3.h>

// Triangles for topologies without a GL mode of their own (quads arrive as triangles).
GLenum GetPrimitiveModeGLES(int topology);
// Cube maps (dimension 4), 3D textures (3), else 2D.
GLenum GetTextureTargetGLES(int dimension);
// The device's type for 16-bit float data: the OES enum on ES 2.0, the core
// one on ES 3.0 (from the caps; the OES enum before the caps are set up).
GLenum GetHalfFloatTypeGLES();
