#pragma once
// Optional and version-dependent GL entry points. One table per API version;
// all OpenGL ES code calls them through the active one (GetGLESExtensions()),
// testing a slot, or the capability derived from it, before calling.
// Entry points are asked for only when the extension providing them is
// listed by the context, so a non-null slot can be called.
#include "Platform/GLES/GLESDispatch.h"

#include <GLES2/gl2ext.h>
#include <string>

struct ExtensionFunctionsGLES
{
    PFNGLPUSHGROUPMARKEREXTPROC PushGroupMarker = nullptr;                              // 1
    PFNGLPOPGROUPMARKEREXTPROC PopGroupMarker = nullptr;                                // 2
    PFNGLGENQUERIESPROC GenQueries = nullptr;                                           // 3
    PFNGLDELETEQUERIESPROC DeleteQueries = nullptr;                                     // 4
    PFNGLBEGINQUERYPROC BeginQuery = nullptr;                                           // 5
    PFNGLENDQUERYPROC EndQuery = nullptr;                                               // 6
    PFNGLGETQUERYOBJECTUIVPROC GetQueryObjectuiv = nullptr;                             // 7
    PFNGLGETPROGRAMBINARYPROC GetProgramBinary = nullptr;                               // 8
    PFNGLPROGRAMBINARYPROC ProgramBinary = nullptr;                                     // 9
    PFNGLGETACTIVEUNIFORMBLOCKIVPROC GetActiveUniformBlockiv = nullptr;                 // 10
    PFNGLGETACTIVEUNIFORMBLOCKNAMEPROC GetActiveUniformBlockName = nullptr;             // 11
    PFNGLUNIFORMBLOCKBINDINGPROC UniformBlockBinding = nullptr;                         // 12
    PFNGLGETACTIVEUNIFORMSIVPROC GetActiveUniformsiv = nullptr;                         // 13
    PFNGLBINDBUFFERBASEPROC BindBufferBase = nullptr;                                   // 14
    PFNGLMAPBUFFERRANGEPROC MapBufferRange = nullptr;                                   // 15
    PFNGLUNMAPBUFFERPROC UnmapBuffer = nullptr;                                         // 16
    PFNGLFLUSHMAPPEDBUFFERRANGEPROC FlushMappedBufferRange = nullptr;                   // 17
    PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC RenderbufferStorageMultisample = nullptr;   // 18
    PFNGLALPHAFUNCQCOMPROC AlphaFunc = nullptr;                                         // 19
    PFNGLDEBUGMESSAGECONTROLKHRPROC DebugMessageControl = nullptr;                      // 20
    PFNGLDEBUGMESSAGECALLBACKKHRPROC DebugMessageCallback = nullptr;                    // 21
    PFNGLQUERYCOUNTEREXTPROC QueryCounter = nullptr;                                    // 22
    PFNGLGETQUERYOBJECTUI64VEXTPROC GetQueryObjectui64v = nullptr;                      // 23
    PFNGLDISCARDFRAMEBUFFEREXTPROC DiscardFramebuffer = nullptr;                        // 24
    PFNGLMAPBUFFEROESPROC MapBuffer = nullptr;                                          // 25
    PFNGLRESOLVEMULTISAMPLEFRAMEBUFFERAPPLEPROC ResolveMultisampleFramebuffer = nullptr; // 26
    PFNGLFRAMEBUFFERTEXTURE2DMULTISAMPLEEXTPROC FramebufferTexture2DMultisample = nullptr; // 27
    PFNGLDRAWBUFFERSNVPROC DrawBuffers = nullptr;                                       // 28
};

// The OpenGL ES back end's own record: the tables and the folder the
// program-binary cache writes to. The capability set-up fills them before
// any device exists, and each set-up fills them again.
struct ExtensionTablesGLES
{
    ExtensionFunctionsGLES gles20;
    ExtensionFunctionsGLES gles30;
    // The one of the last device set-up (never null).
    ExtensionFunctionsGLES* active = &gles20;
    // With its trailing "/"; empty unless the last set-up turned the cache on.
    std::string programBinaryCacheFolder;
};

// Made on first use, never destroyed.
ExtensionTablesGLES& GetExtensionTablesGLES();
// The active table.
inline ExtensionFunctionsGLES& GetGLESExtensions() { return *GetExtensionTablesGLES().active; }

// Slots 1, 2, 19 to 23 of the table.
void LoadOptionalExtensionsGLES(ExtensionFunctionsGLES& table);
// Fills the OpenGL ES 2.0 table by name and makes it active; slots 18, 26
// and 27 are left to DetectMultisampleGLES20.
void LoadExtensionsGLES20();
// Fills the OpenGL ES 3.0 table from the core entry points and makes it active.
void LoadExtensionsGLES30();

// APPLE, IMG or EXT multisampling on OpenGL ES 2.0: fills slots 18, 26, 27 of
// the active table, sets the two flags and, on success, the enum with which
// the sample count is queried.
void DetectMultisampleGLES20(bool& apple, bool& imgOrExt, GLenum& sampleCountQueryEnum);
