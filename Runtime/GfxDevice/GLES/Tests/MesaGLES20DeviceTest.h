#pragma once
// A fixture over a real OpenGL ES 2.0 device on Mesa: a Size x Size back
// buffer cleared to black inside a frame, identity matrices, no lighting,
// channels 0 (position) and 2 (colour) bound; the frame must end without a
// GL error.
#include "Platform/GLES/GLESDispatch.h"
#include "Platform/GLES/MainDisplayGLES.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

#include <gtest/gtest.h>

template <int Size>
class MesaGLES20DeviceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        savedCaps = GetGraphicsCaps();
        SetSelectedRenderingAPI(kRenderingAPIGLES2);
        SetMainDisplayRenderingSize(Size, Size);
        device = static_cast<GfxDeviceGLES20*>(CreateGfxDeviceGLES20());
        ASSERT_TRUE(device) << log.Text();
        device->SetProjectionMatrix(Matrix4x4f());
        device->SetViewMatrix(Matrix4x4f());
        device->SetFFLighting(false, false, 0);
        channels.Bind(0, 1);
        channels.Bind(2, 2);
        device->BeginFrame();
        device->SetViewport(0, 0, Size, Size);
        device->Clear(kGfxClearColor, {0, 0, 0, 1}, 1.0f, 0);
    }
    void TearDown() override
    {
        device->EndFrame();
        EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), gGL->GetError());
        DeleteWithLabel(device, kMemGfxDevice);
        ShutdownMainDisplay();
        SetSelectedRenderingAPI(0);
        GetGraphicsCaps() = savedCaps;
    }

    LogCapture log;
    GraphicsCaps savedCaps;
    GfxDeviceGLES20* device = nullptr;
    ChannelAssigns channels;
};
