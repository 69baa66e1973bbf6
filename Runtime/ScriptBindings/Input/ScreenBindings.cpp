// Natives of DivivUvozev.Screen over the screen manager.
#include "Runtime/Graphics/Screen/ScreenManager.h"
#include "Runtime/ScriptBindings/Input/InputBindings.h"
#include "Runtime/ScriptBindings/Math/InternalCallList.h"
#include "ScriptAPI/Input/Resolution.h"

namespace
{
namespace S = DivivUvozev;

S::Resolution GetCurrentResolution()
{
    const ::Resolution current = GetScreenManager().GetCurrentResolution();
    S::Resolution resolution;
    resolution.m_Width = current.width;
    resolution.m_Height = current.height;
    resolution.m_RefreshRate = current.refreshRate;
    return resolution;
}

void SetResolution(int32_t width, int32_t height, bool fullscreen, int32_t refreshRate)
{
    GetScreenManager().RequestResolution(width, height, fullscreen, refreshRate);
}

int32_t GetWidth() { return GetScreenManager().GetWidth(); }
int32_t GetHeight() { return GetScreenManager().GetHeight(); }
float GetDpi() { return GetScreenManager().GetDPI(); }
bool GetFullScreen() { return GetScreenManager().IsFullScreen(); }

// Stores only a change, as pending.
void SetFullScreen(bool fullscreen) { GetScreenManager().RequestFullScreen(fullscreen); }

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
