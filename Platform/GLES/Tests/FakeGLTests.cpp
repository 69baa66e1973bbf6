/*
 * Tests the GL test double itself, mostly through gGL, the way code under test reaches it. Each
 * test builds its own FakeGL, so scripts, object names and the call log start fresh, and the
 * previous table returns when it goes out of scope.
 */
#include "Platform/GLES/Testing/FakeGL.h"

#include <gtest/gtest.h>

#include <bit>

TEST(FakeGL, IsTheActiveTableWhileAliveOnly)
{
    const GLESDispatch* before = gGL;
    {
        FakeGL fake;
        EXPECT_EQ(&fake.Dispatch(), gGL);
    }
    EXPECT_EQ(before, gGL);
    // Also shows that no earlier test in the process left a fake installed.
    EXPECT_EQ(&GetRealGLESDispatch(), gGL);
}

TEST(FakeGL, StringsAndIntegersAreScripted)
{
    FakeGL fake;
    EXPECT_EQ(nullptr, gGL->GetString(GL_RENDERER));
    fake.SetString(GL_RENDERER, "PowerVR SGX 543");
    EXPECT_STREQ("PowerVR SGX 543", reinterpret_cast<const char*>(gGL->GetString(GL_RENDERER)));
    fake.SetString(GL_RENDERER, nullptr);
    EXPECT_EQ(nullptr, gGL->GetString(GL_RENDERER));

    // Starts at -1 so that an answer of 0 can be told from a variable that was never written.
    GLint value = -1;
    gGL->GetIntegerv(GL_MAX_TEXTURE_SIZE, &value);
    EXPECT_EQ(0, value);
    fake.SetInteger(GL_MAX_TEXTURE_SIZE, 4096);
    gGL->GetIntegerv(GL_MAX_TEXTURE_SIZE, &value);
    EXPECT_EQ(4096, value);
}

TEST(FakeGL, EveryCallIsLoggedWithItsArguments)
{
    FakeGL fake;
    gGL->Uniform4f(3, 1.5f, 0.0f, -2.0f, 4.0f);
    gGL->Enable(GL_BLEND);
    gGL->Enable(GL_DEPTH_TEST);
    ASSERT_EQ(3u, fake.Calls().size());
    EXPECT_EQ("glUniform4f", fake.Calls()[0].name);
    // Floats are logged by their bits, read as a signed 32-bit value and then widened: 1.5f is
    // 0x3FC00000, and -2.0f (0xC0000000) becomes a negative number. The outer parentheses keep the
    // macro from splitting the list at its commas.
    EXPECT_EQ((std::vector<std::int64_t>{3, std::bit_cast<std::int32_t>(1.5f), 0, std::bit_cast<std::int32_t>(-2.0f),
                                         std::bit_cast<std::int32_t>(4.0f)}),
              fake.Calls()[0].args);
    EXPECT_EQ(2, fake.CountCalls("glEnable"));
    // Index 2 is the second glEnable, as the log keeps call order across different functions.
    EXPECT_EQ(GL_DEPTH_TEST, fake.Calls()[2].args[0]);
    fake.ClearCalls();
    EXPECT_TRUE(fake.Calls().empty());
}

TEST(FakeGL, ObjectsGetNamesAndBindingsAreTracked)
{
    FakeGL fake;
    GLuint framebuffer = 0, renderbuffer = 0, textures[2] = {};
    gGL->GenFramebuffers(1, &framebuffer);
    gGL->GenRenderbuffers(1, &renderbuffer);
    gGL->GenTextures(2, textures);
    EXPECT_NE(0u, framebuffer);
    // The fake draws names from one counter for all kinds of object, so even a framebuffer and a
    // renderbuffer differ. Real GL gives no such promise.
    EXPECT_NE(framebuffer, renderbuffer);
    EXPECT_NE(textures[0], textures[1]);
    EXPECT_EQ(2u, fake.LiveTextures());

    gGL->BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gGL->BindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    GLint bound = 0;
    gGL->GetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(static_cast<GLint>(framebuffer), bound);
    gGL->GetIntegerv(GL_RENDERBUFFER_BINDING, &bound);
    EXPECT_EQ(static_cast<GLint>(renderbuffer), bound);

    // Deleting a bound object unbinds it, as GL does.
    gGL->DeleteFramebuffers(1, &framebuffer);
    gGL->DeleteTextures(2, textures);
    EXPECT_EQ(0u, fake.BoundFramebuffer());
    EXPECT_EQ(0u, fake.LiveFramebuffers());
    EXPECT_EQ(0u, fake.LiveTextures());
    // The renderbuffer was not deleted, so it must survive the deletion of the other kinds.
    EXPECT_EQ(1u, fake.LiveRenderbuffers());
}

TEST(FakeGL, FramebufferStatusFollowsTheRuleOnTheColourTexture)
{
    FakeGL fake;
    EXPECT_EQ(static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE), gGL->CheckFramebufferStatus(GL_FRAMEBUFFER));
    // Accepts only a 5-6-5 colour texture. The null check comes first because the rule also runs
    // when nothing is attached.
    fake.SetFramebufferStatusRule([](const FakeGLTexture* color) -> GLenum {
        return color && color->type == GL_UNSIGNED_SHORT_5_6_5 ? GL_FRAMEBUFFER_COMPLETE
                                                                : GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT;
    });
    GLuint framebuffer = 0, texture = 0;
    gGL->GenFramebuffers(1, &framebuffer);
    gGL->GenTextures(1, &texture);
    gGL->BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // Nothing is attached yet, so the rule receives null.
    EXPECT_EQ(static_cast<GLenum>(GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT), gGL->CheckFramebufferStatus(GL_FRAMEBUFFER));
    gGL->BindTexture(GL_TEXTURE_2D, texture);
    gGL->TexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 8, 8, 0, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, nullptr);
    gGL->FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    EXPECT_EQ(static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE), gGL->CheckFramebufferStatus(GL_FRAMEBUFFER));
    // Redefining the attached texture changes the answer without attaching it again: the rule sees
    // the texture as it is at the time of the query.
    gGL->TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 8, 8, 0, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, nullptr);
    EXPECT_EQ(static_cast<GLenum>(GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT), gGL->CheckFramebufferStatus(GL_FRAMEBUFFER));
}

TEST(FakeGL, EntryPointsAnswerOnlyScriptedNamesAndLookupsAreLogged)
{
    FakeGL fake;
    // A lookup that fails is logged too, which is why this name appears twice in the list below.
    EXPECT_EQ(nullptr, gGL->GetProcAddress("glDiscardFramebufferEXT"));
    fake.AddEntryPoints({"glDiscardFramebufferEXT", "glSomethingNV"});
    void* discard = gGL->GetProcAddress("glDiscardFramebufferEXT");
    ASSERT_NE(nullptr, discard);
    EXPECT_NE(nullptr, gGL->GetProcAddress("glSomethingNV"));
    EXPECT_EQ((std::vector<std::string>{"glDiscardFramebufferEXT", "glDiscardFramebufferEXT", "glSomethingNV"}),
              fake.LookedUpNames());

    const GLenum attachments[] = {GL_COLOR_ATTACHMENT0};
    // GetProcAddress returns an untyped pointer, so it has to be cast to the entry point's real
    // signature before the call. The call then lands in the log under the scripted name.
    reinterpret_cast<void (*)(GLenum, GLsizei, const GLenum*)>(discard)(GL_FRAMEBUFFER, 1, attachments);
    ASSERT_EQ(1, fake.CountCalls("glDiscardFramebufferEXT"));
    EXPECT_EQ(GL_FRAMEBUFFER, fake.Calls().back().args[0]);
}
