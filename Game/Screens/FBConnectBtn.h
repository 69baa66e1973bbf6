#pragma once
// FBConnectBtn: the base of every button that connects the player to the
// social network. Invisible and untouchable until the map initializer has
// finished; then it removes itself when the player is already connected,
// else shows itself where the remote backend is reachable. A tap starts the
// login behind the overlay message, or tells the player there is no
// internet.
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Events/RuvovAction.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class FBConnectBtn : public DivivUvozev::MonoBehaviour
{
public:
    Ref<System::String> location;
    bool shouldReportOnLoginComplete = false;
    bool ShowLoading = false;

    void Awake();
    void Start();
    void OnDestroy();
    void Update();
    virtual void OnMouseUpAsButton();
    virtual void OnFacebookLoginSuccessful();
    void OnClick();
    static bool IsFacebookConnected();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<FBConnectBtn>& b);

protected:
    void ShowOrHideButtonIfConnected();
    void HideIfRemoteNotAvailable();
    void OnFBLoginComplete();

private:
    void SetVisible(bool visible);
    Ref<DivivUvozev::Events::RuvovAction> LoginHandler();

    bool _checkOnce = false;
};
