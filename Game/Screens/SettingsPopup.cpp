/*
 * Covers the life of the settings popup: SettingsButton creates a copy from the prefab, and
 * SettingsPopup destroys it on back. SettingsFBConnectButton builds on FBConnectBtn, adding its
 * own steps to the tap and to a successful login, which reloads the current scene.
 */
#include "Game/Screens/SettingsPopup.h"

#include <string>

#include "Game/Kit/ZQUOverLayMsg.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/Casts.h"
#include "ScriptAPI/Core/Resources.h"

void SettingsButton::OnClick()
{
    // The path comes to "Prefabs/popups/SettingsPopup", relative to a Resources folder and without
    // a file extension, as Resources::Load expects.
    Ref<DivivUvozev::Object> prefab =
        DivivUvozev::Resources::Load(System::String::New(std::string(POPUPS_PATH) + "SettingsPopup"));
    Ref<DivivUvozev::GameObject> popup = DivivUvozev::As<DivivUvozev::GameObject>(DivivUvozev::Object::Instantiate(prefab));
    // A result that is not a GameObject gives null from the cast and ends in the script's
    // null-reference error.
    if (!popup.Get())
        ScriptRuntime::ThrowNullReference();
    // Makes the copy visible even if the prefab was saved inactive.
    popup->SetActive(true);
}

void SettingsButton::DescribeScriptClass(ScriptRuntime::ClassBuilder<SettingsButton>& b)
{
    b.Name("", "SettingsButton").Base<DivivUvozev::MonoBehaviour>().Method<&SettingsButton::OnClick>("OnClick");
}

void SettingsPopup::OnBackButtonPressed() { DivivUvozev::Object::Destroy(gameObject()); }

void SettingsPopup::DescribeScriptClass(ScriptRuntime::ClassBuilder<SettingsPopup>& b)
{
    b.Name("", "SettingsPopup")
        .Base<DivivUvozev::MonoBehaviour>()
        .Method<&SettingsPopup::OnBackButtonPressed>("OnBackButtonPressed");
}

void SettingsFBConnectButton::OnMouseUpAsButton()
{
    // The base class handles the tap first, while the popup is still active. The popup is then
    // deactivated, not destroyed, so its objects still exist when the login answer comes.
    FBConnectBtn::OnMouseUpAsButton();
    if (containingPopup.Get())
        containingPopup->SetActive(false);
}

void SettingsFBConnectButton::OnFacebookLoginSuccessful()
{
    ZQUOverLayMsg::Instance()->Show(System::String::New("Reloading Level"));
    // Loading the scene under its own name starts it afresh, so its scripts run their Start again
    // with the player logged in.
    DivivUvozev::Application::LoadLevel(DivivUvozev::Application::loadedLevelName());
}

void SettingsFBConnectButton::DescribeScriptClass(ScriptRuntime::ClassBuilder<SettingsFBConnectButton>& b)
{
    using B = SettingsFBConnectButton;
    b.Name("", "SettingsFBConnectButton")
        .Base<FBConnectBtn>()
        .Field("containingPopup", &B::containingPopup, ScriptRuntime::kFieldPublic)
        .Method<&B::OnMouseUpAsButton>("OnMouseUpAsButton")
        .Method<&B::OnFacebookLoginSuccessful>("OnFacebookLoginSuccessful");
}
