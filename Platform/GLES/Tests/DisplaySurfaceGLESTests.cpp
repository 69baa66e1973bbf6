/*
 * Draws a red and a blue half through the display surface functions on a headless context,
 * presents, and reads the system framebuffer back to see what arrived. The fixture builds the
 * state, the surfaces and the engine callbacks; a test then calls RenderHalves, PreparePresentGLES
 * and SystemPixel in that order. The callbacks capture nothing and reach the fixture through two
 * globals, so only one fixture may live at a time. Further tests cover the lookup of the discard
 * entry point, error logging and the limit on frames in flight.
 */
#include "Platform/GLES/DisplaySurfaceGLES.h"
#include "Platform/GLES/GLESDispatch.h"
#include "Platform/GLES/GetProcAddressGLES.h"
#include "Platform/GLES/HeadlessContextGLES.h"
#include "Platform/GLES/Testing/FakeGL.h"

#include <GLES2/gl2ext.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>

namespace
{
// The engine's side for these tests: records are the framebuffer names, the
// back buffer is bound, the blit is the stretch.
void* SurfaceTestRecord(int, void* record, unsigned, unsigned, int, int, bool, int, int)
{
    // An existing record is handed back unchanged. A new one is just a counter value cast to a
    // pointer (1, 2, ...), so it is non-null and distinct but must never be dereferenced.
    static int made = 0;
    return record ? record : reinterpret_cast<void*>(intptr_t(++made));
}
// Read by the setBackBuffer callback. The fixture fills it in after the Create calls, because the
// name is known only once the system surface exists.
unsigned gSurfaceTestSystemFramebuffer = 0;
DisplaySurfaceStateGLES* gSurfaceTestState = nullptr; // the fixture's, for the blit

// The context is declared first and is therefore destroyed last, after the state and the surface.
// The surface and a global point at the fixture's own state member, so the fixture must stay where
// it was built.
struct SurfaceFixture
{
    std::unique_ptr<HeadlessContextGLES> context;
    DisplaySurfaceStateGLES state;
    RuvovDisplaySurfaceGLES surface;

    SurfaceFixture(int api, unsigned systemWidth, unsigned systemHeight, unsigned targetWidth, unsigned targetHeight,
                   int samples)
    {
        std::string error;
        context = HeadlessContextGLES::Create(api, error);
        EXPECT_TRUE(context) << error;
        // The extension query answers no to every name, so whatever a test finds supported comes
        // from the API version alone.
        InitRenderingGLES(state, api, [](const char*) { return false; });
        DisplaySurfaceEngineGLES& engine = state.engine;
        engine.createColor = engine.createDepth = &SurfaceTestRecord;
        engine.setBackBuffer = [](int, void*, void*) { gGL->BindFramebuffer(GL_FRAMEBUFFER, gSurfaceTestSystemFramebuffer); };
        engine.blitOffscreenTargetToBackbuffer = [](unsigned texture, int, int, int width, int height) {
            StretchTextureToFramebufferGLES(gSurfaceTestState->stretch, texture, width, height);
        };
        gSurfaceTestState = &state;
        surface.state = &state;
        surface.api = api;
        surface.context = context.get();
        surface.systemWidth = systemWidth;
        surface.systemHeight = systemHeight;
        // The two sizes decide the path: 320x480 on a 640x960 screen gets an off-screen target,
        // while equal sizes get none.
        surface.targetWidth = targetWidth;
        surface.targetHeight = targetHeight;
        surface.sampleCount = samples;
        surface.color32bit = surface.depth24bit = 1;
        CreateSystemSurfaceGLES(surface);
        CreateTargetSurfaceGLES(surface);
        CreateDepthBufferGLES(surface);
        CreateEngineBuffersGLES(surface);
        gSurfaceTestSystemFramebuffer = surface.systemFramebuffer;
    }
    ~SurfaceFixture()
    {
        // The GL objects go here, in the destructor's body, because the context member is still
        // alive and is released only afterwards.
        DestroySystemSurfaceGLES(surface);
        DestroyTargetSurfaceGLES(surface);
        DestroyDepthBufferGLES(surface);
        ReleaseStretchProgramGLES(state.stretch);
        gSurfaceTestState = nullptr;
    }

    // Left half red, right half blue, in the framebuffer the engine renders into.
    void RenderHalves(unsigned width, unsigned height)
    {
        gGL->BindFramebuffer(GL_FRAMEBUFFER, RenderFramebufferGLES(surface));
        gGL->Viewport(0, 0, GLsizei(width), GLsizei(height));
        // glClear ignores the viewport, so the scissor box is what limits each colour to its half.
        // For a width of 320, red fills x 0 to 159 and blue 160 to 319.
        gGL->Enable(GL_SCISSOR_TEST);
        gGL->Scissor(0, 0, GLsizei(width / 2), GLsizei(height));
        gGL->ClearColor(1, 0, 0, 1);
        gGL->Clear(GL_COLOR_BUFFER_BIT);
        // The right half takes the rest of the width, so an odd width leaves no uncleared column:
        // 5 splits into 2 and 3.
        gGL->Scissor(GLint(width / 2), 0, GLsizei(width - width / 2), GLsizei(height));
        gGL->ClearColor(0, 0, 1, 1);
        gGL->Clear(GL_COLOR_BUFFER_BIT);
        // Left enabled, the scissor would also clip the stretch or the resolve done by the present
        // to the right half.
        gGL->Disable(GL_SCISSOR_TEST);
    }

    std::array<int, 4> SystemPixel(int x, int y)
    {
        // Drawing and presenting can leave another framebuffer bound, and glReadPixels reads the
        // bound one. Rows count from the bottom.
        gGL->BindFramebuffer(GL_FRAMEBUFFER, surface.systemFramebuffer);
        unsigned char pixel[4] = {};
        gGL->ReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        return {pixel[0], pixel[1], pixel[2], pixel[3]};
    }
};

constexpr std::array<int, 4> kRed{255, 0, 0, 255};
constexpr std::array<int, 4> kBlue{0, 0, 255, 255};

// Shared by both API versions. At double size the edge between the colours moves from x = 160 to x
// = 320.
void ExpectStretchedTarget(int api)
{
    SurfaceFixture f(api, 640, 960, 320, 480, 0);
    ASSERT_NE(f.surface.targetColorRT, 0u);
    EXPECT_EQ(f.surface.msaaFramebuffer, 0u);
    EXPECT_NE(f.surface.systemColorBuffer, nullptr) << "off-screen rendering gives the screen records";
    f.RenderHalves(320, 480);
    PreparePresentGLES(f.surface);
    EXPECT_EQ(gGL->GetError(), GLenum(GL_NO_ERROR));
    // The 320-pixel halves cover 640 pixels of the screen.
    EXPECT_EQ(f.SystemPixel(10, 10), kRed);
    // x = 300 and x = 340 lie 20 pixels either side of the edge, clear of any blending there. The
    // last pixel, (639, 959), shows that the stretch reaches the far corner.
    EXPECT_EQ(f.SystemPixel(300, 950), kRed);
    EXPECT_EQ(f.SystemPixel(340, 10), kBlue);
    EXPECT_EQ(f.SystemPixel(639, 959), kBlue);
}

TEST(DisplaySurfaceGLES2, ATargetOfHalfTheSizeIsStretchedOverTheScreen) { ExpectStretchedTarget(2); }
TEST(DisplaySurfaceGLES3, ATargetOfHalfTheSizeIsStretchedOverTheScreen) { ExpectStretchedTarget(3); }

TEST(DisplaySurfaceGLES2, NativeSizeRendersStraightIntoTheSystemBufferAndMSAAIsNotSupported)
{
    // Four samples are asked for, but ES 2 without extensions reports no MSAA, so the request
    // falls back to single-sampled rendering.
    SurfaceFixture f(2, 64, 96, 64, 96, 4);
    EXPECT_FALSE(f.state.support.msaa);
    EXPECT_EQ(f.surface.targetColorRT, 0u);
    EXPECT_EQ(f.surface.msaaFramebuffer, 0u);
    EXPECT_EQ(RenderFramebufferGLES(f.surface), f.surface.systemFramebuffer);
    EXPECT_EQ(f.surface.systemColorBuffer, nullptr);
    EXPECT_EQ(f.surface.depthFormat, unsigned(GL_DEPTH_COMPONENT24_OES)) << "no packed depth-stencil without the extension";
    f.RenderHalves(64, 96);
    PreparePresentGLES(f.surface);
    EXPECT_EQ(f.SystemPixel(1, 1), kRed);
    EXPECT_EQ(f.SystemPixel(63, 95), kBlue);
}

TEST(DisplaySurfaceGLES3, FourSamplesResolveIntoTheSystemBuffer)
{
    // The target has the screen's size, so the samples alone are the reason for a separate
    // framebuffer here.
    SurfaceFixture f(3, 64, 96, 64, 96, 4);
    ASSERT_NE(f.surface.msaaFramebuffer, 0u);
    EXPECT_EQ(f.surface.targetColorRT, 0u);
    EXPECT_EQ(RenderFramebufferGLES(f.surface), f.surface.msaaFramebuffer);
    // ES 3 has packed depth-stencil in its core, so the format is chosen even though the extension
    // query says no.
    EXPECT_EQ(f.surface.depthFormat, unsigned(GL_DEPTH24_STENCIL8_OES));
    gGL->BindFramebuffer(GL_FRAMEBUFFER, f.surface.msaaFramebuffer);
    EXPECT_EQ(gGL->CheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
    f.RenderHalves(64, 96);
    PreparePresentGLES(f.surface);
    EXPECT_EQ(gGL->GetError(), GLenum(GL_NO_ERROR));
    // The halves were drawn into the multisampled framebuffer, so these colours can reach the
    // system framebuffer only through the resolve in PreparePresentGLES.
    EXPECT_EQ(f.SystemPixel(1, 1), kRed);
    EXPECT_EQ(f.SystemPixel(63, 95), kBlue);
}

TEST(DisplaySurfaceGLES2, TheDiscardEntryPointComesFromTheTableOfEachInitialisation)
{
    const auto hasDiscard = [](const char* name) { return std::string(name) == "GL_EXT_discard_framebuffer"; };
    // One state goes through all four initialisations, so each must overwrite the pointer the
    // previous one stored.
    DisplaySurfaceStateGLES state;
    void* faked = nullptr;
    {
        // The inner scope ends the fake and brings the real table back before the next
        // initialisation.
        FakeGL fake;
        fake.AddEntryPoint("glDiscardFramebufferEXT");
        InitRenderingGLES(state, 2, hasDiscard);
        // Kept as a plain address for comparison only; it is not called once the fake is gone.
        faked = reinterpret_cast<void*>(state.support.discardFramebuffer);
        EXPECT_NE(faked, nullptr);
        EXPECT_EQ(fake.LookedUpNames(), std::vector<std::string>{"glDiscardFramebufferEXT"});
    }
    InitRenderingGLES(state, 2, hasDiscard);
    void* real = reinterpret_cast<void*>(state.support.discardFramebuffer);
    EXPECT_EQ(real, GetProcAddressGLES("glDiscardFramebufferEXT"));
    EXPECT_NE(real, faked) << "a present on the real GL would call the fake's recorder";
    InitRenderingGLES(state, 2, [](const char*) { return false; });
    EXPECT_EQ(state.support.discardFramebuffer, nullptr);
    InitRenderingGLES(state, 3, hasDiscard);
    EXPECT_EQ(state.support.discardFramebuffer, nullptr) << "ES 3 invalidates through the core call";
}

TEST(DisplaySurfaceGLES2, AGLErrorIsLoggedWithItsPlaceAndBuildingGoesOn)
{
    std::string error;
    auto context = HeadlessContextGLES::Create(2, error);
    ASSERT_TRUE(context) << error;
    // GL keeps the error flag until glGetError reads it, so the first check prints it and the
    // second finds nothing.
    gGL->BindTexture(0x1234, 1); // GL_INVALID_ENUM
    testing::internal::CaptureStdout();
    CheckGLESError();
    CheckGLESError();
    const std::string out = testing::internal::GetCapturedStdout();
    // Position 0 means the output begins with the message. The later search starts at index 1 to
    // skip this one and would find a second.
    EXPECT_EQ(out.find("OpenGLES error 0x0500 in "), 0u) << out;
    EXPECT_NE(out.find("DisplaySurfaceGLESTests.cpp:"), std::string::npos);
    EXPECT_EQ(out.find("OpenGLES error", 1), std::string::npos) << "the error is read once";
}
} // namespace

// A headless surface has no blocking swap: without a limit a run that never
// reads its frames back lets the driver queue every frame it is handed.
TEST(DisplaySurfaceGLES3, PresentingKeepsAtMostTwoFramesInFlightThroughFences)
{
    SurfaceFixture f(3, 64, 96, 64, 96, 0);
    for (int frame = 0; frame < 6; ++frame)
    {
        f.RenderHalves(64, 96);
        PreparePresentGLES(f.surface);
        PresentGLES(f.surface);
        const FramesInFlightGLES& frames = f.surface.framesInFlight;
        // With a limit of two the counts run 1, 2, 2, 2, 2, 2: from the third frame on, an old
        // fence has to go before a new one is added.
        EXPECT_EQ(CountFramesInFlightGLES(frames), std::min(frame + 1, kMaxFramesInFlightGLES)) << frame;
        for (void* fence : frames.fences)
        {
            if (fence != nullptr)
            {
                // A deleted sync object would answer false, so each stored fence must still be
                // alive.
                EXPECT_TRUE(gGL->IsSync(static_cast<GLsync>(fence))) << frame;
            }
        }
    }
    EXPECT_EQ(gGL->GetError(), GLenum(GL_NO_ERROR));
    DestroySystemSurfaceGLES(f.surface);
    EXPECT_EQ(CountFramesInFlightGLES(f.surface.framesInFlight), 0);
    // Built again so that the fixture's destructor has a system surface to destroy.
    CreateSystemSurfaceGLES(f.surface);
}

TEST(DisplaySurfaceGLES2, PresentingFinishesOnceEveryTwoFramesWithoutFences)
{
    SurfaceFixture f(2, 64, 96, 64, 96, 0);
    for (int frame = 0; frame < 5; ++frame)
    {
        f.RenderHalves(64, 96);
        PreparePresentGLES(f.surface);
        PresentGLES(f.surface);
        // Without fences the count is of presents since the last finish: with a limit of two it
        // runs 1, 0, 1, 0, 1.
        EXPECT_EQ(CountFramesInFlightGLES(f.surface.framesInFlight), (frame + 1) % kMaxFramesInFlightGLES) << frame;
    }
    EXPECT_EQ(f.surface.framesInFlight.fences[0], nullptr);
    EXPECT_EQ(gGL->GetError(), GLenum(GL_NO_ERROR));
}
