/*
 * Draws the rewarded-video debug panel and turns its button presses into named messages to the
 * event system's game object. Show makes the panel visible and marks a video as playing; each
 * OnGUI pass then draws the controls and acts on a press in the same pass. The ready and playing
 * flags changed here are the ones ZoltRewardedAds reads in debug mode.
 */
#include "Sdk/Scripts/ZoltRewardedAdsButtons.h"

#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/IMGUI/GUI.h"
#include "Sdk/Scripts/ZoltEventSystem.h"
#include "Sdk/Scripts/ZoltPanelScale.h"

namespace Brenvik::Plugins::ZOLT
{
namespace
{
// Handled at once by the event system, as the native video's notification would be.
void SendToZoltEventSystem(const char* method)
{
    // The receiver is found by its method name at run time, so renaming a handler without changing
    // the text here still compiles.
    ZoltEventSystem::InstanceOrRaise()->gameObject()->SendMessage(System::String::New(method));
}

bool PanelButton(DivivUvozev::Rect rect, const char* text)
{
    return DivivUvozev::GUI::Button(rect, System::String::New(text));
}
} // namespace

void ZoltRewardedAdsButtons::OnGUI()
{
    using DivivUvozev::GUI;
    using DivivUvozev::Rect;
    // Set before the controls, since the matrix applies to what is drawn after it; the rectangles
    // below are in 480-unit space, where the X button ends at 440 + 20 = 460.
    ScaleScreenForOnGUI();
    if (!_visible)
        return;
    GUI::Label(Rect{5, 10, 340, 40}, System::String::New("Should Show -> Should Reward / Should Not Reward -> Close"));
    // Toggle returns the new state, so assigning it back is what makes a click last beyond this
    // pass.
    _adIsReady = GUI::Toggle(Rect{350, 10, 80, 20}, _adIsReady, System::String::New("AdIsReady"));
    if (PanelButton(Rect{440, 10, 20, 20}, "X"))
        _visible = false;
    if (PanelButton(Rect{5, 60, 100, 40}, "Will Show"))
        SendToZoltEventSystem("OnRewardedAdWillShow");
    if (PanelButton(Rect{110, 60, 100, 40}, "Should Reward"))
        SendToZoltEventSystem("OnRewardedAdShouldReward");
    if (PanelButton(Rect{215, 60, 130, 40}, "Should Not Reward"))
        SendToZoltEventSystem("OnRewardedAdShouldNotReward");
    if (PanelButton(Rect{350, 60, 70, 40}, "Close"))
    {
        // Cleared before the message, which is handled at once, so a handler that asks the panel
        // already sees no video playing.
        _adIsPlaying = false;
        SendToZoltEventSystem("OnRewardedAdDidClose");
    }
}

void ZoltRewardedAdsButtons::DescribeScriptClass(ScriptRuntime::ClassBuilder<ZoltRewardedAdsButtons>& b)
{
    using P = ZoltRewardedAdsButtons;
    const uint32_t kept = ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized;
    b.Name("Brenvik.Plugins.ZOLT", "ZoltRewardedAdsButtons")
        .Base<ZoltSingleton<ZoltRewardedAdsButtons>>()
        .Field("_visible", &P::_visible, kept)
        .Field("_adIsReady", &P::_adIsReady, kept)
        .Field("_adIsPlaying", &P::_adIsPlaying, kept)
        .Method<&P::Show>("Show")
        .Method<&P::Hide>("Hide")
        .Method<&P::AdIsReady>("get_AdIsReady")
        .Method<&P::AdIsPlaying>("get_AdIsPlaying")
        .Method<&P::OnGUI>("OnGUI");
}
} // namespace Brenvik::Plugins::ZOLT
