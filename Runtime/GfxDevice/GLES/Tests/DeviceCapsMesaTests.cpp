// The set-ups on real Mesa contexts. Each suite runs in the process whose
// OpenGL ES version Mesa is held to (see GLESVersionTests.cmake).
#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Platform/GLES/GLESDispatch.h"
#include "Platform/GLES/HeadlessContextGLES.h"
#include "Runtime/Base/FileSystem.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/GfxDevice/GLES/DeviceCapsGLES.h"
#include "Runtime/GfxDevice/GLES/ExtensionFunctionsGLES.h"
#include "Runtime/GfxDevice/GLES/ProgramBinaryCacheGLES.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace
{
// The caller owns the context and must keep it alive while it uses gGL. A fatal assertion needs a
// function returning void, so a failure is only recorded here and a null pointer can come back;
// callers assert on it again before making any OpenGL call.
std::unique_ptr<HeadlessContextGLES> CurrentContext(int majorVersion)
{
    std::string error;
    auto context = HeadlessContextGLES::Create(majorVersion, error);
    EXPECT_TRUE(context) << error;
    return context;
}

// A framebuffer bound before the set-up must be bound after it.
GLuint BindSomeFramebuffer()
{
    GLuint framebuffer = 0;
    gGL->GenFramebuffers(1, &framebuffer);
    gGL->BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // The name goes back to the caller, which compares it with the binding after the set-up and
    // deletes it at the end.
    return framebuffer;
}

// Works for any binding query that yields a single integer. Zero is OpenGL's answer when nothing
// is bound.
GLint Bound(GLenum binding)
{
    GLint name = 0;
    gGL->GetIntegerv(binding, &name);
    return name;
}

// The version must stand at the very start of the string (find returns 0), while "llvmpipe" may
// appear anywhere in the renderer name.
void ExpectSharedStrings(const GraphicsCaps& caps, const char* version)
{
    EXPECT_NE(std::string::npos, caps.rendererString.find("llvmpipe")) << caps.rendererString;
    EXPECT_EQ(0u, caps.versionString.find(version)) << caps.versionString;
    EXPECT_EQ(caps.versionString, caps.reportedVersionString);
    EXPECT_EQ(0u, caps.driverVersionString.find("Mesa ")) << caps.driverVersionString;
    // Mesa's software renderer belongs to none of the four families, but the set-up files it under
    // PowerVR, so that family's choices apply in tests on this renderer.
    EXPECT_TRUE(caps.gles.isPowerVR);
    EXPECT_FALSE(caps.gles.isAdreno || caps.gles.isMali || caps.gles.isTegra);
    EXPECT_GT(caps.videoMemoryMB, 0.0f);
    EXPECT_GE(caps.maxTextureSize, 2048);
    EXPECT_GE(caps.maxTexUnits, 8);
    EXPECT_LE(caps.maxTexUnits, 32);
    EXPECT_GT(caps.gles.maxVaryings, 0);
}
} // namespace

TEST(DeviceCapsGLES2Mesa, FilledFromARealContext)
{
    auto context = CurrentContext(2);
    ASSERT_TRUE(context);
    // Bound before the set-up, and never named 0, so a set-up that merely reset the binding to 0
    // would fail the comparison below.
    GLuint framebuffer = BindSomeFramebuffer();
    // Capturing starts before the set-up because the renderer message is expected to be the first
    // print.
    LogCapture log;
    GraphicsCaps caps;
    InitDeviceCapsGLES20(caps);
    ExpectSharedStrings(caps, "OpenGL ES 2.0");
    // Reading the error here shows whether the set-up's own calls, including its render target
    // probes, left one behind.
    EXPECT_EQ(GL_NO_ERROR, gGL->GetError());
    EXPECT_EQ(static_cast<GLint>(framebuffer), Bound(GL_FRAMEBUFFER_BINDING));
    // The test binds no renderbuffer, so any other name would be a leftover of the set-up.
    EXPECT_EQ(0, Bound(GL_RENDERBUFFER_BINDING));

    // What Mesa's OpenGL ES 2.0 lists.
    EXPECT_EQ(&GetExtensionTablesGLES().gles20, GetExtensionTablesGLES().active);
    EXPECT_EQ(kNPOTFull, caps.npotTextures);
    EXPECT_TRUE(caps.hasRenderTargetStencil);
    EXPECT_TRUE(caps.hasRenderToDepthTexture);
    EXPECT_TRUE(caps.hasNativeDepthTexture);
    EXPECT_TRUE(caps.supportsTextureFormat[10]); // DXT1
    EXPECT_TRUE(caps.supportsTextureFormat[34]); // ETC1
    EXPECT_FALSE(caps.supportsTextureFormat[30]); // no PVRTC
    EXPECT_TRUE(caps.supportsRenderTextureFormat[4]); // the probe renders to RGB565
    EXPECT_TRUE(caps.supportsRenderTextureFormat[6]);
    EXPECT_TRUE(caps.gles.hasMapBuffer);
    EXPECT_TRUE(caps.gles.hasDiscardFramebuffer);
    EXPECT_TRUE(caps.gles.hasDebugOutput);
    EXPECT_EQ(4, caps.maxMRTs) << "NV_draw_buffers with NV_fbo_color_attachments";
    EXPECT_FALSE(caps.gles.hasProgramBinaryCache) << "Mesa has no binary format with its shader cache off";
    EXPECT_GT(caps.gles.maxVertexAttributes, 11) << "2.0 keeps the reported count";

    // The slots hold callable entry points of this context.
    const ExtensionFunctionsGLES& table = GetGLESExtensions();
    // These checks are fatal because the slots are called next, and a call through a null pointer
    // would bring down the whole process.
    ASSERT_NE(nullptr, table.GenQueries);
    ASSERT_NE(nullptr, table.DeleteQueries);
    GLuint query = 0;
    table.GenQueries(1, &query);
    EXPECT_NE(0u, query);
    table.DeleteQueries(1, &query);
    ASSERT_NE(nullptr, table.DiscardFramebuffer);
    // GL_COLOR_ATTACHMENT0 is the valid name here because a framebuffer object is still bound; the
    // default framebuffer takes a different set of names.
    const GLenum attachments[] = {GL_COLOR_ATTACHMENT0};
    table.DiscardFramebuffer(GL_FRAMEBUFFER, 1, attachments);
    EXPECT_EQ(GL_NO_ERROR, gGL->GetError());
    // Uniform blocks came with OpenGL ES 3.0, so this slot stays null in the 2.0 table.
    EXPECT_EQ(nullptr, table.UniformBlockBinding);
    EXPECT_FALSE(log.Prints().empty());
    EXPECT_EQ("Renderer: " + caps.rendererString + "\n", log.Prints()[0].text);
    gGL->DeleteFramebuffers(1, &framebuffer);
}

TEST(DeviceCapsGLES3Mesa, FilledFromARealContext)
{
    auto context = CurrentContext(3);
    ASSERT_TRUE(context);
    GLuint framebuffer = BindSomeFramebuffer();
    LogCapture log;
    GraphicsCaps caps;
    InitDeviceCapsGLES30(caps);
    ExpectSharedStrings(caps, "OpenGL ES 3.0");
    EXPECT_EQ(GL_NO_ERROR, gGL->GetError());
    EXPECT_EQ(static_cast<GLint>(framebuffer), Bound(GL_FRAMEBUFFER_BINDING));
    EXPECT_EQ(&GetExtensionTablesGLES().gles30, GetExtensionTablesGLES().active);
    // Capped in this set-up, whereas the 2.0 test expects more than 11 from the same driver.
    EXPECT_LE(caps.gles.maxVertexAttributes, 11);
    EXPECT_EQ(4, caps.maxMRTs);
    EXPECT_TRUE(caps.hasMultiSample);
    EXPECT_GE(caps.gles.maxSamples, 4);
    EXPECT_GE(caps.gles.maxUniformBlockSize, 16384);
    EXPECT_GT(caps.gles.maxVertexUniformComponents, 0);
    EXPECT_TRUE(caps.supportsRenderTextureFormat[11]) << "EXT_color_buffer_float";
    EXPECT_TRUE(caps.supportsTextureFormat[48]) << "KHR_texture_compression_astc_ldr";
    EXPECT_FALSE(caps.gles.hasProgramBinaryCache);

    const ExtensionFunctionsGLES& table = GetGLESExtensions();
    ASSERT_NE(nullptr, table.BindBufferBase);
    ASSERT_NE(nullptr, table.MapBufferRange);
    GLuint buffer = 0;
    gGL->GenBuffers(1, &buffer);
    gGL->BindBuffer(GL_ARRAY_BUFFER, buffer);
    // Mapping needs existing storage, so the 16 bytes are allocated first and the mapped range
    // covers exactly these. UnmapBuffer returns GL_TRUE when the contents stayed intact while
    // mapped.
    gGL->BufferData(GL_ARRAY_BUFFER, 16, nullptr, GL_DYNAMIC_DRAW);
    void* mapped = table.MapBufferRange(GL_ARRAY_BUFFER, 0, 16, GL_MAP_WRITE_BIT);
    EXPECT_NE(nullptr, mapped);
    EXPECT_EQ(GL_TRUE, table.UnmapBuffer(GL_ARRAY_BUFFER));
    gGL->DeleteBuffers(1, &buffer);
    // The 2.0 table fills this slot on the same driver; the 3.0 table leaves it null.
    EXPECT_EQ(nullptr, table.DiscardFramebuffer);
    EXPECT_EQ(GL_NO_ERROR, gGL->GetError());
    gGL->DeleteFramebuffers(1, &framebuffer);
}

// Runs with Mesa's shader cache pointed at the build tree.
TEST(ProgramBinaryCacheMesa, OnWithMesasShaderCache)
{
    TempFolder folder;
    const std::string& home = folder.Path();
    std::string previous = GetApplicationHomePath();
    // The cache folder is derived from the home path, so the path is set before either set-up
    // runs. The temporary folder outlives the loop.
    SetApplicationHomePath(home);
    // Each context is a local of the loop body, so it is destroyed before the next one is made.
    // Both versions must arrive at the same cache folder.
    for (int version : {3, 2})
    {
        auto context = CurrentContext(version);
        ASSERT_TRUE(context);
        LogCapture log;
        GraphicsCaps caps;
        if (version == 3)
            InitDeviceCapsGLES30(caps);
        else
            InitDeviceCapsGLES20(caps);
        EXPECT_TRUE(caps.gles.hasProgramBinaryCache) << version;
        EXPECT_EQ(home + "/Library/Caches/RuvovShaderCache/", GetProgramBinaryCacheFolderGLES());
        EXPECT_TRUE(IsDirectoryCreated(GetProgramBinaryCacheFolderGLES()));
        // Program binaries are core in OpenGL ES 3.0 and an extension in 2.0, yet both tables must
        // fill the same two slots.
        EXPECT_NE(nullptr, GetGLESExtensions().GetProgramBinary);
        EXPECT_NE(nullptr, GetGLESExtensions().ProgramBinary);
    }
    SetApplicationHomePath(previous);
}
