#pragma once
// ConnectToGameCenterBtn: the game-service sign-in button. Enabled online
// with the service available, it hides itself when the player is signed in
// and otherwise starts a silent sign-in; a tap signs in through the
// manager, stores the outcome under "wants_gamecenter" and hides the button
// on success.
#include "ScriptAPI/Core/MonoBehaviour.h"

class ConnectToGameCenterBtn : public DivivUvozev::MonoBehaviour
{
public:
    void OnEnable() { AuthenticateGameCenter(); }
    void OnMouseUpAsButton();
    void AuthenticateGameCenter();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ConnectToGameCenterBtn>& b);

private:
    static void OnSilentSignIn(bool success);
    void OnSignIn(bool success);
};
