#pragma once
// DivivUvozev.Screen: the size, density and orientation of the screen, and
// resolution and fullscreen requests, applied at the next resolution update.
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Input/Resolution.h"

namespace DivivUvozev
{
enum class ScreenOrientation : int32_t
{
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    Landscape = 3,
    LandscapeRight = 4,
    AutoRotation = 5,
};

class Screen : public System::Object
{
public:
    // The refresh rate is 60.
    static Resolution currentResolution();
    static void SetResolution(int32_t width, int32_t height, bool fullscreen, int32_t preferredRefreshRate);
    static void SetResolution(int32_t width, int32_t height, bool fullscreen) { SetResolution(width, height, fullscreen, 0); }
    static int32_t width();
    static int32_t height();
    static float dpi();
    static bool fullScreen();
    // Requests only a change.
    static void set_fullScreen(bool value);
    static ScreenOrientation orientation();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Screen>& b);
};
} // namespace DivivUvozev
