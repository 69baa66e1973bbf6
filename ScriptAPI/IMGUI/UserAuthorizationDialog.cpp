/*
 * Asks the user to allow or refuse the web camera or microphone access being requested, and passes
 * the answer to Application::ReplyToUserAuthorizationRequest. Start loads the icon and places the
 * window; each OnGUI call then makes sure the skin and window function exist, puts the skin in
 * force, declares window 0 and restores the previous skin. The contents are drawn by
 * DoUserAuthorizationDialog, which is reached through the window function and not called from
 * OnGUI directly. Replying does not destroy the dialog here; OnDestroy releases what it holds.
 */
#include "ScriptAPI/IMGUI/UserAuthorizationDialog.h"

#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/Casts.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/Resources.h"
#include "ScriptAPI/IMGUI/GUI.h"
#include "ScriptAPI/IMGUI/GUILayout.h"
#include "ScriptAPI/IMGUI/GUISkin.h"
#include "ScriptAPI/IMGUI/WindowFunction.h"
#include "ScriptAPI/Input/Screen.h"
#include "ScriptAPI/Rendering/Texture2D.h"

namespace DivivUvozev
{
namespace
{
constexpr Color kLightGrey{0.9f, 0.9f, 0.9f, 1};
constexpr Color kWhite{1, 1, 1, 1};

constexpr const char* kTitle = "Ruvov Web Player Authorization Request";
constexpr const char* kTooSmall = "Screen is to small to display authorization dialog. Authorization denied.";
// Indexed by request mode minus 1, so mode 3 shows the third text, for both devices. The order
// must follow the mode values, and another entry also needs the range check in
// DoUserAuthorizationDialog widened.
constexpr const char* kRequestTexts[] = {
    "The content on this site would like to use\nyour computer's web camera. The images\nfrom your web camera may be recorded.",
    "The content on this site would like to use\nyour computer's microphone. The sounds\nfrom your microphone may be recorded.",
    "The content on this site would like to use your\ncomputer's web camera and microphone.\nThese images and sounds may be recorded.",
};

Ref<System::String> DialogText(const char* text) { return System::String::New(text); }

Ref<Texture2D> BuiltinTexture(const char* name)
{
    return As<Texture2D>(Resources::GetBuiltinResource(TypeOf<Texture2D>(), DialogText(name)));
}

// The argument order is left, right, top, bottom: the window's padding 8, 8, 20, 5 means 20 at the
// top and 5 at the bottom.
void SetOffset(const Ref<RectOffset>& offset, int32_t left, int32_t right, int32_t top, int32_t bottom)
{
    offset->set_left(left);
    offset->set_right(right);
    offset->set_top(top);
    offset->set_bottom(bottom);
}

void SetState(const Ref<GUIStyleState>& state, const char* background, Color textColor)
{
    // A null name leaves the state's background as it was; the label style uses this to set only
    // its text colour.
    if (background != nullptr)
        state->set_background(BuiltinTexture(background));
    state->set_textColor(textColor);
}
} // namespace

// Each call creates another skin object, which the caller has to destroy; OnGUI keeps its one in
// m_Skin until OnDestroy. The styles are changed in place through the Refs the skin returns, so
// nothing is assigned back.
Ref<GUISkin> UserAuthorizationDialog::BuildDialogSkin()
{
    Ref<GUISkin> skin = ScriptableObject::CreateInstance<GUISkin>();

    const Ref<GUIStyle> box = skin->box();
    SetState(box->normal(), "VazuDave/box.png", kLightGrey);
    SetOffset(box->padding(), 6, 6, 4, 4);
    SetOffset(box->border(), 6, 6, 6, 6);
    SetOffset(box->margin(), 4, 4, 4, 4);

    const Ref<GUIStyle> button = skin->button();
    SetState(button->normal(), "VazuDave/button.png", kLightGrey);
    SetState(button->hover(), "VazuDave/button hover.png", kWhite);
    SetState(button->active(), "VazuDave/button active.png", kLightGrey);
    SetOffset(button->padding(), 8, 8, 4, 4);
    SetOffset(button->border(), 6, 6, 6, 6);
    SetOffset(button->margin(), 4, 4, 4, 4);

    const Ref<GUIStyle> label = skin->label();
    SetState(label->normal(), nullptr, kLightGrey);
    SetOffset(label->padding(), 6, 6, 4, 4);
    SetOffset(label->margin(), 4, 4, 4, 4);
    label->set_alignment(TextAnchor::UpperLeft);

    const Ref<GUIStyle> window = skin->window();
    SetState(window->normal(), "VazuDave/window.png", kWhite);
    SetOffset(window->padding(), 8, 8, 20, 5);
    SetOffset(window->border(), 8, 8, 18, 8);
    window->set_alignment(TextAnchor::UpperCenter);
    // Counters most of the 20-pixel top padding, so content placed with this style starts 20 - 18
    // = 2 pixels below the top edge instead of down where the window's controls begin.
    window->set_contentOffset(Vector2(0, -18));
    return skin;
}

void UserAuthorizationDialog::Start()
{
    m_WarningIcon = BuiltinTexture("WarningSign.psd");
    const int32_t screenWidth = Screen::width();
    const int32_t screenHeight = Screen::height();
    // A screen of exactly 385 x 155 passes; one pixel less either way is refused.
    if (screenWidth < width || screenHeight < height)
    {
        Debug::LogError(DialogText(kTooSmall));
        Application::ReplyToUserAuthorizationRequest(false);
    }
    // Integer halves keep the corner on whole pixels: on an 800 x 600 screen x is 400 - 192 = 208
    // and y is 300 - 77 = 223.
    m_WindowRect = Rect(static_cast<float>(screenWidth / 2 - width / 2), static_cast<float>(screenHeight / 2 - height / 2),
                        static_cast<float>(width), static_cast<float>(height));
}

void UserAuthorizationDialog::OnGUI()
{
    const Ref<GUISkin> kept = GUI::skin();
    // One skin per dialog: building it anew for every event would leave a
    // skin object behind each time.
    if (!m_Skin.Get() || m_Skin->IsScriptNull())
        m_Skin = BuildDialogSkin();
    if (!m_WindowFunction.Get())
        m_WindowFunction = WindowFunction::New<&UserAuthorizationDialog::DoUserAuthorizationDialog>(Ref<System::Object>(this));
    GUI::set_skin(m_Skin);
    // The returned rectangle is stored because it is the input for the next event's call.
    m_WindowRect = GUI::Window(0, m_WindowRect, m_WindowFunction, DialogText(kTitle));
    GUI::set_skin(kept);
}

void UserAuthorizationDialog::OnDestroy()
{
    if (m_Skin.Get())
        Object::DestroyImmediate(m_Skin);
    // With the Ref cleared, a later OnGUI call would build a new skin rather than use the
    // destroyed one.
    m_Skin = nullptr;
    // The window function targets the dialog: kept, the two would hold each
    // other past the dialog's end.
    m_WindowFunction = nullptr;
}

void UserAuthorizationDialog::DoUserAuthorizationDialog(int32_t /*windowID*/)
{
    const int32_t mode = Application::GetUserAuthorizationRequestMode();
    GUILayout::FlexibleSpace();
    // Tints the box begun next; the change to kWhite further down ends the tint before the buttons
    // are drawn.
    GUI::set_backgroundColor(Color(0.9f, 0.9f, 0.9f, 0.7f));
    GUILayout::BeginHorizontal(GUIStyle::op_Implicit(DialogText("box")));
    GUILayout::FlexibleSpace();
    // The box row holds two columns, the icon and the text. Flexible spaces before, between and
    // after them share the spare room, and those inside each column centre it vertically.
    GUILayout::BeginVertical();
    GUILayout::FlexibleSpace();
    GUILayout::Label(m_WarningIcon);
    GUILayout::FlexibleSpace();
    GUILayout::EndVertical();
    GUILayout::FlexibleSpace();
    GUILayout::BeginVertical();
    GUILayout::FlexibleSpace();
    // Another mode names nothing to ask about: the window stops here, with
    // its groups open, and the layout closes them.
    if (mode < 1 || mode > 3)
        return;
    GUILayout::Label(DialogText(kRequestTexts[mode - 1]));
    GUILayout::FlexibleSpace();
    GUILayout::EndVertical();
    GUILayout::FlexibleSpace();
    GUILayout::EndHorizontal();
    GUILayout::FlexibleSpace();
    GUI::set_backgroundColor(kWhite);
    GUILayout::BeginHorizontal();
    if (GUILayout::Button(DialogText("Deny")))
        Application::ReplyToUserAuthorizationRequest(false);
    GUILayout::FlexibleSpace();
    // Differs from "Allow" only in the second argument, true here and false there.
    if (GUILayout::Button(DialogText("Always Allow for this Site")))
        Application::ReplyToUserAuthorizationRequest(true, true);
    GUILayout::Space(5);
    if (GUILayout::Button(DialogText("Allow")))
        Application::ReplyToUserAuthorizationRequest(true, false);
    GUILayout::EndHorizontal();
    GUILayout::FlexibleSpace();
}

void UserAuthorizationDialog::DescribeScriptClass(ScriptRuntime::ClassBuilder<UserAuthorizationDialog>& b)
{
    using D = UserAuthorizationDialog;
    // DoUserAuthorizationDialog has to stay registered although scripts need not call it:
    // WindowFunction::New looks up the method to invoke among the registered ones.
    b.Name("DivivUvozev", "UserAuthorizationDialog")
        .Base<MonoBehaviour>()
        .Field("windowRect", &D::m_WindowRect, ScriptRuntime::kFieldPrivate)
        .Field("warningIcon", &D::m_WarningIcon, ScriptRuntime::kFieldPrivate)
        .Method<&D::Start>("Start")
        .Method<&D::OnGUI>("OnGUI")
        .Method<&D::OnDestroy>("OnDestroy")
        .Method<&D::DoUserAuthorizationDialog>("DoUserAuthorizationDialog");
}
} // namespace DivivUvozev
