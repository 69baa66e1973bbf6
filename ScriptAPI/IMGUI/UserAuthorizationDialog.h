#pragma once
// DivivUvozev.UserAuthorizationDialog: the behaviour the engine puts on a
// game object of its own while a user-authorization request is pending. It
// draws one centred window, with a skin of its own built from the built-in
// textures, that names what is requested and answers the request with
// "Deny", "Always Allow for this Site" or "Allow".
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Math/Rect.h"

namespace DivivUvozev
{
class GUISkin;
class Texture;
class WindowFunction;

class UserAuthorizationDialog : public MonoBehaviour
{
public:
    static constexpr int32_t width = 385;
    static constexpr int32_t height = 155;

    // Loads the icon, refuses the request on a too-small screen, centres the window.
    void Start();
    void OnGUI();
    // Destroys the dialog's skin and lets go of its window function with the dialog.
    void OnDestroy();
    // The window's contents: the icon, the text for the requested kinds and the three buttons.
    void DoUserAuthorizationDialog(int32_t windowID);

    Rect windowRect() const { return m_WindowRect; }
    // The skin OnGUI builds anew each call.
    static Ref<GUISkin> BuildDialogSkin();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<UserAuthorizationDialog>& b);

private:
    Rect m_WindowRect;
    Ref<Texture> m_WarningIcon;
    Ref<GUISkin> m_Skin;
    Ref<WindowFunction> m_WindowFunction;
};
} // namespace DivivUvozev
