/*
 * Keeps a stored flag, the button's colour and the debug panel's children in agreement. Start
 * reads the flag from the preferences into _isDebugMode; a tap flips that copy and writes it back;
 * both then call UpdateButtonColorByDebugMode to show the result. Other code asks IsDebugMode,
 * which reads the preference and not a component, so it needs no button in the scene.
 */
#include "Game/Screens/DebugModeButton.h"

#include "Game/Kit/GameObjectExtensions.h"
#include "Game/Kit/ZQUPlayerPrefsWrapperSc.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"

namespace
{
Ref<System::String> DebugModeKey()
{
    return System::String::New(DebugModeButton::kDebugModeKey);
}

// The object tagged "DebugUI", or null when there is none or the tag is unknown.
Ref<DivivUvozev::GameObject> TaggedDebugPanel()
{
    // The lookup throws a script exception for an unknown tag; turning it into null leaves callers
    // a single missing case to handle.
    try
    {
        return DivivUvozev::GameObject::FindWithTag(System::String::New("DebugUI"));
    }
    catch (const ScriptRuntime::ScriptException&)
    {
        return nullptr;
    }
}
} // namespace

bool DebugModeButton::IsDebugMode()
{
    return ZQUPlayerPrefsWrapperSc::GetValue(DebugModeKey(), false);
}

void DebugModeButton::SetDebugMode(bool on)
{
    ZQUPlayerPrefsWrapperSc::SetValue(DebugModeKey(), on);
}

// Leaves the debug mode itself alone, since that lives in the preferences and not in a static.
void DebugModeButton::ResetStatics()
{
    SaveLocally = true;
    SaveRemotely = true;
    GradeToPass = ProgressBarFront::eClassGrade::aPlus;
}

void DebugModeButton::Awake()
{
    // The object switches itself off at once, so Start, and with it the colour and panel setup,
    // waits until something activates the object.
    gameObject()->SetActive(false);
}

void DebugModeButton::Start()
{
    // The panel is found by name here but by tag in TaggedDebugPanel, so it needs both. The panel
    // itself is made active, as only its children follow the mode.
    if (Ref<DivivUvozev::GameObject> panel = DivivUvozev::GameObject::Find(System::String::New("DebugUI")); panel != nullptr)
        panel->SetActive(true);
    // The colour is taken before the first recolouring; afterwards it could already be red, and
    // switching debug mode off would have no original to return to.
    if (Ref<DivivUvozev::SpriteRenderer> sprite = GetComponent<DivivUvozev::SpriteRenderer>(); sprite != nullptr)
        _orgColor = sprite->color();
    _isDebugMode = IsDebugMode();
    UpdateButtonColorByDebugMode();
}

void DebugModeButton::UpdateButtonColorByDebugMode()
{
    if (Ref<DivivUvozev::GameObject> panel = TaggedDebugPanel(); panel != nullptr)
        GameObjectExtensions::SetChildrenActive(panel, _isDebugMode);
    // Panel and sprite are handled separately, so a missing one does not keep the other from being
    // updated.
    if (Ref<DivivUvozev::SpriteRenderer> sprite = GetComponent<DivivUvozev::SpriteRenderer>(); sprite != nullptr)
        sprite->set_color(_isDebugMode ? DivivUvozev::Color::red() : _orgColor);
}

void DebugModeButton::OnMouseUpAsButton()
{
    _isDebugMode = !_isDebugMode;
    SetDebugMode(_isDebugMode);
    UpdateButtonColorByDebugMode();
}

void DebugModeButton::DescribeScriptClass(ScriptRuntime::ClassBuilder<DebugModeButton>& b)
{
    using D = DebugModeButton;
    b.Name("", "DebugModeButton")
        .Base<DivivUvozev::MonoBehaviour>()
        .StaticField("SaveLocally", &D::SaveLocally)
        .StaticField("SaveRemotely", &D::SaveRemotely)
        .StaticField("GradeToPass", &D::GradeToPass)
        .Field("ToggleLocally", &D::ToggleLocally, ScriptRuntime::kFieldPublic)
        .Field("ToggleRemotely", &D::ToggleRemotely, ScriptRuntime::kFieldPublic)
        .Field("_isDebugMode", &D::_isDebugMode, ScriptRuntime::kFieldPrivate)
        .Field("_orgColor", &D::_orgColor, ScriptRuntime::kFieldPrivate)
        .Method<&D::IsDebugMode>("IsDebugMode")
        .Method<&D::Awake>("Awake")
        .Method<&D::Start>("Start")
        .Method<&D::OnMouseUpAsButton>("OnMouseUpAsButton")
        .Method<&D::ToggleLocalSaveHandler>("ToggleLocalSaveHandler")
        .Method<&D::ToggleRemoteSaveHandler>("ToggleRemoteSaveHandler")
        .Method<&D::UpdateButtonColorByDebugMode>("UpdateButtonColorByDebugMode");
}
