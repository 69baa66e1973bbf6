/*
 * Checks how driver strings, limits and entry points become graphics caps. The first two tests
 * feed tables of inputs to plain functions. The others script a fake GL, run InitSharedCapsGLES20
 * and then look at the filled caps, the captured log or the recorded GL calls, so the scripting
 * has to come before that call. Tests that loop over cases fill a new GraphicsCaps in each round,
 * which keeps a flag set by one case from showing up in the next. The fake itself lives through
 * the whole test and keeps what was added to it.
 */
#include "Runtime/GfxDevice/GLES/SharedCapsGLES.h"

#include "Runtime/GfxDevice/GLES/ExtensionFunctionsGLES.h"
#include "Runtime/GfxDevice/GLES/Tests/CapsTestSupport.h"

// The driver text is whatever follows the third blank, provided the first three tokens look right.
// "OpenGL ES 3.0 " ends in its third blank and gives an empty text, while "OpenGL ES 3.0" has only
// two and gives "n/a". Further blanks belong to the result, as in " Driver". The second token only
// has to begin with ES, so ES-CM passes.
TEST(ParseDriverVersionGLES, TextAfterTheThirdToken)
{
    struct Case
    {
        const char* version;
        const char* driver;
    };
    const Case cases[] = {
        {"OpenGL ES 2.0 Build 53.13 - tiled", "Build 53.13 - tiled"},
        {"OpenGL ES 3.0 Mesa 22.3.6", "Mesa 22.3.6"},
        {"OpenGL ES 3.0", "n/a"},
        {"OpenGL ES 3.0 ", ""},
        {"OpenGL ES-CM 1.1 Driver 7", "Driver 7"},
        {"OpenGLES 2.0 Driver", "n/a"},   // the second token is not ES
        {"WebGL ES 2.0 Driver", "n/a"},
        {"OpenGL ES v2.0 Driver", "n/a"}, // the third token does not begin with a digit
        {"OpenGL  ES 2.0 Driver", "n/a"}, // two blanks: the second token is empty
        {"OpenGL ES 2.0  Driver", " Driver"},
        {"OpenGL ES", "n/a"},
        {"", "n/a"},
        {nullptr, "n/a"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.driver, ParseDriverVersionGLES(c.version)) << (c.version ? c.version : "null");
}

TEST(VideoMemoryMBFromPhysicalMemory, QuarterOfTheNextPowerOfTwo)
{
    // The size is rounded up to a power of two and divided by four: 1000 becomes 1024 and gives
    // 256, 1025 becomes 2048 and gives 512. An exact power stays as it is. The quarter of 1 is cut
    // to 0, so a result of zero is possible for tiny inputs as well as for 0.
    const std::pair<int, float> cases[] = {{1024, 256.0f}, {1000, 256.0f}, {1025, 512.0f}, {512, 128.0f},
                                           {3, 1.0f},      {1, 0.0f},      {0, 0.0f},      {16384, 4096.0f}};
    for (const auto& [physical, video] : cases)
        EXPECT_EQ(video, VideoMemoryMBFromPhysicalMemory(physical)) << physical;
}

using SharedCapsGLES = FakeCapsTest;

TEST_F(SharedCapsGLES, NullStringsBecomeUnknownAndTheFailureIsLogged)
{
    // glGetString returns null when it fails, for instance without a current context. Here all
    // four strings fail at once.
    fake.SetString(GL_RENDERER, nullptr);
    fake.SetString(GL_VENDOR, nullptr);
    fake.SetString(GL_VERSION, nullptr);
    fake.SetString(GL_EXTENSIONS, nullptr);
    InitSharedCapsGLES20(caps);
    EXPECT_EQ("<unknown>", caps.rendererString);
    EXPECT_EQ("<unknown>", caps.vendorString);
    EXPECT_EQ("<unknown>", caps.versionString);
    EXPECT_EQ("<unknown>", caps.reportedVersionString);
    // The placeholder does not have the three tokens the version parser asks for, hence its "n/a".
    EXPECT_EQ("n/a", caps.driverVersionString);
    EXPECT_FALSE(caps.gles.hasProgramBinaryCache);
    // Comparing the whole list checks the order of the messages and also that no others were
    // logged.
    std::vector<std::string> texts;
    for (const CapturedPrint& print : log.Prints())
        texts.push_back(print.text);
    EXPECT_EQ((std::vector<std::string>{"Renderer: <unknown>\n", "Vendor:   <unknown>\n", "Version:  <unknown>\n",
                                        "glGetString(GL_EXTENSIONS) - failure\n"}),
              texts);
}

TEST_F(SharedCapsGLES, StringsLimitsAndTheLog)
{
    // Script takes the renderer, the version and the extensions. The vendor it leaves behind is
    // the "Fake Vendor" expected below.
    Script("Fake Renderer", "OpenGL ES 2.0 Build 42", "GL_EXT_a GL_EXT_b");
    fake.SetInteger(GL_MAX_VERTEX_ATTRIBS, 16);
    fake.SetInteger(GL_MAX_VARYING_VECTORS, 10);
    fake.SetInteger(GL_MAX_VERTEX_TEXTURE_IMAGE_UNITS, 4);
    InitSharedCapsGLES20(caps);
    EXPECT_EQ("Fake Renderer", caps.rendererString);
    EXPECT_EQ("Fake Vendor", caps.vendorString);
    EXPECT_EQ("OpenGL ES 2.0 Build 42", caps.reportedVersionString);
    EXPECT_EQ("Build 42", caps.driverVersionString);
    EXPECT_EQ(16, caps.gles.maxVertexAttributes); // capped on 3.0 only
    EXPECT_EQ(10, caps.gles.maxVaryings);
    EXPECT_EQ(4, caps.gles.maxVertexTextureUnits);
    // With no extension to say otherwise, these two fields hold their default enums.
    EXPECT_EQ(static_cast<unsigned>(GL_HALF_FLOAT_OES), caps.gles.halfFloatType);
    EXPECT_EQ(static_cast<unsigned>(GL_MAX_SAMPLES), caps.gles.sampleCountQueryEnum);
    EXPECT_FALSE(caps.hasMultiSample);
    // GL_MAX_SAMPLES is no valid query in plain OpenGL ES 2.0 and would raise a GL error, so the
    // enum may be stored in the caps but must not be sent to the driver.
    for (const FakeGLCall& call : fake.Calls())
    {
        if (call.name == "glGetIntegerv")
        {
            EXPECT_NE(GL_MAX_SAMPLES, call.args[0]) << "maximum samples queried without multisampling";
        }
    }
    EXPECT_TRUE(caps.gles.clearOnBind);
    EXPECT_FALSE(caps.gles.hasUniformBuffers);
    EXPECT_GT(caps.videoMemoryMB, 0.0f);
    // Stops the test when the count is wrong, since the lines below index the list.
    ASSERT_EQ(4u, log.Prints().size());
    EXPECT_EQ("Renderer: Fake Renderer\n", log.Prints()[0].text);
    EXPECT_EQ("Vendor:   Fake Vendor\n", log.Prints()[1].text);
    EXPECT_EQ("Version:  OpenGL ES 2.0 Build 42\n", log.Prints()[2].text);
    // The extension string is logged as it came, without a label like the three before it.
    EXPECT_EQ("GL_EXT_a GL_EXT_b\n", log.Prints()[3].text);
}

TEST_F(SharedCapsGLES, GPUFamilyFromTheRendererAndPowerVRAlwaysSet)
{
    struct Case
    {
        const char* renderer;
        bool mali, adreno, tegra, intel, highPrecision;
    };
    // The family is found by a case-sensitive search in the renderer string. Of these renderers
    // only Adreno and Tegra get the highp fragment default.
    const Case cases[] = {
        {"PowerVR SGX 543", false, false, false, false, false},
        {"Mali-400 MP", true, false, false, false, false},
        {"Adreno (TM) 320", false, true, false, false, true},
        {"NVIDIA Tegra 3", false, false, true, false, true},
        {"Intel(R) HD Graphics", false, false, false, true, false},
        {"adreno mali tegra intel", false, false, false, false, false}, // case-sensitive
        {"llvmpipe (LLVM 15.0.6, 256 bits)", false, false, false, false, false},
    };
    for (const Case& c : cases)
    {
        GraphicsCaps fresh;
        Script(c.renderer, "OpenGL ES 2.0", "");
        InitSharedCapsGLES20(fresh);
        // Holds for all renderers in the table, Mali and llvmpipe included, so this flag cannot
        // tell one family from another.
        EXPECT_TRUE(fresh.gles.isPowerVR) << c.renderer;
        EXPECT_EQ(c.mali, fresh.gles.isMali) << c.renderer;
        EXPECT_EQ(c.adreno, fresh.gles.isAdreno) << c.renderer;
        EXPECT_EQ(c.tegra, fresh.gles.isTegra) << c.renderer;
        EXPECT_EQ(c.intel, fresh.gles.isIntel) << c.renderer;
        EXPECT_EQ(c.highPrecision, fresh.gles.useHighpDefaultFragmentPrecision) << c.renderer;
    }
}

// A flag needs both the extension's name and all of its functions. The first case names three
// extensions but lacks glPopGroupMarkerEXT, glAlphaFuncQCOM and glDebugMessageCallbackKHR, so all
// three flags stay off. The second completes them. The third has the functions but an empty
// extension string, and the flags are off again.
TEST_F(SharedCapsGLES, ExtensionFlagsNeedTheirEntryPoints)
{
    struct Case
    {
        const char* extensions;
        std::vector<const char*> entryPoints;
        bool markers, alphaTest, debugOutput;
    };
    // Entry points once added stay: one of each pair first, then both.
    const Case cases[] = {
        {"GL_EXT_debug_marker GL_QCOM_alpha_test GL_KHR_debug", {"glPushGroupMarkerEXT", "glDebugMessageControlKHR"},
         false, false, false},
        {"GL_EXT_debug_marker GL_QCOM_alpha_test GL_KHR_debug",
         {"glPushGroupMarkerEXT", "glPopGroupMarkerEXT", "glAlphaFuncQCOM", "glDebugMessageControlKHR",
          "glDebugMessageCallbackKHR"},
         true, true, true},
        {"", {"glPushGroupMarkerEXT", "glPopGroupMarkerEXT", "glAlphaFuncQCOM"}, false, false, false},
    };
    for (const Case& c : cases)
    {
        for (const char* name : c.entryPoints)
            fake.AddEntryPoint(name);
        GraphicsCaps fresh;
        Script("Fake", "OpenGL ES 2.0", c.extensions);
        InitSharedCapsGLES20(fresh);
        EXPECT_EQ(c.markers, fresh.gles.hasDebugMarkers) << c.extensions << c.entryPoints.size();
        EXPECT_EQ(c.alphaTest, fresh.gles.hasAlphaTestQCOM) << c.extensions << c.entryPoints.size();
        EXPECT_EQ(c.debugOutput, fresh.gles.hasDebugOutput) << c.extensions << c.entryPoints.size();
    }
}

TEST_F(SharedCapsGLES, MultisamplingDecidesTheSampleQuery)
{
    Script("Fake", "OpenGL ES 2.0", "GL_IMG_multisampled_render_to_texture");
    fake.AddEntryPoints({"glRenderbufferStorageMultisampleIMG", "glFramebufferTexture2DMultisampleIMG"});
    // The two queries get different answers, 4 and 8, so a maxSamples of 4 proves which enum was
    // asked.
    fake.SetInteger(0x9135, 4);
    fake.SetInteger(GL_MAX_SAMPLES, 8);
    InitSharedCapsGLES20(caps);
    EXPECT_TRUE(caps.hasMultiSample);
    EXPECT_TRUE(caps.hasMultiSampleAutoResolve);
    EXPECT_TRUE(caps.gles.hasImgOrExtMSAA);
    EXPECT_FALSE(caps.gles.hasAppleMSAA);
    EXPECT_EQ(0x9135u, caps.gles.sampleCountQueryEnum);
    EXPECT_EQ(4, caps.gles.maxSamples);
}
