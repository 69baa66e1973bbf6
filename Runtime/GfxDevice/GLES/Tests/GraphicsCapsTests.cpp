/*
 * Checks the lookup of names in an extension list, the kept copy of the driver's list, the
 * defaults of a new capability record and the decision on deferred lighting. A FakeGL plays the
 * driver and counts the calls made to it. The kept list outlives a single test, so the tests that
 * query it forget it both before they start and when they end. The other tests work on plain
 * values or on records of their own.
 */
#include "Runtime/GfxDevice/GraphicsCaps.h"

#include "Platform/GLES/Testing/FakeGL.h"

#include <gtest/gtest.h>

TEST(FindExtensionName, WholeWordsOnly)
{
    struct Case
    {
        const char* list;
        const char* name;
        bool found;
    };
    // "GL_OES_depth" begins both entries but equals neither, so a plain substring search would
    // wrongly find it.
    const char* depth = "GL_OES_depth24 GL_OES_depth_texture";
    const Case cases[] = {
        {depth, "GL_OES_depth", false},
        {depth, "GL_OES_depth_texture", true},
        {depth, "GL_OES_depth24", true},
        {depth, "OES_depth24", false}, // not at a word start
        {"GL_EXT_foo_bar GL_EXT_foo", "GL_EXT_foo", true}, // a later whole-word occurrence counts
        {"GL_EXT_foo_bar GL_EXT_foox", "GL_EXT_foo", false},
        {"GL_A GL_B ", "GL_B", true}, // trailing blank
        {"GL_A", "GL_A", true},
        {"", "GL_A", false},
        {nullptr, "GL_A", false},
        {depth, "GL_OES_depth24 GL_OES_depth_texture", false}, // names with spaces
        {depth, "", false},
        {depth, nullptr, false},
    };
    // Null lists and names are printed as "null", since streaming a null char pointer is
    // undefined.
    for (const Case& c : cases)
        EXPECT_EQ(c.found, FindExtensionName(c.list, c.name))
            << (c.list ? c.list : "null") << " / " << (c.name ? c.name : "null");
}

TEST(QueryGLExtension, KeepsACopyUntilForgotten)
{
    // Drops a list an earlier test may have left, so that the first query has to read this fake.
    ForgetGLExtensions();
    FakeGL fake;
    std::string driverText = "GL_OES_depth24 GL_EXT_sRGB";
    fake.SetString(GL_EXTENSIONS, driverText.c_str());
    EXPECT_TRUE(QueryGLExtension("GL_EXT_sRGB"));
    // The driver's text changes (its context went away): the copy answers.
    fake.SetString(GL_EXTENSIONS, "GL_OES_texture_npot");
    // Each of these two names occurs in just one of the driver's texts, so the pair of answers
    // shows which text was searched.
    EXPECT_TRUE(QueryGLExtension("GL_OES_depth24"));
    EXPECT_FALSE(QueryGLExtension("GL_OES_texture_npot"));
    // Three queries so far, but only the first reached the driver.
    EXPECT_EQ(1, fake.CountCalls("glGetString"));
    ForgetGLExtensions();
    EXPECT_TRUE(QueryGLExtension("GL_OES_texture_npot"));
    // Keeps this fake's text from answering queries in later tests.
    ForgetGLExtensions();
}

TEST(QueryGLExtension, NoListAnswersFalseAndIsAskedAgain)
{
    ForgetGLExtensions();
    FakeGL fake;
    EXPECT_FALSE(QueryGLExtension("GL_EXT_sRGB"));
    EXPECT_FALSE(QueryGLExtension("GL_EXT_sRGB"));
    // A missing list is not remembered: two queries make two driver calls, and a list that turns
    // up later is still picked up.
    EXPECT_EQ(2, fake.CountCalls("glGetString"));
    fake.SetString(GL_EXTENSIONS, "GL_EXT_sRGB");
    EXPECT_TRUE(QueryGLExtension("GL_EXT_sRGB"));
    ForgetGLExtensions();
}

TEST(GraphicsCaps, ConstructionDefaults)
{
    GraphicsCaps caps;
    EXPECT_TRUE(caps.rendererString.empty());
    EXPECT_EQ(20, caps.shaderCaps);
    EXPECT_EQ(16.0f, caps.videoMemoryMB);
    EXPECT_EQ(8, caps.maxLights);
    EXPECT_EQ(8, caps.maxTexUnits);
    EXPECT_EQ(1, caps.maxTexImageUnits);
    EXPECT_EQ(256, caps.maxTextureSize);
    EXPECT_EQ(64, caps.maxCubeMapSize);
    EXPECT_EQ(128, caps.maxRenderTextureSize);
    EXPECT_EQ(1, caps.maxMRTs);
    EXPECT_TRUE(caps.hasPartialClear);
    EXPECT_FALSE(caps.hasDXTCompressionOnLoad);
    // Formats 0 to 14 start out supported and all later ones do not.
    for (int format = 0; format < kTextureFormatCount; ++format)
        EXPECT_EQ(format <= 14, caps.supportsTextureFormat[format]) << format;
    // Only render texture formats 7 and 9 start out supported.
    for (int format = 0; format < kRenderTextureFormatCount; ++format)
        EXPECT_EQ(format == 7 || format == 9, caps.supportsRenderTextureFormat[format]) << format;
    EXPECT_TRUE(caps.CheckGPUSupported().empty());
}

// Starts from a record that meets every need and takes away one capability per row, so a failure
// points at the rule that broke. The memory limit includes 450 itself, and 0 counts as unknown
// rather than as too little.
TEST(GraphicsCaps, DeferredLightingNeedsEveryCapabilityAndEnoughMemory)
{
    GraphicsCaps capable;
    capable.shaderCaps = 30;
    capable.hasRenderToTexture = true;
    // Off by default, as are all render texture formats but 7 and 9, so it has to be switched on
    // here.
    capable.supportsRenderTextureFormat[1] = true;
    capable.hasRenderTargetStencil = true;
    capable.hasTwoSidedStencil = true;
    struct Case
    {
        const char* what;
        // Lambdas without captures convert to plain function pointers, which lets the table hold
        // them.
        void (*change)(GraphicsCaps&);
        int memoryMB;
        bool supported;
    };
    const Case cases[] = {
        {"512 MB", [](GraphicsCaps&) {}, 512, true},
        {"450 MB", [](GraphicsCaps&) {}, 450, true},
        {"449 MB", [](GraphicsCaps&) {}, 449, false},
        {"256 MB", [](GraphicsCaps&) {}, 256, false},
        {"memory not reported", [](GraphicsCaps&) {}, 0, true},
        {"shader level 20", [](GraphicsCaps& c) { c.shaderCaps = 20; }, 512, false},
        {"no render to texture", [](GraphicsCaps& c) { c.hasRenderToTexture = false; }, 512, false},
        {"no depth render texture", [](GraphicsCaps& c) { c.supportsRenderTextureFormat[1] = false; }, 512, false},
        {"no packed depth-stencil", [](GraphicsCaps& c) { c.hasRenderTargetStencil = false; }, 512, false},
        {"no two-sided stencil", [](GraphicsCaps& c) { c.hasTwoSidedStencil = false; }, 512, false},
    };
    for (const Case& c : cases)
    {
        // Each row changes its own copy; otherwise a capability removed by one row would still be
        // missing in the next.
        GraphicsCaps caps = capable;
        c.change(caps);
        EXPECT_EQ(c.supported, IsDeferredLightingSupported(caps, c.memoryMB)) << c.what;
    }
    capable.InitDeferredLightingSupport(); // this host reports its memory (well above 450 MB)
    // The answer is stored in the record itself, whereas the table above checks a returned value.
    EXPECT_TRUE(capable.hasDeferredLighting);
}
