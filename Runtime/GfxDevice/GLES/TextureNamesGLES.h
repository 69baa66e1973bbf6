#pragma once
// The GL texture object behind an engine texture ID: made on first use and
// recorded in the texture-ID map, so every later query finds the same name.
#include "Runtime/Shaders/TextureID.h"

#include <GLES3/gl3.h>

GLuint EnsureTextureNameGLES(TextureID texture);
