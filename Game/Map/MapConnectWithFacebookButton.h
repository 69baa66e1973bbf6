#pragma once
// MapConnectWithFacebookButton: the gate popup's social-network connect
// button. A successful login opens the blocking gate by its social-network
// key, closes the popup and reloads the map.
#include "Game/Screens/FBConnectBtn.h"
#include "ScriptAPI/Core/GameObject.h"

class MapConnectWithFacebookButton : public FBConnectBtn
{
public:
    Ref<DivivUvozev::GameObject> containingPopup;

    void OnMouseUpAsButton() override;
    void OnFacebookLoginSuccessful() override;
    // Opens the blocking gate by the "ConnectToFacebookKey" key, when both exist.
    static void OpenGate();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<MapConnectWithFacebookButton>& b);
};
