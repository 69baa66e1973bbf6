// Natives of DivivUvozev.Screen over the screen manager.
#include "Runtime/Graphics/Screen/ScreenManager.h"
#include "Runtime/ScriptBindings/Input/InputBindings.h"
#include "Runtime/ScriptBindings/Math/InternalCallList.h"
#include "ScriptAPI/Input/Resolution.h"

namespace
{
namespace S = DivivUvozev;

// Without a screen manager (before start-up or after shutdown) the queries
// answer a screen of no size and the requests go nowhere.
template <typename T, typename Query>
T AskScreen(T fallback, Query query)
{
    // The pointer is fetched anew at each call and not kept. T is deduced from the fallback alone
    // and the query's result converts to it, so the fallback's type decides what the native
    // returns: 0 gives an int, 0.0f a float.
    ScreenManager* screen = GetScreenManagerPtr();
    return screen != nullptr ? query(*screen) : fallback;
}

S::Resolution GetCurrentResolution()
{
    // Two types share this name: the engine's, read here, and the script's, filled below. Copying
    // field by field keeps them free to differ in layout. Without a manager all three numbers are
    // zero.
    const ::Resolution current = AskScreen(::Resolution{}, [](ScreenManager& s) { return s.GetCurrentResolution(); });
    S::Resolution resolution;
    resolution.m_Width = current.width;
    resolution.m_Height = current.height;
    resolution.m_RefreshRate = current.refreshRate;
    return resolution;
}

void SetResolution(int32_t width, int32_t height, bool fullscreen, int32_t refreshRate)
{
    // Nothing is returned, so the caller cannot tell a dropped request from one handed over.
    if (ScreenManager* screen = GetScreenManagerPtr())
        screen->RequestResolution(width, height, fullscreen, refreshRate);
}

int32_t GetWidth() { return AskScreen(0, [](ScreenManager& s) { return s.GetWidth(); }); }
int32_t GetHeight() { return AskScreen(0, [](ScreenManager& s) { return s.GetHeight(); }); }
float GetDpi() { return AskScreen(0.0f, [](ScreenManager& s) { return s.GetDPI(); }); }
bool GetFullScreen() { return AskScreen(false, [](ScreenManager& s) { return s.IsFullScreen(); }); }

// Stores only a change, as pending.
void SetFullScreen(bool fullscreen)
{
    if (ScreenManager* screen = GetScreenManagerPtr())
        screen->RequestFullScreen(fullscreen);
}

int32_t GetOrientation()
{
    // The cast makes T an int32_t, so the native returns a plain integer and not the engine's
    // enum.
    return AskScreen(int32_t(kScreenOrientationUnknown), [](ScreenManager& s) { return s.GetScreenOrientation(); });
}
} // namespace

void RegisterScreenBindings()
{
    // An entry records the function's C++ type, so changing a parameter or return type above also
    // changes the signature checked for that name.
    const InternalCallEntry calls[] = {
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
