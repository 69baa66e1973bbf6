/*
 * Checks surfaceless EGL contexts, the main display built on them, EGL error names and the lookup
 * of GL functions. The GLES2 and GLES3 suites expect different driver versions and cannot pass in
 * the same process. The selected API and the main display are shared by the whole process, so
 * tests that select an API do it through MainDisplayScope, which undoes it.
 */
#include "Platform/GLES/GLESDispatch.h"
#include "Platform/GLES/GetProcAddressGLES.h"
#include "Platform/GLES/HeadlessContextGLES.h"
#include "Platform/GLES/MainDisplayGLES.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
std::string GLString(GLenum name)
{
    const GLubyte* text = gGL->GetString(name);
    // Without a current context the string can be null, and building a std::string from null is
    // undefined; an empty one simply fails the caller's search.
    return text ? reinterpret_cast<const char*>(text) : "";
}

// Draws nothing but a clear into the current framebuffer and reads one pixel.
void ExpectClearReadsBack(int width, int height)
{
    gGL->Viewport(0, 0, width, height);
    gGL->ClearColor(1.0f, 0.0f, 1.0f, 1.0f);
    gGL->Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    unsigned char pixel[4] = {};
    // Reads the far corner, which lies inside the framebuffer only if it really has the requested
    // size. For 32x16 that is pixel (31, 15).
    gGL->ReadPixels(width - 1, height - 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(GL_NO_ERROR, gGL->GetError());
    EXPECT_EQ(255, pixel[0]);
    EXPECT_EQ(0, pixel[1]);
    EXPECT_EQ(255, pixel[2]);
    EXPECT_EQ(255, pixel[3]);
}

void ExpectBackBufferFormats()
{
    GLint bits[4] = {};
    // Renderbuffer queries answer for the bound object, so each buffer is bound before its own
    // queries.
    gGL->BindRenderbuffer(GL_RENDERBUFFER, GetMainDisplayBackBuffer().colorBuffer);
    gGL->GetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_INTERNAL_FORMAT, &bits[0]);
    gGL->BindRenderbuffer(GL_RENDERBUFFER, GetMainDisplayBackBuffer().depthStencilBuffer);
    gGL->GetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_DEPTH_SIZE, &bits[1]);
    gGL->GetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_STENCIL_SIZE, &bits[2]);
    gGL->BindRenderbuffer(GL_RENDERBUFFER, 0);
    EXPECT_EQ(0x8058, bits[0]); // GL_RGBA8
    EXPECT_EQ(24, bits[1]);
    EXPECT_EQ(8, bits[2]);
}

// Selects an API for one test. The destructor also runs when a failed ASSERT leaves the test
// early, so the next test starts with no display and no selection.
struct MainDisplayScope
{
    explicit MainDisplayScope(int api) { SetSelectedRenderingAPI(api); }
    ~MainDisplayScope()
    {
        // The display is shut down while the API it was built for is still the selected one.
        ShutdownMainDisplay();
        SetSelectedRenderingAPI(kRenderingAPINone);
    }
};
} // namespace

// Runs in the process that Mesa holds to OpenGL ES 2.0.
TEST(HeadlessContextGLES2, ContextIsCurrentWithoutASurface)
{
    std::string error;
    auto context = HeadlessContextGLES::Create(2, error);
    ASSERT_TRUE(context) << error;
    // Position 0 requires the version string to begin with this text, not merely contain it.
    EXPECT_EQ(0u, GLString(GL_VERSION).find("OpenGL ES 2.0")) << GLString(GL_VERSION);
    EXPECT_NE(std::string::npos, GLString(GL_EXTENSIONS).find("GL_OES_packed_depth_stencil"));
}

TEST(HeadlessContextGLES2, VersionAboveTheDriversIsAClearError)
{
    std::string error;
    EXPECT_FALSE(HeadlessContextGLES::Create(3, error));
    // The message must name both the version asked for and EGL's own error.
    EXPECT_NE(std::string::npos, error.find("OpenGL ES 3.0")) << error;
    EXPECT_NE(std::string::npos, error.find("EGL_BAD_MATCH")) << error;
}

TEST(HeadlessContextGLES2, UnknownVersionIsRefusedBeforeEGL)
{
    // 1 and 4 are the neighbours of the accepted versions 2 and 3. The refused number appears in
    // the message as given, for example "OpenGL ES -3".
    for (int version : {0, 1, 4, -3})
    {
        std::string error;
        EXPECT_FALSE(HeadlessContextGLES::Create(version, error));
        EXPECT_NE(std::string::npos, error.find("OpenGL ES " + std::to_string(version))) << error;
    }
}

TEST(HeadlessContextGLES2, ProbeSelectsTheNewestVersionTheDriverGives)
{
    MainDisplayScope scope(kRenderingAPINone);
    // With nothing selected, asking for the API makes the driver probe decide. The same question
    // answers ES 3 in the GLES3 suite.
    EXPECT_EQ(kRenderingAPIGLES2, GetSelectedRenderingAPI());
}

TEST(HeadlessContextGLES2, MainDisplayBackBufferTakesClears)
{
    MainDisplayScope scope(kRenderingAPIGLES2);
    // The size is set before initialisation, which creates the back buffer with it.
    SetMainDisplayRenderingSize(32, 16);
    ASSERT_TRUE(InitMainDisplayForGLES()) << GetMainDisplayError();
    const MainDisplayBackBuffer& back = GetMainDisplayBackBuffer();
    EXPECT_NE(0u, back.framebuffer);
    EXPECT_EQ(32, back.width);
    EXPECT_EQ(16, back.height);
    GLint bound = 0;
    gGL->GetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(static_cast<GLint>(back.framebuffer), bound);
    ExpectBackBufferFormats();
    ExpectClearReadsBack(32, 16);

    // A second initialisation keeps the same context and back buffer.
    unsigned framebuffer = back.framebuffer;
    // Releasing the context first makes the second call start with none current. The name was
    // copied beforehand because back is a reference and would follow a rebuilt buffer, hiding the
    // change.
    ClearCurrentContext();
    ASSERT_TRUE(InitMainDisplayForGLES());
    EXPECT_EQ(framebuffer, GetMainDisplayBackBuffer().framebuffer);
}

TEST(HeadlessContextGLES2, ContextCanBeReleasedAndMadeCurrentAgain)
{
    MainDisplayScope scope(kRenderingAPIGLES2);
    ASSERT_TRUE(InitMainDisplayForGLES()) << GetMainDisplayError();
    ClearCurrentContext();
    // A null version string is the sign that no context is current.
    EXPECT_EQ(nullptr, gGL->GetString(GL_VERSION));
    ASSERT_TRUE(MakeMainDisplayContextCurrent());
    EXPECT_NE(nullptr, gGL->GetString(GL_VERSION));
    // Starts as true so that the false below must have been written by the call. The return value
    // tells whether the check could be made, the argument what it found.
    bool lost = true;
    EXPECT_TRUE(CheckGLESContextLost(lost));
    EXPECT_FALSE(lost);
    EXPECT_TRUE(IsGLESContextValid());
}

TEST(HeadlessContextGLES2, DisplayOfAnAPIThatIsNotGLESFails)
{
    MainDisplayScope scope(kRenderingAPIMetal);
    EXPECT_FALSE(InitMainDisplayForGLES());
    // The number in the message is the value of the selected API constant.
    EXPECT_EQ("rendering API 4 is not OpenGL ES", GetMainDisplayError());
    EXPECT_FALSE(MakeMainDisplayContextCurrent());
}

TEST(HeadlessContextGLES2, DisplayOfAMissingVersionFailsNamingTheEGLError)
{
    MainDisplayScope scope(kRenderingAPIGLES3);
    EXPECT_FALSE(InitMainDisplayForGLES());
    EXPECT_NE(std::string::npos, GetMainDisplayError().find("EGL_BAD_MATCH")) << GetMainDisplayError();
}

TEST(HeadlessContextGLES2, PresentedFramesAreCounted)
{
    // The counter belongs to the process and other tests may have raised it, so only the
    // difference is checked. No main display is initialised here, yet both presents count.
    int before = GetPresentedFrameCount();
    PresentMainDisplay();
    PresentMainDisplay();
    EXPECT_EQ(before + 2, GetPresentedFrameCount());
}

// Runs in the process that Mesa holds to OpenGL ES 3.0.
TEST(HeadlessContextGLES3, ContextIsCurrentWithoutASurface)
{
    std::string error;
    auto context = HeadlessContextGLES::Create(3, error);
    ASSERT_TRUE(context) << error;
    EXPECT_EQ(0u, GLString(GL_VERSION).find("OpenGL ES 3.0")) << GLString(GL_VERSION);
    // Two contexts of one display can take turns.
    auto second = HeadlessContextGLES::Create(2, error);
    ASSERT_TRUE(second) << error;
    // Creating the second context made that one current, so the first has to be taken back before
    // its version is read.
    ASSERT_TRUE(context->MakeCurrent(error)) << error;
    EXPECT_EQ(0u, GLString(GL_VERSION).find("OpenGL ES 3.0"));
}

TEST(HeadlessContextGLES3, MainDisplayBackBufferTakesClears)
{
    MainDisplayScope scope(kRenderingAPINone);
    EXPECT_EQ(kRenderingAPIGLES3, GetSelectedRenderingAPI());
    SetMainDisplayRenderingSize(8, 8);
    ASSERT_TRUE(InitMainDisplayForGLES()) << GetMainDisplayError();
    ExpectBackBufferFormats();
    // Reads pixel (7, 7), the last one of the 8x8 back buffer.
    ExpectClearReadsBack(8, 8);
}

TEST(EGLErrorName, NamesKnownCodesAndFormatsOthers)
{
    EXPECT_EQ("EGL_BAD_MATCH", EGLErrorName(0x3009));
    EXPECT_EQ("EGL_SUCCESS", EGLErrorName(0x3000));
    // An unknown code keeps its hexadecimal value in the text, so it can still be looked up.
    EXPECT_EQ("EGL error 0x1234", EGLErrorName(0x1234));
}

TEST(GetProcAddressGLES, CoreNamesFromTheImageExtensionNamesFromEGL)
{
    // The lookup must give the very address this program is linked against, so that a core call
    // goes to the same function through the table, the lookup or directly.
    EXPECT_EQ(reinterpret_cast<void*>(&::glUniform4fv), GetProcAddressGLES("glUniform4fv"));
    EXPECT_EQ(reinterpret_cast<void*>(&::glUniform4fv), reinterpret_cast<void*>(GetRealGLESDispatch().Uniform4fv));
    EXPECT_EQ(&GetProcAddressGLES, GetRealGLESDispatch().GetProcAddress);
    EXPECT_NE(nullptr, GetProcAddressGLES("glDiscardFramebufferEXT"));
    // Empty and null names are answered with null, so callers need no check of their own.
    EXPECT_EQ(nullptr, GetProcAddressGLES(""));
    EXPECT_EQ(nullptr, GetProcAddressGLES(nullptr));
}
