#pragma once
// What an OpenGL ES context supports, recorded in the capability record
// before the device is constructed, with the driver workarounds decided once.
// Run with the context current; each starts with the shared set-up.
#include <GLES3/gl3.h>

struct GraphicsCaps;

void InitDeviceCapsGLES20(GraphicsCaps& caps);
void InitDeviceCapsGLES30(GraphicsCaps& caps);

// A colour format that may be rendered to: defined as an 8 x 8 texture.
struct RenderTextureProbeGLES
{
    int renderTextureFormat;
    GLenum format;
    GLenum type;
};

// Marks each candidate supported in caps when a framebuffer with it as the
// colour attachment and a 16-bit depth render buffer is complete. Restores
// the bound framebuffer, render buffer and 2D texture, and deletes what it made.
void ProbeRenderTextureFormatsGLES(GraphicsCaps& caps, const RenderTextureProbeGLES* candidates, int count);
