#pragma once
// IntroController: the intro and outro web pages and the commands they
// send back ("exit", "sound", "start", "retry", "share", "connect"), which
// leave the page or press the scene's own buttons. The page address is the
// content server's base ("s3CloudFrontDomain" of the local configuration),
// the bundle identifier ("bundleIdentifier"), then the page with a fresh
// random query number so no cached copy is shown; without both settings no
// page is shown.
#include <cstdint>
#include <string>

#include "Game/Screens/MuteMusicButton.h"

class IntroController : public DivivUvozev::MonoBehaviour
{
public:
    enum class Command : int32_t
    {
        Exit = 0,
        Sound = 1,
        Start = 2,
        Retry = 3,
        Share = 4,
        Connect = 5,
    };

    Ref<MuteMusicButton> musicBtn;

    // The level-end and popup animations wait while this is set (and online).
    static inline bool WaitingOnStart = false;
    // The intro's or outro's page is showing in the game's web view.
    static inline bool ShowingVideo = false;

    static void StartIntro();
    static void StartOutro();
    static void HandleCallback(Ref<System::String> command);
    // The web view's message "HandleCallback" to the object "Intro": messages
    // reach instance methods only, so this one passes the command on.
    void HandleCallbackMessage(Ref<System::String> command) { HandleCallback(std::move(command)); }
    void OnApplicationPause(bool paused);

    // The address of a page ("intro" or "outro"); empty without the settings.
    static std::string PageAddress(const char* page);
    // The command's entry of the table; false for a null or unknown one.
    static bool FindCommand(const std::string& text, Command& command);

    // The game image's reset: both flags false.
    static void ResetStatics();
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<IntroController>& b);

private:
    static void ShowPage(const char* page);
    static void Exit();
    static void PressButton(const char* objectName);
};
