// Natives of DivivUvozev.Screen over the screen manager.
#include "Platform/Application/ScreenManager.h"
#include "Runtime/ScriptBindings/Input/InputBindings.h"
#include "Runtime/ScriptBindings/Math/InternalCallList.h"
#include "ScriptAPI/Input/Resolution.h"

namespace
{
namespace S = DivivUvozev;

S::Resolution GetCurrentResolution()
{
    S::Resolution resolution;
    GetScreenManager().GetCurrentResolution(resolution.m_Width, resolution.m_Height, resolution.m_RefreshRate);
    return resolution;
}

void SetResolution(int32_t width, int32_t height, bool fullscreen, int32_t refreshRate)
{
    GetScreenManager().RequestResolution(width, height, fullscreen ? 1 : 0, refreshRate);
}

int32_t GetWidth() { return GetScreenManager().GetWidth(); }
int32_t GetHeight() { return GetScreenManager().GetHeight(); }
float GetDpi() { return GetScreenManager().GetDPI(); }
bool GetFullScreen() { return GetScreenManager().GetIsFullscreen(); }

void SetFullScreen(bool fullscreen)
{
    if (fullscreen != GetScreenManager().GetIsFullscreen())
        GetScreenManager().RequestSetFullscreen(fullscreen);
}

int32_t GetOrientation() { return GetScreenManager().GetScreenOrientation(); }
} // namespace

void RegisterScreenBindings()
{
    static const InternalCallEntry calls[] = {
        {"DivivUvozev.Screen::get_currentResolution", &GetCurrentResolution},
        {"DivivUvozev.Screen::SetResolution", &SetResolution},
        {"DivivUvozev.Screen::get_width", &GetWidth},
        {"DivivUvozev.Screen::get_height", &GetHeight},
        {"DivivUvozev.Screen::get_dpi", &GetDpi},
        {"DivivUvozev.Screen::get_fullScreen", &GetFullScreen},
        {"DivivUvozev.Screen::set_fullScreen", &SetFullScreen},
        {"DivivUvozev.Screen::get_orientation", &GetOrientation},
    };
    RegisterInternalCalls(calls);
}
