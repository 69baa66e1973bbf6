/*
 * Fills tables of GL entry points that a driver may or may not offer, and marks the table of the
 * loaded API level as active. The ES 2.0 loader looks functions up by name when a providing
 * extension is listed; the ES 3.0 loader copies core functions from gGL; both share the lookups
 * for debug and timer functions. gGL must be set up before either runs, and
 * DetectMultisampleGLES20 belongs after LoadExtensionsGLES20, which clears the multisample slots.
 * A null slot means the function cannot be called.
 */
#include "Runtime/GfxDevice/GLES/ExtensionFunctionsGLES.h"

#include "Runtime/Base/MadeOnFirstUse.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

#include <atomic>
#include <string>

namespace
{
// Made on first use and never destroyed, like the graphics services: the
// capability set-up fills the tables before any device exists, and tools and
// tests set devices up with no engine start-up, so no ordered place brackets
// every reader. Readable without a lock: buffer mapping reads it per dynamic
// draw.
constinit std::atomic<ExtensionTablesGLES*> gTables{nullptr};
} // namespace

ExtensionTablesGLES& GetExtensionTablesGLES() { return MadeOnFirstUse(gTables); }

namespace
{
// The slot is overwritten even when the lookup fails, so an earlier pointer is lost unless the
// caller kept a copy. The function type is taken from the slot, so nothing checks that name and
// signature agree.
template <typename Function>
bool LookUp(Function& slot, const char* name)
{
    slot = reinterpret_cast<Function>(gGL->GetProcAddress(name));
    return slot != nullptr;
}

// The name as written, then with "KHR", "OES", "EXT" and "NV" appended.
template <typename Function>
void LookUpWithSuffixes(Function& slot, const char* name)
{
    if (LookUp(slot, name))
        return;
    // The first hit wins: where just glGenQueriesEXT exists, glGenQueries is tried bare, with KHR
    // and with OES before EXT matches. If none does, the slot ends null.
    for (const char* suffix : {"KHR", "OES", "EXT", "NV"})
        if (LookUp(slot, (std::string(name) + suffix).c_str()))
            return;
}

// Each asks for entry points only when the providing extension is listed.
template <typename Function>
void LookUpWithSuffixesIf(bool listed, Function& slot, const char* name)
{
    // A driver can return an address for a function it does not support, so the extension list
    // decides. Clearing first also removes a pointer left by an earlier load.
    slot = nullptr;
    if (listed)
        LookUpWithSuffixes(slot, name);
}

// The second name is also tried when the first extension is listed but its entry point is missing.
template <typename Function>
void LookUpFirstOf(Function& slot, bool firstListed, const char* first, bool secondListed, const char* second)
{
    slot = nullptr;
    if (firstListed)
        LookUp(slot, first);
    if (!slot && secondListed)
        LookUp(slot, second);
}

template <typename Function>
void LookUpIf(bool listed, Function& slot, const char* name)
{
    slot = nullptr;
    if (listed)
        LookUp(slot, name);
}
} // namespace

void LoadOptionalExtensionsGLES(ExtensionFunctionsGLES& table)
{
    const bool markers = QueryGLExtension("GL_EXT_debug_marker");
    LookUpIf(markers, table.PushGroupMarker, "glPushGroupMarkerEXT");
    LookUpIf(markers, table.PopGroupMarker, "glPopGroupMarkerEXT");
    LookUpIf(QueryGLExtension("GL_QCOM_alpha_test"), table.AlphaFunc, "glAlphaFuncQCOM");

    const bool debug = QueryGLExtension("GL_KHR_debug");
    LookUpIf(debug, table.DebugMessageControl, "glDebugMessageControlKHR");
    LookUpIf(debug, table.DebugMessageCallback, "glDebugMessageCallbackKHR");
    // A fallback for drivers that list the extension but answer neither suffixed name. One
    // suffixed hit is enough to skip it, so the two naming styles are not mixed.
    if (debug && !table.DebugMessageControl && !table.DebugMessageCallback)
    {
        LookUp(table.DebugMessageControl, "glDebugMessageControl");
        LookUp(table.DebugMessageCallback, "glDebugMessageCallback");
    }

    const bool timerEXT = QueryGLExtension("GL_EXT_disjoint_timer_query");
    const bool timerNV = QueryGLExtension("GL_NV_timer_query");
    LookUpFirstOf(table.QueryCounter, timerEXT, "glQueryCounterEXT", timerNV, "glQueryCounterNV");
    LookUpFirstOf(table.GetQueryObjectui64v, timerEXT, "glGetQueryObjectui64vEXT", timerNV, "glGetQueryObjectui64vNV");
}

void LoadExtensionsGLES20()
{
    ExtensionTablesGLES& tables = GetExtensionTablesGLES();
    ExtensionFunctionsGLES& table = tables.gles20;
    LoadOptionalExtensionsGLES(table);

    // Either extension brings these query functions, so one of them listed is enough.
    const bool queries =
        QueryGLExtension("GL_EXT_occlusion_query_boolean") || QueryGLExtension("GL_EXT_disjoint_timer_query");
    LookUpWithSuffixesIf(queries, table.GenQueries, "glGenQueries");
    LookUpWithSuffixesIf(queries, table.DeleteQueries, "glDeleteQueries");
    LookUpWithSuffixesIf(queries, table.BeginQuery, "glBeginQuery");
    LookUpWithSuffixesIf(queries, table.EndQuery, "glEndQuery");
    LookUpWithSuffixesIf(queries, table.GetQueryObjectuiv, "glGetQueryObjectuiv");

    const bool programBinary = QueryGLExtension("GL_OES_get_program_binary");
    LookUpIf(programBinary, table.GetProgramBinary, "glGetProgramBinaryOES");
    LookUpIf(programBinary, table.ProgramBinary, "glProgramBinaryOES");

    const bool mapRange = QueryGLExtension("GL_EXT_map_buffer_range");
    const bool mapBuffer = QueryGLExtension("GL_OES_mapbuffer");
    LookUpWithSuffixesIf(mapRange, table.MapBufferRange, "glMapBufferRange");
    LookUpWithSuffixesIf(mapRange, table.FlushMappedBufferRange, "glFlushMappedBufferRange");
    // Both ways of mapping end in the same unmap call, so either extension asks for it.
    LookUpWithSuffixesIf(mapRange || mapBuffer, table.UnmapBuffer, "glUnmapBuffer");

    // Uniform blocks are not part of ES 2.0, so these slots stay null and must be tested before
    // use.
    table.GetActiveUniformBlockiv = nullptr;
    table.GetActiveUniformBlockName = nullptr;
    table.UniformBlockBinding = nullptr;
    table.GetActiveUniformsiv = nullptr;
    table.BindBufferBase = nullptr;
    // This stores the table's address, so the slots filled below are seen through it too.
    tables.active = &table;

    LookUpWithSuffixesIf(QueryGLExtension("GL_EXT_discard_framebuffer"), table.DiscardFramebuffer, "glDiscardFramebufferEXT");
    LookUpWithSuffixesIf(mapBuffer, table.MapBuffer, "glMapBufferOES");
    LookUpWithSuffixesIf(QueryGLExtension("GL_NV_draw_buffers"), table.DrawBuffers, "glDrawBuffersNV");
    // DetectMultisampleGLES20 does the lookups for these functions; loading again after it would
    // wipe its results.
    table.RenderbufferStorageMultisample = nullptr;
    table.ResolveMultisampleFramebuffer = nullptr;
    table.FramebufferTexture2DMultisample = nullptr;
}

void LoadExtensionsGLES30()
{
    ExtensionTablesGLES& tables = GetExtensionTablesGLES();
    ExtensionFunctionsGLES& table = tables.gles30;
    // These are core in ES 3.0 and need no extension check. The pointers are copied as they stand
    // now, so a later change in gGL does not reach the table.
    table.GenQueries = gGL->GenQueries;
    table.DeleteQueries = gGL->DeleteQueries;
    table.BeginQuery = gGL->BeginQuery;
    table.EndQuery = gGL->EndQuery;
    table.GetQueryObjectuiv = gGL->GetQueryObjectuiv;
    table.GetProgramBinary = gGL->GetProgramBinary;
    table.ProgramBinary = gGL->ProgramBinary;
    table.GetActiveUniformBlockiv = gGL->GetActiveUniformBlockiv;
    table.GetActiveUniformBlockName = gGL->GetActiveUniformBlockName;
    table.UniformBlockBinding = gGL->UniformBlockBinding;
    table.GetActiveUniformsiv = gGL->GetActiveUniformsiv;
    table.BindBufferBase = gGL->BindBufferBase;
    table.MapBufferRange = gGL->MapBufferRange;
    table.UnmapBuffer = gGL->UnmapBuffer;
    table.FlushMappedBufferRange = gGL->FlushMappedBufferRange;
    table.RenderbufferStorageMultisample = gGL->RenderbufferStorageMultisample;
    table.DiscardFramebuffer = nullptr;
    table.MapBuffer = nullptr;
    table.ResolveMultisampleFramebuffer = nullptr;
    table.FramebufferTexture2DMultisample = nullptr;
    table.DrawBuffers = nullptr;
    LoadOptionalExtensionsGLES(table);
    tables.active = &table;
}

// A flag becomes true when both functions of its family were found. sampleCountQueryEnum is
// written on success only, so the caller's value stands when neither family is usable. If both
// are, the later IMG or EXT block decides the enum and the storage function.
void DetectMultisampleGLES20(bool& apple, bool& imgOrExt, GLenum& sampleCountQueryEnum)
{
    ExtensionFunctionsGLES& table = GetGLESExtensions();
    apple = false;
    imgOrExt = false;
    const bool appleListed = QueryGLExtension("GL_APPLE_framebuffer_multisample");
    const bool imgListed = QueryGLExtension("GL_IMG_multisampled_render_to_texture");
    const bool extListed = QueryGLExtension("GL_EXT_multisampled_render_to_texture");

    if (appleListed)
    {
        LookUp(table.RenderbufferStorageMultisample, "glRenderbufferStorageMultisampleAPPLE");
        LookUp(table.ResolveMultisampleFramebuffer, "glResolveMultisampleFramebufferAPPLE");
        apple = table.RenderbufferStorageMultisample && table.ResolveMultisampleFramebuffer;
        if (apple)
            sampleCountQueryEnum = GL_MAX_SAMPLES_APPLE;
        else
        {
            // Half a pair is of no use, so a function that was found alone is dropped too.
            table.RenderbufferStorageMultisample = nullptr;
            table.ResolveMultisampleFramebuffer = nullptr;
        }
    }

    if (imgListed || extListed)
    {
        // Kept because the next lookup overwrites the slot the APPLE block filled, even with null.
        const auto appleStorage = table.RenderbufferStorageMultisample;
        // IMG is preferred when both are listed, and a failed IMG lookup does not go on to EXT.
        LookUp(table.RenderbufferStorageMultisample, imgListed ? "glRenderbufferStorageMultisampleIMG"
                                                               : "glRenderbufferStorageMultisampleEXT");
        LookUp(table.FramebufferTexture2DMultisample, imgListed ? "glFramebufferTexture2DMultisampleIMG"
                                                                : "glFramebufferTexture2DMultisampleEXT");
        imgOrExt = table.RenderbufferStorageMultisample && table.FramebufferTexture2DMultisample;
        if (imgOrExt)
            sampleCountQueryEnum = imgListed ? GL_MAX_SAMPLES_IMG : GL_MAX_SAMPLES_EXT;
        else
        {
            // The APPLE path keeps its own storage function.
            table.RenderbufferStorageMultisample = apple ? appleStorage : nullptr;
            table.FramebufferTexture2DMultisample = nullptr;
        }
    }
}
