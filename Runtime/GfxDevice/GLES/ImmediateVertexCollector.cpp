/*
 * Issues the GL draw for one collected batch and adds it to the device's frame counters.
 * Attributes and, for quads, the index buffer must be bound before the call.
 */
#include "Runtime/GfxDevice/GLES/ImmediateVertexCollector.h"

#include "Platform/GLES/GLESDispatch.h"
#include "Runtime/GfxDevice/GfxDevice.h"

void DrawImmediateVerticesGLES(GfxDevice& device, int mode, int vertexCount)
{
    const int n = vertexCount;
    int primitives = 0;
    switch (mode)
    {
    case kImmediateTriangles: gGL->DrawArrays(GL_TRIANGLES, 0, n); primitives = n / 3; break;
    case kImmediateTriangleStrip: gGL->DrawArrays(GL_TRIANGLE_STRIP, 0, n); primitives = n - 2; break;
    // 8 vertices give 12 indices and count as 4 triangles. The null pointer means offset 0 in the
    // bound element buffer.
    case kImmediateQuads: gGL->DrawElements(GL_TRIANGLES, 6 * (n / 4), GL_UNSIGNED_SHORT, nullptr); primitives = n / 2; break;
    case kImmediateLines: gGL->DrawArrays(GL_LINES, 0, n); primitives = n / 2; break;
    default: return;
    }
    GfxDrawCounters& counters = device.GetFrameStats().counters;
    ++counters.drawCalls;
    counters.triangles += primitives;
    counters.primitives += primitives;
    counters.vertices += n;
}
