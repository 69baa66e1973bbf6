#pragma once
// A fake GL context for the capability set-ups: scripted strings, limits and
// entry points, a fresh capability record, the log kept off the console and
// the extension cache forgotten around each test.
#include "Platform/Application/DeviceProfile.h"
#include "Platform/GLES/Testing/FakeGL.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

#include <gtest/gtest.h>

#include <string>

class FakeCapsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ForgetGLExtensions();
        SetDevice("", "");
        Script("Fake Renderer", "OpenGL ES 2.0 Fake 1.0", "");
        fake.SetInteger(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, 8);
        fake.SetInteger(GL_MAX_TEXTURE_SIZE, 2048);
        fake.SetInteger(GL_MAX_VERTEX_ATTRIBS, 8);
    }
    void TearDown() override
    {
        ForgetGLExtensions();
        SetDeviceProfile(DeviceProfile{});
    }

    // Pretends to run on that hardware model and system version.
    static void SetDevice(const char* model, const char* systemVersion)
    {
        DeviceProfile profile;
        profile.model = model;
        profile.systemVersion = systemVersion;
        SetDeviceProfile(profile);
    }

    void Script(const char* renderer, const char* version, const char* extensions)
    {
        fake.SetString(GL_RENDERER, renderer);
        fake.SetString(GL_VENDOR, "Fake Vendor");
        fake.SetString(GL_VERSION, version);
        fake.SetString(GL_EXTENSIONS, extensions);
        ForgetGLExtensions();
    }

    // Name of the fake function a slot points at, found by calling it.
    template <typename... Args, typename Function>
    std::string CalledName(Function function, Args... args)
    {
        if (!function)
            return "null";
        fake.ClearCalls();
        function(args...);
        return fake.Calls().empty() ? "?" : fake.Calls().back().name;
    }

    LogCapture log;
    FakeGL fake;
    GraphicsCaps caps;
};
