#pragma once
// SocialPopupsController: each time the map scene (build index 2) loads,
// shows the social popups that are due: a popup is due at every level that
// is a multiple of its cycle (after its offset), from its first level on,
// unless the player chose never to see it again, it is a Facebook popup and
// the player is logged in, or it shows once per session and already did.
// Nothing shows on the session's first visit or before a new level opened
// since. It also restores the sound volume from the player's mute setting
// at every level load and every application pause or resume.
#include <map>
#include <string>

#include "Game/Kit/ZQUSingleton.h"
#include "Game/Screens/PopupDefinition.h"
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/Registration.h"

class SocialPopupsController : public ZQUSingleton<SocialPopupsController>
{
public:
    static constexpr const char* NEVERSHOW_PREFIX = "neverShow";
    static constexpr int32_t kMapBuildIndex = 2;

    int32_t levelAtStart = 0;
    std::map<std::string, bool> shouldShowPopupThisSession;
    System::ArrayOf<Ref<PopupDefinition>> popups;
    bool firstRun = true;

    void Awake() override;
    void OnLevelWasLoaded(int32_t level);
    // The map scene loaded with this highest open, unfinished level.
    void OnMapLoaded(int32_t openLevel);
    void OnApplicationPause(bool paused) { (void)paused; RestoreAudio(); }
    static void RestoreAudio();

    static Ref<System::String> NeverShowKey(const Ref<System::String>& popupName);
    static void NeverShowPopup(Ref<System::String> popupName);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<SocialPopupsController>& b);

private:
    // The popups due at the highest open level, in their order; the
    // once-per-session ones are marked as shown.
    void ShowDuePopups(int32_t level);
    bool IsSilenced(const PopupDefinition& popup) const;
};

// NeverShowSocialPopupOnClick: the button of a social popup that marks it
// never to be shown again.
class NeverShowSocialPopupOnClick : public DivivUvozev::MonoBehaviour
{
public:
    void NeverShow(Ref<System::String> popupName) { SocialPopupsController::NeverShowPopup(std::move(popupName)); }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<NeverShowSocialPopupOnClick>& b);
};
