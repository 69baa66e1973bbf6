/*
 * Opens the intro or outro page in the web view and acts on the text commands it sends back.
 * StartIntro and StartOutro register the callback target and show the page; HandleCallback looks
 * the text up in a table and changes the static flags, leaves the page or presses a scene button.
 * An application pause in one of the two page scenes feeds "exit" through the same path.
 */
#include "Game/Screens/IntroController.h"

#include <string_view>
#include <utility>

#include "Game/Kit/KitText.h"
#include "Game/Kit/ZQULocalConfig.h"
#include "Game/Kit/ZQURemoteConfigAsFile.h"
#include "Game/Map/WebViewService.h"
#include "Game/Screens/InternetVerifier.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Math/Random.h"

namespace
{
Ref<System::String> IntroText(const std::string& text) { return System::String::New(text); }
void IntroLog(const std::string& text) { DivivUvozev::Debug::Log(IntroText(text)); }

std::string IntroSetting(const char* key)
{
    return KitText::Of(ZQULocalConfig::Instance()->GetValue(IntroText(key), System::String::Empty()));
}

// Messages go to the scene object "Intro" under the registered method name "HandleCallback", which
// DescribeScriptClass binds to HandleCallbackMessage. Renaming either one cuts the page off from
// the game.
void RegisterIntroCallback() { WebViewService::SetCallback(IntroText("Intro"), IntroText("HandleCallback")); }
} // namespace

std::string IntroController::PageAddress(const char* page)
{
    const std::string base = IntroSetting(ZQURemoteConfigAsFile::S3_CLOUD_FRONT_DOMAIN_KEY);
    const std::string bundle = IntroSetting(ZQURemoteConfigAsFile::BUNDLE_IDENTIFIER);
    if (base.empty() || bundle.empty())
    {
        DivivUvozev::Debug::LogError(IntroText(
            "IntroController: \"s3CloudFrontDomain\" or \"bundleIdentifier\" is not set; no page is shown"));
        return std::string();
    }
    // For base B, bundle a.b and page "intro" this gives B/a.b/ios/intro.html?a=417. The number
    // lies between 0 and 999, as the integer range leaves out its upper end.
    return base + "/" + bundle + "/ios/" + page + ".html?a=" + std::to_string(DivivUvozev::Random::Range(0, 1000));
}

bool IntroController::FindCommand(const std::string& text, Command& command)
{
    // Names are compared exactly, so "Exit" does not match "exit". The output argument is left
    // untouched when nothing matches.
    static constexpr std::pair<std::string_view, Command> kTable[] = {
        {"exit", Command::Exit},   {"sound", Command::Sound}, {"start", Command::Start},
        {"retry", Command::Retry}, {"share", Command::Share}, {"connect", Command::Connect},
    };
    for (const auto& [name, found] : kTable)
        if (name == text)
        {
            command = found;
            return true;
        }
    return false;
}

void IntroController::ShowPage(const char* page)
{
    const std::string address = PageAddress(page);
    // PageAddress has already logged the reason when the address is empty.
    if (!address.empty())
        WebViewService::Show(IntroText(address), 0, 0, 0, 0);
}

void IntroController::StartIntro()
{
    IntroLog("Starting intro");
    // Registered before the connection test, so the callback is set even when no page is shown;
    // StartOutro registers only when online.
    RegisterIntroCallback();
    if (!InternetVerifier::HasInternetConnection())
        return;
    ShowPage("intro");
    IntroLog("Started intro");
}

void IntroController::StartOutro()
{
    IntroLog("Starting outro");
    if (!InternetVerifier::HasInternetConnection())
        return;
    RegisterIntroCallback();
    ShowPage("outro");
    IntroLog("Started outro");
}

void IntroController::HandleCallback(Ref<System::String> command)
{
    IntroLog("[WEBVIEW] CALLBACK :" + KitText::Of(command));
    Command found;
    // The null test must come first, since the text is read through the pointer. The uninitialized
    // command is used only after FindCommand has filled it in.
    if (command.Get() == nullptr || !FindCommand(command->ToUTF8(), found))
        return;
    switch (found)
    {
    case Command::Exit: Exit(); break;
    // A known command that needs no action here.
    case Command::Sound: break;
    case Command::Start:
        WaitingOnStart = false;
        ShowingVideo = true;
        break;
    case Command::Retry: PressButton("replayButton"); break;
    case Command::Share: PressButton("Share"); break;
    case Command::Connect: PressButton("Connect"); break;
    }
}

void IntroController::Exit()
{
    WebViewService::Hide();
    WebViewService::SetCallback(System::String::Empty(), System::String::Empty());
    ShowingVideo = false;
    DivivUvozev::Application::LoadLevel(IntroText("FirstLoadingScene"));
    // A scene without this button just gets the level load, because PressButton ignores an object
    // it cannot find.
    PressButton("goButton");
}

void IntroController::PressButton(const char* objectName)
{
    // Sends the message a real tap would cause, so the button's own script does the work.
    if (Ref<DivivUvozev::GameObject> button = DivivUvozev::GameObject::Find(IntroText(objectName)))
        button->SendMessage(IntroText("OnMouseUpAsButton"));
}

void IntroController::OnApplicationPause(bool paused)
{
    const std::string scene = KitText::Of(DivivUvozev::Application::loadedLevelName());
    // Coming back from a pause, or pausing in another scene, does nothing.
    if (paused && (scene == "IntroVideo" || scene == "OutroVideo"))
        HandleCallback(IntroText("exit"));
}

void IntroController::ResetStatics()
{
    WaitingOnStart = false;
    ShowingVideo = false;
}

void IntroController::DescribeScriptClass(ScriptRuntime::ClassBuilder<IntroController>& b)
{
    using C = IntroController;
    b.Name("", "IntroController")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("musicBtn", &C::musicBtn, ScriptRuntime::kFieldPublic)
        .Method<&C::StartIntro>("StartIntro")
        .Method<&C::StartOutro>("StartOutro")
        .Method<&C::HandleCallbackMessage>("HandleCallback")
        .Method<&C::OnApplicationPause>("OnApplicationPause");
}
