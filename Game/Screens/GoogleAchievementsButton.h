#pragma once
// GoogleAchievementsButton: opens the game service's achievement screen,
// signing the player in first when needed. Shown while the game service is
// available, then while there is an internet connection: the connection
// test runs last and decides.
#include "Game/Screens/InternetVerifier.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class GoogleAchievementsButton : public DivivUvozev::MonoBehaviour
{
public:
    void Start();
    void OnDestroy();
    void OnClick();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<GoogleAchievementsButton>& b);

private:
    static void OnSignIn(bool success);
    Ref<InternetVerifier> m_Verifier;  // the verifier whose changes show and hide the button
};
