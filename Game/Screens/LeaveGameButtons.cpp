/*
 * Builds addresses from account settings and hands them to the system to open a store page, a mail
 * draft or a social page. Each button takes its values through AccountSetting and opens an address
 * only if AccountSettingsSet finds the required ones filled in. The social page is tried in its
 * app first and, after a wait, in the browser.
 */
#include "Game/Screens/LeaveGameButtons.h"

#include "Game/Kit/KitText.h"
#include "Game/Kit/ZQULocalConfig.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Core/WWW.h"
#include "ScriptAPI/Core/YieldInstructions.h"

namespace
{
// The scene's value, else the local configuration's; empty when neither is set.
std::string AccountSetting(const Ref<System::String>& field, const char* key)
{
    // A value set in the scene wins over the configuration, so one button can differ from the rest
    // of the game.
    const std::string own = KitText::Of(field);
    if (!own.empty())
        return own;
    return KitText::Of(ZQULocalConfig::Instance()->GetValue(System::String::New(key), System::String::Empty()));
}

// Stops at the first empty value, so with host and id both missing only the host's key is logged.
// The pointers refer to the caller's local strings and are used only during the call.
bool AccountSettingsSet(const char* button, std::initializer_list<std::pair<const std::string*, const char*>> settings)
{
    for (const auto& [value, key] : settings)
        if (value->empty())
        {
            DivivUvozev::Debug::LogWarning(KitText::Join(button, ": \"", key, "\" is not set; nothing is opened"));
            return false;
        }
    return true;
}

void OpenURLText(const std::string& url) { DivivUvozev::Application::OpenURL(System::String::New(url)); }
} // namespace

void OpenAppStore::OpenApp()
{
    // The host has no scene field, so null is passed and the value comes from the configuration
    // alone.
    const std::string host = AccountSetting(nullptr, kStoreHostKey);
    const std::string id = AccountSetting(iosAppID, kIosAppIdKey);
    if (AccountSettingsSet("OpenAppStore", {{&host, kStoreHostKey}, {&id, kIosAppIdKey}}))
        OpenURLText("itms-apps://" + host + "/app/" + id);
}

Ref<System::String> OpenEmail::MyEscapeURL(Ref<System::String> text)
{
    std::string escaped = KitText::Of(DivivUvozev::WWW::EscapeURL(text.Get()));
    // EscapeURL writes a space as a plus sign, which mail programs may show literally in a
    // subject. "a b c" arrives as "a+b+c"; the first replacement at 1 gives "a%20b+c", and the
    // search goes on at 4, just past the inserted text.
    for (size_t at = escaped.find('+'); at != std::string::npos; at = escaped.find('+', at + 3))
        escaped.replace(at, 1, "%20");
    return System::String::New(escaped);
}

void OpenEmail::SendEmail()
{
    const std::string email = AccountSetting(Email, kEmailKey);
    // Only the address is required; an empty subject still opens a draft.
    if (AccountSettingsSet("OpenEmail", {{&email, kEmailKey}}))
        OpenURLText("mailto:" + email + "?subject=" + KitText::Of(MyEscapeURL(Subject)));
}

// Started by name, so the string must match the name registered in DescribeScriptClass.
void OpenFacebook::Open() { StartCoroutine(System::String::New("OpenFacebookPage")); }

Ref<System::Collections::IEnumerator> OpenFacebook::OpenFacebookPage()
{
    DivivUvozev::Debug::Log(System::String::New("OpenFacebook: hiding the button"));
    // Scaled to zero instead of deactivated, because deactivating the object would stop this
    // coroutine.
    transform()->set_localScale({0, 0, 0});
    const std::string page = AccountSetting(FBPageNumber, kPageNumberKey);
    const std::string url = AccountSetting(FBPageURL, kPageUrlKey);
    // Without a page number the app is not tried, but the wait and the web page still follow.
    if (AccountSettingsSet("OpenFacebook", {{&page, kPageNumberKey}}))
    {
        DivivUvozev::Debug::Log(KitText::Join("OpenFacebook: opening the app's page ", page));
        OpenURLText("fb://page/" + page);
    }
    co_yield DivivUvozev::WaitForSeconds::New(kWaitSeconds);
    // Read only after the wait, which gives the app time to come to the front. If the flag is set,
    // the web page is skipped so the player does not get both.
    if (leftApp)
    {
        DivivUvozev::Debug::Log(System::String::New("OpenFacebook: the app took over"));
        leftApp = false;
    }
    else if (AccountSettingsSet("OpenFacebook", {{&url, kPageUrlKey}}))
    {
        DivivUvozev::Debug::Log(KitText::Join("OpenFacebook: opening the web page ", url));
        OpenURLText(url);
    }
    // Reached on each path, even when nothing was opened, so the button can be used only once.
    DivivUvozev::Object::Destroy(gameObject());
}

void OpenAppStore::DescribeScriptClass(ScriptRuntime::ClassBuilder<OpenAppStore>& b)
{
    b.Name("", "OpenAppStore")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("iosAppID", &OpenAppStore::iosAppID, ScriptRuntime::kFieldPublic)
        .Field("androidAppID", &OpenAppStore::androidAppID, ScriptRuntime::kFieldPublic)
        .Method<&OpenAppStore::OpenApp>("OpenApp");
}

void OpenEmail::DescribeScriptClass(ScriptRuntime::ClassBuilder<OpenEmail>& b)
{
    b.Name("", "OpenEmail")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("Email", &OpenEmail::Email, ScriptRuntime::kFieldPublic)
        .Field("Subject", &OpenEmail::Subject, ScriptRuntime::kFieldPublic)
        .Method<&OpenEmail::SendEmail>("SendEmail")
        .Method<&OpenEmail::MyEscapeURL>("MyEscapeURL");
}

void OpenFacebook::DescribeScriptClass(ScriptRuntime::ClassBuilder<OpenFacebook>& b)
{
    b.Name("", "OpenFacebook")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("FBPageNumber", &OpenFacebook::FBPageNumber, ScriptRuntime::kFieldPublic)
        .Field("FBPageURL", &OpenFacebook::FBPageURL, ScriptRuntime::kFieldPublic)
        .Field("leftApp", &OpenFacebook::leftApp, ScriptRuntime::kFieldPrivate)
        .Method<&OpenFacebook::Open>("Open")
        .Method<&OpenFacebook::OnApplicationPause>("OnApplicationPause")
        .Method<&OpenFacebook::OpenFacebookPage>("OpenFacebookPage");
}
