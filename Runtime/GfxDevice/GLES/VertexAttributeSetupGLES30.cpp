/*
 * Applies a described set of vertex attributes to GL and remembers which arrays are enabled, so
 * the next draw toggles only the differences. Pointers are set again for every enabled attribute,
 * while buffer binds are skipped when the name repeats. The remembered mask is right only while
 * other code that toggles attributes updates it too or marks it unknown.
 */
#include "Runtime/GfxDevice/GLES/VertexAttributeSetupGLES30.h"

#include "Platform/GLES/GLESDispatch.h"
#include "Runtime/GfxDevice/GLES/GLES2VBO.h"
#include "Runtime/GfxDevice/GLES/StateCacheGLES20.h"

int VertexInputOfAttributeGLES30(int attribute)
{
    // Input 4 has no attribute: attribute 2 reads input 3 and attribute 3 reads input 5.
    return attribute < 3 ? attribute + 1 : attribute + 2;
}

void SetupVertexAttributesGLES30(EnabledVertexAttributesGLES& enabled, const VertexAttributeSetupGLES30& setup)
{
    static const GLenum kTypes[] = {GL_FLOAT, GL_HALF_FLOAT, GL_UNSIGNED_BYTE, GL_BYTE};
    // With unknown state, every array counts as enabled, so each unused one is disabled
    // explicitly.
    const uint32_t previous = enabled.known ? enabled.mask : 0xFFFFFFFFu;
    // Makes GL agree with `bound` starting at 0; otherwise a client-memory attribute would skip
    // its bind and use a leftover buffer.
    gGL->BindBuffer(GL_ARRAY_BUFFER, 0);
    uint32_t bound = 0;
    for (int a = 0; a < kVertexAttributeCountGLES30; ++a)
    {
        const uint32_t bit = 1u << a;
        if (!(setup.enabledMask & bit))
        {
            if (previous & bit)
                gGL->DisableVertexAttribArray(a);
            continue;
        }
        if (!enabled.known || !(enabled.mask & bit))
            gGL->EnableVertexAttribArray(a);
        // VertexAttribPointer captures the buffer bound at that moment, so the bind must come
        // first.
        if (setup.buffers[a] != bound)
        {
            gGL->BindBuffer(GL_ARRAY_BUFFER, setup.buffers[a]);
            bound = setup.buffers[a];
        }
        const VertexAttributeSetupGLES30::Attribute& attribute = setup.attributes[a];
        const GLenum type = kTypes[attribute.format < 4 ? attribute.format : 0];
        // Byte formats are scaled, so an unsigned 255 reads as 1.0, except in attribute 0, where
        // it reads as 255.0.
        const GLboolean normalized = (attribute.format == 2 || attribute.format == 3) && a != 0;
        gGL->VertexAttribPointer(a, attribute.components, type, normalized, attribute.stride,
                                 reinterpret_cast<const void*>(attribute.offset));
    }
    // Client-memory draws of either version expect no array buffer bound.
    if (bound != 0)
        gGL->BindBuffer(GL_ARRAY_BUFFER, 0);
    // Attributes past the ones this set-up describes were left to it by
    // the OpenGL ES 2.0 path; disable those too.
    if (enabled.known)
        for (int a = kVertexAttributeCountGLES30; a < 32; ++a)
            if (enabled.mask & (1u << a))
                gGL->DisableVertexAttribArray(a);
    enabled.mask = setup.enabledMask;
    enabled.known = true;
}

void ResetVertexAttributeCacheGLES30(EnabledVertexAttributesGLES& enabled)
{
    // The mask has 32 bits, so no attribute beyond that can be tracked.
    const int count = std::min(GetGraphicsCaps().gles.maxVertexAttributes, 32);
    for (int a = 0; a < count; ++a)
        gGL->DisableVertexAttribArray(a);
    enabled = {0, true};
}
