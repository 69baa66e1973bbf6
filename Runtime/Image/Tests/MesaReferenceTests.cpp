// Cross-check of the ETC2 and S3TC decoders against Mesa's: random blocks
// are uploaded as compressed textures, drawn texel for texel into an RGBA8
// framebuffer and read back. The GL context is made here directly through
// EGL (surfaceless); without one the tests are skipped.
#include "Runtime/Image/CompressedTextureDecoding.h"
#include "Runtime/Image/ImageSizes.h"
#include "Runtime/Image/TextureFormat.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace
{
// Values that GL_EXT_texture_compression_s3tc defines and the core ES 3.0 header does not. DXT1
// uses the RGB variant, where the transparent index of three-colour blocks reads back as black
// with alpha 255, so the decoder is held to opaque output.
constexpr GLenum kCompressedRGB_DXT1 = 0x83F0;
constexpr GLenum kCompressedRGBA_DXT3 = 0x83F2;
constexpr GLenum kCompressedRGBA_DXT5 = 0x83F3;

// Owns an EGL display and an ES 3 context, current on the constructing thread for the object's
// lifetime. The constructor reports no errors: each failed step leaves the context handle empty,
// and callers must check Ready before making GL calls.
class MesaContext
{
public:
    MesaContext()
    {
        // This is an extension function, so it has to be looked up at run time and may be null.
        auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay == nullptr)
            return;
        // The surfaceless platform needs no window system, so the test can run on a machine
        // without a display.
        m_Display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (m_Display == EGL_NO_DISPLAY || !eglInitialize(m_Display, nullptr, nullptr))
            return;
        // The bound API decides which kind of context eglCreateContext makes, so this has to come
        // first.
        eglBindAPI(EGL_OPENGL_ES_API);
        const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_NONE};
        EGLConfig config;
        EGLint count = 0;
        if (!eglChooseConfig(m_Display, configAttributes, &config, 1, &count) || count == 0)
        {
            // No EGL surface is created, so a config without pbuffer support serves as well; the
            // second attempt drops that demand.
            const EGLint any[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_NONE};
            if (!eglChooseConfig(m_Display, any, &config, 1, &count) || count == 0)
                return;
        }
        const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
        m_Context = eglCreateContext(m_Display, config, EGL_NO_CONTEXT, contextAttributes);
        // Making a context current without surfaces needs driver support. On failure the handle is
        // cleared so that Ready is false, and eglTerminate in the destructor releases the context.
        if (m_Context == EGL_NO_CONTEXT || !eglMakeCurrent(m_Display, EGL_NO_SURFACE, EGL_NO_SURFACE, m_Context))
            m_Context = EGL_NO_CONTEXT;
    }
    ~MesaContext()
    {
        if (m_Display == EGL_NO_DISPLAY)
            return;
        // A context that is still current is only marked for deletion, so it is released from the
        // thread before being destroyed.
        eglMakeCurrent(m_Display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (m_Context != EGL_NO_CONTEXT)
            eglDestroyContext(m_Display, m_Context);
        eglTerminate(m_Display);
    }
    bool Ready() const { return m_Context != EGL_NO_CONTEXT; }
    bool HasExtension(const char* name) const
    {
        // The string is null when no context is current, so an extension counts as absent then.
        const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
        return extensions != nullptr && std::strstr(extensions, name) != nullptr;
    }

private:
    EGLDisplay m_Display = EGL_NO_DISPLAY;
    EGLContext m_Context = EGL_NO_CONTEXT;
};

// A compile error fails the running test but does not stop it; the shader is returned either way
// and the caller deletes it.
GLuint Compile(GLenum type, const char* source)
{
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    EXPECT_TRUE(ok);
    return shader;
}

// Draws the texture texel for texel into a width x height RGBA8 target and
// reads it back, rows from the texture's first row.
std::vector<uint8_t> DrawCompressed(GLenum internalFormat, int width, int height, const std::vector<uint8_t>& data)
{
    GLuint texture, renderbuffer, framebuffer;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Only level 0 is uploaded. The default minifying filter expects mipmaps and would leave the
    // texture incomplete, so its texels could not be read.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // GL demands the exact byte count for the format and size. A mismatch raises an error, which
    // the next line turns into a test failure.
    glCompressedTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, GLsizei(data.size()), data.data());
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    glGenRenderbuffers(1, &renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer);
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));

    const GLuint vs = Compile(GL_VERTEX_SHADER, "#version 300 es\n"
                                                "in vec2 p;\n"
                                                "void main() { gl_Position = vec4(p, 0.0, 1.0); }\n");
    // gl_FragCoord lies at pixel centres, such as 5.5, and the conversion to integers cuts it to
    // texel 5. texelFetch then reads that texel without filtering or normalised coordinates.
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, "#version 300 es\n"
                                                  "precision highp float;\n"
                                                  "uniform highp sampler2D t;\n"
                                                  "out vec4 color;\n"
                                                  "void main() { color = texelFetch(t, ivec2(gl_FragCoord.xy), 0); }\n");
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // An attribute location takes effect only at the next link, so it is bound before
    // glLinkProgram and matches index 0 used below.
    glBindAttribLocation(program, 0, "p");
    glLinkProgram(program);
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "t"), 0);

    // Four corners of clip space as a triangle strip. With the viewport at the texture size, each
    // texel gets one fragment. No vertex buffer is bound, so GL reads this array directly and it
    // must live until the draw call.
    const float quad[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glViewport(0, 0, width, height);
    glDisable(GL_BLEND);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, quad);
    glEnableVertexAttribArray(0);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);

    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Row 0 of the framebuffer was drawn from row 0 of the texture, so the result needs no flip
    // before it is compared.
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    glDeleteProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &renderbuffer);
    glDeleteTextures(1, &texture);
    return pixels;
}

// One format pair to compare. Both enums must name the same block layout, since the same bytes go
// to both decoders.
struct Case
{
    const char* name;
    int format;
    GLenum glFormat;
    const char* extension; // null: core in OpenGL ES 3.0
};

// Carries only the parameter; the context is made in the test body, so each format gets a fresh
// one.
class MesaReference : public ::testing::TestWithParam<Case>
{
};

TEST_P(MesaReference, RandomBlocksDecodeAsMesaDecodesThem)
{
    const Case& c = GetParam();
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "Mesa's code generator leaves allocations behind at exit, which the leak checker reports";
#endif
    // Must outlive the drawing below, which relies on the current context and takes no handle to
    // it.
    MesaContext context;
    if (!context.Ready())
        GTEST_SKIP() << "no OpenGL ES 3 context through EGL";
    if (c.extension != nullptr && !context.HasExtension(c.extension))
        GTEST_SKIP() << c.extension << " missing";

    // 256 x 256 gives 64 x 64 = 4096 random blocks per format, enough to reach many block modes.
    constexpr int kWidth = 256, kHeight = 256;
    std::vector<uint8_t> data(size_t(CalculateImageSize(kWidth, kHeight, c.format)));
    // The seed depends on the format alone, so a failing block comes back on each run.
    std::mt19937 rng(uint32_t(c.format) * 7919u);
    for (uint8_t& b : data)
        b = uint8_t(rng());
    const std::vector<uint8_t> mesa = DrawCompressed(c.glFormat, kWidth, kHeight, data);
    // Starts from 0xEE so that pixels the decoder leaves unwritten are likely to show as
    // mismatches.
    std::vector<uint8_t> ours(mesa.size(), 0xEE);
    ASSERT_TRUE(DecompressNativeTextureFormat(c.format, kWidth, kHeight, data.data(), kWidth, kHeight, ours.data()));

    // Both loops stop after 8 mismatches, since one wrong block mode could otherwise print
    // thousands of failures.
    int mismatches = 0;
    for (int y = 0; y < kHeight && mismatches < 8; ++y)
        for (int x = 0; x < kWidth && mismatches < 8; ++x)
        {
            const size_t at = size_t(y * kWidth + x) * 4;
            if (std::memcmp(&ours[at], &mesa[at], 4) == 0)
                continue;
            ++mismatches;
            // Blocks are stored row by row: pixel (5, 6) is in block 1 * 64 + 1 = 65. The size of
            // a block follows from the data, 8 bytes for DXT1 and 16 for DXT5, so the message can
            // list the bytes needed to repeat the failure.
            const size_t block = size_t((y / 4) * (kWidth / 4) + x / 4);
            const size_t blockBytes = data.size() / size_t((kWidth / 4) * (kHeight / 4));
            std::string bytes;
            for (size_t i = 0; i < blockBytes; ++i)
                bytes += std::to_string(data[block * blockBytes + i]) + " ";
            ADD_FAILURE() << c.name << " pixel " << x << "," << y << ": ours " << int(ours[at]) << " " << int(ours[at + 1]) << " "
                          << int(ours[at + 2]) << " " << int(ours[at + 3]) << ", Mesa " << int(mesa[at]) << " " << int(mesa[at + 1])
                          << " " << int(mesa[at + 2]) << " " << int(mesa[at + 3]) << "; block " << bytes;
        }
}

// The ETC2 formats are core in ES 3.0 and need no extension, while the S3TC ones are skipped where
// the driver lacks it. The names become part of the test names, so they may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Formats, MesaReference,
                         ::testing::Values(Case{"ETC2_RGB", kTexFormatETC2_RGB, GL_COMPRESSED_RGB8_ETC2, nullptr},
                                           Case{"ETC2_RGBA1", kTexFormatETC2_RGBA1, GL_COMPRESSED_RGB8_PUNCHTHROUGH_ALPHA1_ETC2, nullptr},
                                           Case{"ETC2_RGBA8", kTexFormatETC2_RGBA8, GL_COMPRESSED_RGBA8_ETC2_EAC, nullptr},
                                           Case{"DXT1", kTexFormatDXT1, kCompressedRGB_DXT1, "GL_EXT_texture_compression_s3tc"},
                                           Case{"DXT3", kTexFormatDXT3, kCompressedRGBA_DXT3, "GL_EXT_texture_compression_s3tc"},
                                           Case{"DXT5", kTexFormatDXT5, kCompressedRGBA_DXT5, "GL_EXT_texture_compression_s3tc"}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });
} // namespace
