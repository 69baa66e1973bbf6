#pragma once
// A Mesa context of the process's OpenGL ES version with the capability
// record filled for it, the log captured, and a small colour target to draw
// into and read back.
#include "Platform/GLES/GLESDispatch.h"
#include "Platform/GLES/HeadlessContextGLES.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/GfxDevice/GLES/DeviceCapsGLES.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

class MesaProgramTest : public ::testing::Test
{
protected:
    explicit MesaProgramTest(int majorVersion = 2) : m_MajorVersion(majorVersion) {}

    void SetUp() override
    {
        std::string error;
        context = HeadlessContextGLES::Create(m_MajorVersion, error);
        ASSERT_TRUE(context) << error;
        savedCaps = GetGraphicsCaps();
        if (m_MajorVersion == 2)
            InitDeviceCapsGLES20(GetGraphicsCaps());
        else
            InitDeviceCapsGLES30(GetGraphicsCaps());
        log.Clear();
    }
    void TearDown() override
    {
        if (framebuffer)
            gGL->DeleteFramebuffers(1, &framebuffer);
        if (colorTexture)
            gGL->DeleteTextures(1, &colorTexture);
        GetGraphicsCaps() = savedCaps;
    }

    // A size x size RGBA target, bound, with the viewport on it.
    void MakeTarget(int size)
    {
        gGL->GenTextures(1, &colorTexture);
        gGL->BindTexture(GL_TEXTURE_2D, colorTexture);
        gGL->TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        gGL->GenFramebuffers(1, &framebuffer);
        gGL->BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        gGL->FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture, 0);
        ASSERT_EQ(static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE), gGL->CheckFramebufferStatus(GL_FRAMEBUFFER));
        gGL->Viewport(0, 0, size, size);
        gGL->ClearColor(0, 0, 0, 0);
        gGL->Clear(GL_COLOR_BUFFER_BIT);
    }

    // A quad over the whole target from client memory on attribute 0.
    static void DrawFullScreenQuad()
    {
        static const float kQuad[] = {-1, -1, 0, 1, -1, 0, -1, 1, 0, 1, 1, 0};
        gGL->BindBuffer(GL_ARRAY_BUFFER, 0);
        gGL->VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, kQuad);
        gGL->EnableVertexAttribArray(0);
        gGL->DrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        gGL->DisableVertexAttribArray(0);
    }

    static std::array<int, 4> ReadPixel(int x, int y)
    {
        unsigned char rgba[4] = {};
        gGL->ReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return {rgba[0], rgba[1], rgba[2], rgba[3]};
    }

    std::unique_ptr<HeadlessContextGLES> context;
    GraphicsCaps savedCaps;
    LogCapture log;
    GLuint framebuffer = 0;
    GLuint colorTexture = 0;

private:
    int m_MajorVersion;
};

class MesaProgramTestGLES3 : public MesaProgramTest
{
protected:
    MesaProgramTestGLES3() : MesaProgramTest(3) {}
};
