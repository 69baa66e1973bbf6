/*
 * Decides, each time the map scene loads, which social popups to show. The first map load of a
 * session only records the open level and marks the popups as unshown; later loads show popups
 * once the player has moved on by at least one level. A popup must also be due at that level, not
 * be silenced, and, if it is limited to once per session, not have been shown yet. Sound volume is
 * restored on every scene load, map or not.
 */
#include "Game/Screens/SocialPopupsController.h"

#include "Game/Data/FB.h"
#include "Game/Data/PersistenceManager.h"
#include "Game/Kit/KitText.h"
#include "Game/Kit/ZQUPlayerPrefsWrapperSc.h"
#include "ScriptAPI/Audio/AudioListener.h"
#include "ScriptAPI/Core/Debug.h"

void SocialPopupsController::Awake() { ZQUSingleton<SocialPopupsController>::Awake(); }

void SocialPopupsController::OnLevelWasLoaded(int32_t level)
{
    RestoreAudio();
    if (level == kMapBuildIndex)
        OnMapLoaded(PersistenceManager::Instance()->MaxOpenNoneFinishedLevel());
}

void SocialPopupsController::OnMapLoaded(int32_t openLevel)
{
    // Must come before the progress test, which needs levelAtStart. If the session starts at level
    // 12, a return to the map at 12 shows nothing, while 13 lets popups through.
    if (firstRun)
    {
        levelAtStart = openLevel;
        for (const Ref<PopupDefinition>& popup : popups)
            if (popup != nullptr)
                shouldShowPopupThisSession[KitText::Of(popup->PrefabName)] = true;
        firstRun = false;
        return;
    }
    if (openLevel - levelAtStart < 1)
        return;
    ShowDuePopups(openLevel);
}

bool SocialPopupsController::IsSilenced(const PopupDefinition& popup) const
{
    // A missing key reads as 0, so a popup may show until NeverShowPopup stores 1 under the same
    // key.
    if (ZQUPlayerPrefsWrapperSc::GetValue(NeverShowKey(popup.PrefabName), int32_t(0)) == 1)
        return true;
    // A popup marked Facebook has no purpose once the player is logged in.
    return popup.Facebook && FB::IsLoggedIn();
}

void SocialPopupsController::ShowDuePopups(int32_t level)
{
    for (const Ref<PopupDefinition>& popup : popups)
    {
        // These tests come before the session flag is touched, so a popup that is not yet due or
        // is silenced keeps its one showing for later.
        if (popup == nullptr || !popup->IsDueAtLevel(level) || IsSilenced(*popup))
            continue;
        if (popup->OncePerSession)
        {
            // Taken by reference, so that clearing it below changes the stored flag and not a
            // copy.
            bool& due = shouldShowPopupThisSession[KitText::Of(popup->PrefabName)];
            if (!due)
                continue;
            due = false;
        }
        // The loop goes on after a showing, so one map load can show several popups.
        popup->ShowPopup();
    }
}

void SocialPopupsController::RestoreAudio()
{
    const bool mute = ZQUPlayerPrefsWrapperSc::GetValue(System::String::New("SfxMute"), int32_t(0)) == 1;
    DivivUvozev::Debug::Log(KitText::Join("XXXXX Restoring Audio:vol ", DivivUvozev::AudioListener::volume(),
                                          ", mute ", mute ? "True" : "False"));
    // Without a stored "SfxMute" the volume becomes 1. The log line above reads the volume before
    // this change, so it shows the old value.
    DivivUvozev::AudioListener::set_volume(mute ? 0.0f : 1.0f);
}

Ref<System::String> SocialPopupsController::NeverShowKey(const Ref<System::String>& popupName)
{
    // Reading and writing both build the key here; a change to the prefix would make the game
    // forget the choices already stored.
    return KitText::Join(NEVERSHOW_PREFIX, popupName);
}

void SocialPopupsController::NeverShowPopup(Ref<System::String> popupName)
{
    ZQUPlayerPrefsWrapperSc::SetValue(NeverShowKey(popupName), int32_t(1));
}

void SocialPopupsController::DescribeScriptClass(ScriptRuntime::ClassBuilder<SocialPopupsController>& b)
{
    b.Name("", "SocialPopupsController")
        .Base<ZQUSingleton<SocialPopupsController>>()
        .Field("levelAtStart", &SocialPopupsController::levelAtStart, ScriptRuntime::kFieldPublic)
        .Field("popups", &SocialPopupsController::popups, ScriptRuntime::kFieldPublic)
        .Field("firstRun", &SocialPopupsController::firstRun, ScriptRuntime::kFieldPublic)
        .Method<&SocialPopupsController::Awake>("Awake")
        .Method<&SocialPopupsController::OnLevelWasLoaded>("OnLevelWasLoaded")
        .Method<&SocialPopupsController::OnApplicationPause>("OnApplicationPause")
        .Method<&SocialPopupsController::RestoreAudio>("RestoreAudio")
        .Method<&SocialPopupsController::NeverShowPopup>("NeverShowPopup");
}

void NeverShowSocialPopupOnClick::DescribeScriptClass(ScriptRuntime::ClassBuilder<NeverShowSocialPopupOnClick>& b)
{
    b.Name("", "NeverShowSocialPopupOnClick")
        .Base<DivivUvozev::MonoBehaviour>()
        .Method<&NeverShowSocialPopupOnClick::NeverShow>("NeverShow");
}
