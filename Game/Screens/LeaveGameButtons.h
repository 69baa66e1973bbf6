#pragma once
// Buttons that send the player out of the game: the store page, a mail to
// support and the social-network page. The store identifiers, the store's
// host, the support address and the page identifiers are the game's account
// settings: a field left empty in the scene is read from the local
// configuration (the k...Key names); with neither, the button logs a
// warning and opens nothing.
#include "Platform/ScriptRuntime/Coroutine.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class OpenAppStore : public DivivUvozev::MonoBehaviour
{
public:
    static constexpr const char* kIosAppIdKey = "iosAppID";
    static constexpr const char* kAndroidAppIdKey = "androidAppID";
    static constexpr const char* kStoreHostKey = "appStoreHost";

    Ref<System::String> iosAppID;
    Ref<System::String> androidAppID;

    void OpenApp();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<OpenAppStore>& b);
};

class OpenEmail : public DivivUvozev::MonoBehaviour
{
public:
    static constexpr const char* kEmailKey = "supportEmail";

    Ref<System::String> Email;
    Ref<System::String> Subject = System::String::New("Dusklark 2");

    void SendEmail();
    // URL escaping with spaces as "%20", which mail programs show as spaces.
    static Ref<System::String> MyEscapeURL(Ref<System::String> text);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<OpenEmail>& b);
};

// Used once: opens the page in the social network's app and, when the game
// was not paused by it within kWaitSeconds, in the browser; then removes itself.
class OpenFacebook : public DivivUvozev::MonoBehaviour
{
public:
    static constexpr const char* kPageNumberKey = "facebookPageNumber";
    static constexpr const char* kPageUrlKey = "facebookPageURL";
    static constexpr float kWaitSeconds = 1.5f;

    Ref<System::String> FBPageNumber = System::String::Empty();
    Ref<System::String> FBPageURL = System::String::Empty();

    void Open();
    void OnApplicationPause(bool) { leftApp = true; }
    Ref<System::Collections::IEnumerator> OpenFacebookPage();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<OpenFacebook>& b);

private:
    bool leftApp = false;
};
