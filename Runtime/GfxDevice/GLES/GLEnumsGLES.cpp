/*
 * Maps the engine's topology and dimension numbers to GL enums by plain case selection, with
 * triangles and 2D textures as the fallbacks; the half-float type alone depends on run-time state,
 * the graphics caps.
 */
#include "Runtime/GfxDevice/GLES/GLEnumsGLES.h"

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

#include <GLES2/gl2ext.h>

GLenum GetPrimitiveModeGLES(int topology)
{
    switch (topology)
    {
    case kPrimitiveTriangleStrip: return GL_TRIANGLE_STRIP;
    case kPrimitiveLines: return GL_LINES;
    case kPrimitiveLineStrip: return GL_LINE_STRIP;
    case kPrimitivePoints: return GL_POINTS;
    default: return GL_TRIANGLES;
    }
}

GLenum GetTextureTargetGLES(int dimension)
{
    return dimension == 4 ? GL_TEXTURE_CUBE_MAP : dimension == 3 ? GL_TEXTURE_3D : GL_TEXTURE_2D;
}

GLenum GetHalfFloatTypeGLES()
{
    const unsigned type = GetGraphicsCaps().gles.halfFloatType;
    return type != 0 ? GLenum(type) : GLenum(GL_HALF_FLOAT_OES);
}
