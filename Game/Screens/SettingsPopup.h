#pragma once
// The settings popup: the button that opens it, the popup's back, and its
// social-network connect button, which closes the popup when tapped and
// reloads the scene once the player is connected.
#include "Game/Screens/FBConnectBtn.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class SettingsButton : public DivivUvozev::MonoBehaviour
{
public:
    static constexpr const char* POPUPS_PATH = "Prefabs/popups/";

    void OnClick();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<SettingsButton>& b);
};

class SettingsPopup : public DivivUvozev::MonoBehaviour
{
public:
    void OnBackButtonPressed();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<SettingsPopup>& b);
};

class SettingsFBConnectButton : public FBConnectBtn
{
public:
    Ref<DivivUvozev::GameObject> containingPopup;

    void OnMouseUpAsButton() override;
    void OnFacebookLoginSuccessful() override;

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<SettingsFBConnectButton>& b);
};
