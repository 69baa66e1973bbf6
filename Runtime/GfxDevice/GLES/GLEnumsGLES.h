#pragma once
// GL enums both devices and their buffers draw and bind with.
#include <GLES3/gl3.h>

// Triangles for topologies without a GL mode of their own (quads arrive as triangles).
GLenum GetPrimitiveModeGLES(int topology);
// Cube maps (dimension 4), 3D textures (3), else 2D.
GLenum GetTextureTargetGLES(int dimension);
