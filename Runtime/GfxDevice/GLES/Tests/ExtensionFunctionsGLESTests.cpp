/*
 * Runs the GL extension loaders against a fake GL and checks which entry-point names they ask for,
 * in what order, and which table slots take the answers. A test sets the extension string and the
 * entry points on the fake first, then runs a loader, then reads the slots back from the shared
 * tables or from a local one. The shared tables outlive a single test, so the tests that build
 * their own FakeGL call ForgetGLExtensions before and after their work.
 */
#include "Runtime/GfxDevice/GLES/ExtensionFunctionsGLES.h"

#include "Runtime/GfxDevice/GLES/Tests/CapsTestSupport.h"

namespace
{
// Lookups are gated by extension, so dropping a name here takes its entry points out of the lookup
// record and the exact comparison in the order test fails.
const char* kAllLookedUpExtensions =
    "GL_EXT_debug_marker GL_QCOM_alpha_test GL_KHR_debug GL_EXT_disjoint_timer_query GL_NV_timer_query "
    "GL_EXT_occlusion_query_boolean GL_OES_get_program_binary GL_EXT_map_buffer_range GL_OES_mapbuffer "
    "GL_EXT_discard_framebuffer GL_NV_draw_buffers";

// The order of this list is itself part of the expectation: the bare name first, then KHR, OES,
// EXT and NV. glGenQueries gives glGenQueries, glGenQueriesKHR, glGenQueriesOES, glGenQueriesEXT,
// glGenQueriesNV.
std::vector<std::string> WithSuffixes(const std::string& name)
{
    return {name, name + "KHR", name + "OES", name + "EXT", name + "NV"};
}
} // namespace

using ExtensionFunctionsGLES20 = FakeCapsTest;

// No entry point is added to the fake, so each lookup fails and the loader has to walk through its
// whole list of candidates, which makes the full order visible.
TEST_F(ExtensionFunctionsGLES20, NamesAreTriedInTheirOrderWhenNoneIsFound)
{
    Script("Fake", "OpenGL ES 2.0", kAllLookedUpExtensions);
    LoadExtensionsGLES20();

    // These names are tried exactly as written, without the suffix walk. The unsuffixed debug
    // names appear because neither KHR name was found.
    std::vector<std::string> expected = {"glPushGroupMarkerEXT",     "glPopGroupMarkerEXT",       "glAlphaFuncQCOM",
                                         "glDebugMessageControlKHR", "glDebugMessageCallbackKHR", "glDebugMessageControl",
                                         "glDebugMessageCallback",   "glQueryCounterEXT",         "glQueryCounterNV",
                                         "glGetQueryObjectui64vEXT", "glGetQueryObjectui64vNV"};
    for (const char* name : {"glGenQueries", "glDeleteQueries", "glBeginQuery", "glEndQuery", "glGetQueryObjectuiv"})
        for (const std::string& tried : WithSuffixes(name))
            expected.push_back(tried);
    expected.push_back("glGetProgramBinaryOES");
    expected.push_back("glProgramBinaryOES");
    // Names that already end in a suffix go through the same walk, so glMapBufferOES is followed
    // by glMapBufferOESKHR, glMapBufferOESOES and so on.
    for (const char* name : {"glMapBufferRange", "glFlushMappedBufferRange", "glUnmapBuffer", "glDiscardFramebufferEXT",
                             "glMapBufferOES", "glDrawBuffersNV"})
        for (const std::string& tried : WithSuffixes(name))
            expected.push_back(tried);
    // Comparing whole vectors catches a wrong order, a missing name and an extra lookup alike.
    EXPECT_EQ(expected, fake.LookedUpNames());
    EXPECT_EQ(&GetExtensionTablesGLES().gles20, GetExtensionTablesGLES().active);
}

TEST_F(ExtensionFunctionsGLES20, NothingIsAskedForWithoutItsExtension)
{
    // The entry points exist on purpose: a slot that stays null can then be explained by the
    // unlisted extension and not by a failed lookup.
    fake.AddEntryPoints({"glGenQueriesEXT", "glDiscardFramebufferEXT", "glMapBufferOES", "glDrawBuffersNV",
                         "glPushGroupMarkerEXT", "glProgramBinaryOES", "glGetProgramBinaryOES"});
    Script("Fake", "OpenGL ES 2.0", "GL_OES_texture_npot");
    LoadExtensionsGLES20();
    // Stronger than the null slots below, since it shows that the loader did not even ask.
    EXPECT_TRUE(fake.LookedUpNames().empty());
    const ExtensionFunctionsGLES& table = GetExtensionTablesGLES().gles20;
    EXPECT_EQ(nullptr, table.GenQueries);
    EXPECT_EQ(nullptr, table.DiscardFramebuffer);
    EXPECT_EQ(nullptr, table.MapBuffer);
    EXPECT_EQ(nullptr, table.ProgramBinary);
    EXPECT_EQ(nullptr, table.PushGroupMarker);
}

TEST_F(ExtensionFunctionsGLES20, FirstFoundNameFillsTheSlot)
{
    // glGenQueries exists with two suffixes, and EXT wins because it is tried before NV.
    // glUnmapBuffer is found at its OES suffix, the third name tried, while glMapBufferOES is
    // found as written.
    fake.AddEntryPoints({"glGenQueriesEXT", "glGenQueriesNV", "glUnmapBufferOES", "glMapBufferOES",
                         "glDiscardFramebufferEXT"});
    Script("Fake", "OpenGL ES 2.0", "GL_EXT_occlusion_query_boolean GL_OES_mapbuffer GL_EXT_discard_framebuffer");
    LoadExtensionsGLES20();
    const ExtensionFunctionsGLES& table = GetExtensionTablesGLES().gles20;
    GLuint query = 0;
    // Calling through the slot tells which entry point it holds; a null check alone would also
    // accept the NV function.
    EXPECT_EQ("glGenQueriesEXT", CalledName(table.GenQueries, 1, &query));
    EXPECT_EQ("glUnmapBufferOES", CalledName(table.UnmapBuffer, GLenum(GL_ARRAY_BUFFER)));
    EXPECT_EQ("glMapBufferOES", CalledName(table.MapBuffer, GLenum(GL_ARRAY_BUFFER), GLenum(GL_WRITE_ONLY_OES)));
    EXPECT_NE(nullptr, table.DiscardFramebuffer);
    EXPECT_EQ(nullptr, table.MapBufferRange); // its extension is not listed
    EXPECT_EQ(nullptr, table.UniformBlockBinding);
    EXPECT_EQ(nullptr, table.RenderbufferStorageMultisample);
}

// The fallback is decided for the pair, not for each function. In the third case the KHR control
// function exists, so the callback slot stays null although glDebugMessageCallback could be found.
TEST(ExtensionFunctionsGLES, DebugEntryPointsTakeTheUnsuffixedNamesOnlyWithoutEitherKHRName)
{
    struct Case
    {
        std::vector<const char*> entryPoints;
        const char* control;
        const char* callback;
    };
    const Case cases[] = {
        {{"glDebugMessageControlKHR", "glDebugMessageCallbackKHR", "glDebugMessageControl", "glDebugMessageCallback"},
         "glDebugMessageControlKHR", "glDebugMessageCallbackKHR"},
        {{"glDebugMessageControl", "glDebugMessageCallback"}, "glDebugMessageControl", "glDebugMessageCallback"},
        {{"glDebugMessageControlKHR", "glDebugMessageControl", "glDebugMessageCallback"}, "glDebugMessageControlKHR",
         nullptr},
        {{}, nullptr, nullptr},
    };
    for (const Case& c : cases)
    {
        ForgetGLExtensions();
        // A fresh fake for each case keeps the entry points of one case from answering the lookups
        // of the next.
        FakeGL fake;
        fake.SetString(GL_EXTENSIONS, "GL_KHR_debug");
        for (const char* name : c.entryPoints)
            fake.AddEntryPoint(name);
        // The slots must start out null, because the case without entry points expects null in
        // both after loading.
        ExtensionFunctionsGLES table;
        LoadOptionalExtensionsGLES(table);
        // Slots hold what the lookup answered for the expected name.
        auto expected = [&](const char* name) { return name ? fake.Dispatch().GetProcAddress(name) : nullptr; };
        // The number of entry points (4, 2, 3 or 0) differs in each case, so it is enough to name
        // the failing one.
        EXPECT_EQ(expected(c.control), reinterpret_cast<void*>(table.DebugMessageControl)) << c.entryPoints.size();
        EXPECT_EQ(expected(c.callback), reinterpret_cast<void*>(table.DebugMessageCallback)) << c.entryPoints.size();
        ForgetGLExtensions();
    }
}

// A path counts as supported when its extension is listed and both of its functions are found;
// with one missing, its flag turns false and its slots are not left half filled.
TEST(DetectMultisampleGLES20, APPLEIMGAndEXTPaths)
{
    struct Case
    {
        const char* extensions;
        std::vector<const char*> entryPoints;
        bool apple, imgOrExt;
        GLenum queryEnum; // 0: left as it was
        const char* storage; // the function in the storage slot
        bool resolve, textureAttachment;
    };
    // In each pair, index 0 is the storage function and index 1 the resolve or texture attachment
    // function that completes the path.
    const char* appleNames[] = {"glRenderbufferStorageMultisampleAPPLE", "glResolveMultisampleFramebufferAPPLE"};
    const char* imgNames[] = {"glRenderbufferStorageMultisampleIMG", "glFramebufferTexture2DMultisampleIMG"};
    const char* extNames[] = {"glRenderbufferStorageMultisampleEXT", "glFramebufferTexture2DMultisampleEXT"};
    // When the APPLE and IMG paths both succeed, IMG decides the storage function and the query
    // enum, while the APPLE resolve function stays in its slot. The two flags are therefore
    // independent, and both can be true.
    const Case cases[] = {
        {"GL_APPLE_framebuffer_multisample", {appleNames[0], appleNames[1]}, true, false, 0x8D57, appleNames[0], true,
         false},
        {"GL_APPLE_framebuffer_multisample", {appleNames[0]}, false, false, 0, nullptr, false, false},
        {"GL_IMG_multisampled_render_to_texture", {imgNames[0], imgNames[1]}, false, true, 0x9135, imgNames[0], false,
         true},
        {"GL_EXT_multisampled_render_to_texture", {extNames[0], extNames[1]}, false, true, 0x8D57, extNames[0], false,
         true},
        // With both listed the IMG names are used, and only EXT ones exist.
        {"GL_IMG_multisampled_render_to_texture GL_EXT_multisampled_render_to_texture", {extNames[0], extNames[1]},
         false, false, 0, nullptr, false, false},
        {"GL_EXT_multisampled_render_to_texture", {extNames[0]}, false, false, 0, nullptr, false, false},
        {"GL_APPLE_framebuffer_multisample GL_IMG_multisampled_render_to_texture",
         {appleNames[0], appleNames[1], imgNames[0], imgNames[1]}, true, true, 0x9135, imgNames[0], true, true},
        // A failed IMG path leaves the APPLE path its storage function.
        {"GL_APPLE_framebuffer_multisample GL_IMG_multisampled_render_to_texture",
         {appleNames[0], appleNames[1], imgNames[0]}, true, false, 0x8D57, appleNames[0], true, false},
        // Entry points without their extension are never asked for.
        {"", {appleNames[0], appleNames[1], imgNames[0], imgNames[1]}, false, false, 0, nullptr, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.extensions);
        ForgetGLExtensions();
        FakeGL fake;
        fake.SetString(GL_EXTENSIONS, c.extensions);
        for (const char* name : c.entryPoints)
            fake.AddEntryPoint(name);
        ExtensionTablesGLES& tables = GetExtensionTablesGLES();
        // Detection is called directly here, without a loader to prepare the table, so the slots
        // are emptied by hand; otherwise functions found by the previous case could remain.
        tables.gles20 = ExtensionFunctionsGLES();
        tables.active = &tables.gles20;
        // Both flags start as true, so an expected false has to be written by the detection. The
        // enum starts at 0 so that an untouched value can be recognised.
        bool apple = true, imgOrExt = true;
        GLenum queryEnum = 0;
        DetectMultisampleGLES20(apple, imgOrExt, queryEnum);
        EXPECT_EQ(c.apple, apple);
        EXPECT_EQ(c.imgOrExt, imgOrExt);
        EXPECT_EQ(c.queryEnum, queryEnum);
        const ExtensionFunctionsGLES& table = GetExtensionTablesGLES().gles20;
        void* storage = c.storage ? fake.Dispatch().GetProcAddress(c.storage) : nullptr;
        EXPECT_EQ(storage, reinterpret_cast<void*>(table.RenderbufferStorageMultisample));
        EXPECT_EQ(c.resolve, table.ResolveMultisampleFramebuffer != nullptr);
        EXPECT_EQ(c.textureAttachment, table.FramebufferTexture2DMultisample != nullptr);
        ForgetGLExtensions();
    }
}

// The extensions are listed and their entry points exist, so the empty slots at the end show that
// the 3.0 loader passes them over, not that they were unavailable.
TEST(LoadExtensionsGLES30, CoreSlotsComeFromTheDispatchTable)
{
    ForgetGLExtensions();
    FakeGL fake;
    fake.SetString(GL_EXTENSIONS, "GL_EXT_discard_framebuffer GL_OES_mapbuffer GL_NV_draw_buffers");
    fake.AddEntryPoints({"glDiscardFramebufferEXT", "glMapBufferOES", "glDrawBuffersNV"});
    LoadExtensionsGLES30();
    const ExtensionFunctionsGLES& table = GetExtensionTablesGLES().gles30;
    EXPECT_EQ(&table, GetExtensionTablesGLES().active);
    EXPECT_EQ(fake.Dispatch().GenQueries, table.GenQueries);
    EXPECT_EQ(fake.Dispatch().ProgramBinary, table.ProgramBinary);
    EXPECT_EQ(fake.Dispatch().BindBufferBase, table.BindBufferBase);
    EXPECT_EQ(fake.Dispatch().RenderbufferStorageMultisample, table.RenderbufferStorageMultisample);
    EXPECT_EQ(fake.Dispatch().UnmapBuffer, table.UnmapBuffer);
    // The OpenGL ES 2.0 extension slots stay empty on 3.0.
    EXPECT_EQ(nullptr, table.DiscardFramebuffer);
    EXPECT_EQ(nullptr, table.MapBuffer);
    EXPECT_EQ(nullptr, table.DrawBuffers);
    EXPECT_EQ(nullptr, table.ResolveMultisampleFramebuffer);
    EXPECT_EQ(nullptr, table.FramebufferTexture2DMultisample);
    ForgetGLExtensions();
}
