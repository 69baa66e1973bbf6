// The event system's messages from the native services: what each does
// before it raises its event (location timing, touch block, the rewarded
// video's pairing, the shelf sound's cache, the two JSON payloads).
#include <string>

#include "Platform/ScriptRuntime/Coroutine.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Time.h"
#include "ScriptAPI/Core/WWW.h"
#include "ScriptAPI/UI/Canvas.h"
#include "ScriptAPI/UI/CanvasGroup.h"
#include "Sdk/Scripts/IZoltAnalytics.h"
#include "Sdk/Scripts/ZOLTMgr.h"
#include "Sdk/Scripts/ZoltEventPayloads.h"
#include "Sdk/Scripts/ZoltEventSystem.h"

namespace Brenvik::Plugins::ZOLT
{
namespace
{
using DivivUvozev::Camera;
using DivivUvozev::Canvas;
using DivivUvozev::CanvasGroup;

void LogMessageLine(const std::string& text) { DivivUvozev::Debug::Log(System::String::New(text)); }

// Makes a null text printable as the empty one, so the log lines need no test of their own.
std::string MessageText(const Ref<System::String>& text) { return text.Get() ? text->ToUTF8() : ""; }

// Runs one step of the touch block or unblock; a failure skips it silently.
template <class F>
void Guarded(F&& step)
{
    // Only script exceptions are swallowed; any other C++ exception passes through. What the step
    // did before it failed stays done.
    try
    {
        step();
    }
    catch (const ScriptRuntime::ScriptException&)
    {
    }
}
} // namespace

void ZoltEventSystem::LogLocationDebugLine(const char* method, const std::string& parameter)
{
    if (ZOLTMgr::Instance()->DebugMode())
        LogMessageLine(std::string("ZoltEventSystem : RuvovLocationMgrDelegate::") + method + " " + parameter);
}

void ZoltEventSystem::LogLocationTiming(const char* eventName, Ref<System::String> key)
{
    // With the last restart at 100 s, an event at 103.4 s gives "3", and the next one at 112.6 s
    // measures 9.2 s from there and gives "8+".
    const std::string value = LocationTimingValue(DivivUvozev::Time::realtimeSinceStartup() - _resumeTime);
    // The interface is empty when no analytics object was handed over; the event is then left out.
    if (InterfaceRef<IZoltAnalytics> analytics{_analytics})
    {
        Ref<EventParameters> parameters = MakeRef<EventParameters>();
        // A location that was no text keys the value by the empty text.
        parameters->Set(key.Get() ? key : System::String::New(""), System::String::New(value));
        analytics->LogEvent(System::String::New(eventName), parameters, false);
    }
    // Stands outside the test, so the timing restarts without analytics too. Each value thus
    // counts from the previous location event or from the last long pause, whichever is later.
    _resumeTime = DivivUvozev::Time::realtimeSinceStartup();
}

void ZoltEventSystem::OnConfigurationReady() { onConfigurationReady.Invoke(); }
void ZoltEventSystem::OnZOLTReady() { onZoltReady.Invoke(); }

void ZoltEventSystem::onPlaySound(Ref<System::String> path)
{
    // The null tests stand first because the comparison reads both texts. A null path therefore
    // never matches and goes on to the loader.
    if (_appShelfAudioClipSourcePath.Get() && path.Get() && _appShelfAudioClipSourcePath->ToUTF8() == path->ToUTF8() &&
        _ac != nullptr)
    {
        onPlaySoundEvent.Invoke(_ac);
        return;
    }
    // Nothing marks a load as running: a second request for the same path before the first has
    // finished loads it again and raises its own event.
    StartCoroutine(LoadShelfSound(path));
}

// The path is taken by value, so the coroutine keeps its own reference while it is suspended; a
// reference parameter could outlive the caller's variable.
Ref<System::Collections::IEnumerator> ZoltEventSystem::LoadShelfSound(Ref<System::String> path)
{
    Ref<DivivUvozev::WWW> request = DivivUvozev::WWW::New(System::String::New("file://" + MessageText(path)).Get());
    // Execution goes on from here once the request is done; its error and data are read only after
    // that.
    co_yield request;
    Ref<System::String> error = request->error();
    if (error.Get() && error->Length() > 0)
        co_return;
    // Only a sound that loaded replaces the cached one: data that is no
    // sound gives a clip without length.
    Ref<DivivUvozev::AudioClip> clip = request->GetAudioClip(false);
    if (clip == nullptr || clip->length() <= 0)
        co_return;
    // Clip and path change together and just before the event, so the cache never pairs a path
    // with another sound. Of two overlapping loads the one that finishes last stays cached.
    _ac = clip;
    _appShelfAudioClipSourcePath = path;
    onPlaySoundEvent.Invoke(_ac);
}

void ZoltEventSystem::onStartAnimationEnded() { onStartAnimationEndedEvent.Invoke(); }
void ZoltEventSystem::onBannerShown() { onBannerShownEvent.Invoke(); }

void ZoltEventSystem::onBannerFailed()
{
    LogMessageLine("ZoltEventSystem: Banners failed !!");
    onBannerFailedEvent.Invoke();
}

void ZoltEventSystem::onBannerConfigurationUpdate() { onBannerConfigurationUpdateEvent.Invoke(); }
void ZoltEventSystem::onBannerWillDisplay() { onBannerWillDisplayEvent.Invoke(); }
void ZoltEventSystem::onBannerClose() { onBannerCloseEvent.Invoke(); }
void ZoltEventSystem::onBannerHidden() { onBannerHiddenEvent.Invoke(); }

void ZoltEventSystem::OnLocationLoaded(Ref<System::String> location)
{
    LogLocationDebugLine("OnLocationLoaded", MessageText(location));
    // The timing restarts before the event is raised, so time spent in listeners counts towards
    // the next interval.
    LogLocationTiming("Location loaded", location);
    onLocationLoadedEvent.Invoke(location);
}

void ZoltEventSystem::OnLocationFailed(Ref<System::String> json)
{
    LogLocationDebugLine("OnLocationFailed", MessageText(json));
    // An unreadable payload still leads to an analytics event and a raised event, with the default
    // texts. Listeners can also get a null text when a member was of another kind.
    const LocationFailedPayload payload = ReadLocationFailedPayload(json);
    LogLocationTiming("Location failed", payload.location);
    onLocationFailedEvent.Invoke(payload.location, payload.error);
}

void ZoltEventSystem::OnShown(Ref<System::String> location)
{
    LogLocationDebugLine("OnShown", MessageText(location));
    // The block is in place before the event, so listeners already find the input switched off.
    BlockTouches();
    onShownEvent.Invoke(location);
}

void ZoltEventSystem::OnClosed(Ref<System::String> location)
{
    LogLocationDebugLine("OnClosed", MessageText(location));
    // Input is restored before the event, so a listener can use the canvases at once. Without an
    // earlier block the lists are empty and nothing changes.
    UnblockTouches();
    onClosedEvent.Invoke(location);
}

void ZoltEventSystem::OnConfigurationLoaded()
{
    LogLocationDebugLine("OnConfigurationLoaded", "");
    onConfigurationLoadedEvent.Invoke();
}

void ZoltEventSystem::OnRewardedAdIsReady() { onRewardedAdIsReadyEvent.Invoke(); }
void ZoltEventSystem::OnRewardedAdIsNotReady() { onRewardedAdIsNotReadyEvent.Invoke(); }

void ZoltEventSystem::OnRewardedAdWillShow()
{
    // Clears what an unfinished earlier video may have left, such as a close without a decision,
    // which would otherwise pair with this video's result.
    rwClosed = rwGotResult = rewardedResult = false;
    rwDidShow = true;
    onRewardedAdWillShowEvent.Invoke();
}

void ZoltEventSystem::OnRewardedAdShouldReward()
{
    rwGotResult = true;
    rewardedResult = true;
    // Raises the result if the close came first; otherwise the decision waits in the flags.
    OnRewardedAdDidCloseWithResult();
}

void ZoltEventSystem::OnRewardedAdShouldNotReward()
{
    rwGotResult = true;
    rewardedResult = false;
    OnRewardedAdDidCloseWithResult();
}

void ZoltEventSystem::OnRewardedAdDidClose()
{
    rwClosed = true;
    OnRewardedAdDidCloseWithResult();
}

// Reached from the close and from both decisions, which may come in either order. Close first:
// rwClosed is set and this returns; the reward then sets the other flag and true is raised.
void ZoltEventSystem::OnRewardedAdDidCloseWithResult()
{
    if (!rwClosed || !rwGotResult)
        return;
    onRewardedAdDidClosedWithResultEvent.Invoke(rewardedResult);
    // Cleared after the event, so one close and one decision give one result and a later notice
    // starts a new pair.
    rwClosed = rwGotResult = rewardedResult = rwDidShow = false;
}

void ZoltEventSystem::OnYouTubeLoad()
{
    LogMessageLine("ZoltEventSystem::OnYouTubeLoad");
    onYouTubeLoad.Invoke();
}

void ZoltEventSystem::OnYouTubeClose()
{
    LogMessageLine("ZoltEventSystem::OnYouTubeClose");
    onYouTubeClose.Invoke();
}

void ZoltEventSystem::OnYouTubeError()
{
    LogMessageLine("ZoltEventSystem::OnYouTubeError");
    onYouTubeError.Invoke();
}

// The payload's texts can be null here, and the success flag is true when the member is absent.
void ZoltEventSystem::OnYouTubeImageDownload(Ref<System::String> json)
{
    const VideoImagePayload payload = ReadVideoImagePayload(json);
    LogMessageLine("ZoltEventSystem::OnYouTubeImageDownload " + MessageText(json));
    onYouTubeImageDownload.Invoke(payload.videoId, payload.srcPath, payload.success);
}

void ZoltEventSystem::BlockTouches()
{
    // One guard spans the whole block, so a failure leaves the remaining cameras and canvases as
    // they were. What was recorded until then can still be undone.
    Guarded([this] {
        for (const Ref<Camera>& camera : Camera::allCameras())
        {
            // Recorded before the mask is cleared, so a failure in between loses nothing. A second
            // block adds another entry for the camera, now with mask 0.
            _cameraEventMasks.push_back({camera->eventMask(), camera});
            camera->set_eventMask(0);
        }
        for (const Ref<Canvas>& canvas : DivivUvozev::Object::FindObjectsOfType<Canvas>())
        {
            Ref<CanvasGroup> group = canvas->GetComponent<CanvasGroup>();
            if (group == nullptr)
            {
                group = canvas->gameObject()->AddComponent<CanvasGroup>();
                // Kept apart from the groups that existed before, because unblocking destroys the
                // added ones. A group that was already not interactable goes in neither list and
                // so stays switched off after the unblock.
                _addedCanvasGroupsComponenets.push_back(group);
            }
            else if (group->interactable())
            {
                _existedCanvasGroupsComponenets.push_back(group);
            }
            group->set_interactable(false);
        }
    });
}

void ZoltEventSystem::UnblockTouches()
{
    // Each object has its own guard here, so one that fails or has gone does not keep the others
    // from being restored.
    for (const Ref<CanvasGroup>& group : _existedCanvasGroupsComponenets)
        Guarded([&] {
            if (group != nullptr)
                group->set_interactable(true);
        });
    _existedCanvasGroupsComponenets.clear();
    for (const Ref<CanvasGroup>& group : _addedCanvasGroupsComponenets)
        Guarded([&] {
            if (group == nullptr)
                return;
            // Switched on before the destruction, so the canvas responds even if the group lasts a
            // little longer.
            group->set_interactable(true);
            DivivUvozev::Object::Destroy(group);
        });
    _addedCanvasGroupsComponenets.clear();
    // Newest first: after two blocks each camera ends with the mask it had
    // before the first.
    for (auto it = _cameraEventMasks.rbegin(); it != _cameraEventMasks.rend(); ++it)
        Guarded([&] {
            if (it->camera != nullptr)
                it->camera->set_eventMask(it->mask);
        });
    // All three lists end empty, so a second unblock in a row changes nothing.
    _cameraEventMasks.clear();
}

void ZoltEventSystem::DescribeMessageMethods(ScriptRuntime::ClassBuilder<ZoltEventSystem>& b)
{
    using E = ZoltEventSystem;
    // The case of these texts is mixed, as in onBannerShown and OnShown, and has to be kept, since
    // messages address the methods by name.
    b.Method<&E::OnConfigurationReady>("OnConfigurationReady")
        .Method<&E::OnZOLTReady>("OnZOLTReady")
        .Method<&E::onPlaySound>("onPlaySound")
        .Method<&E::LoadShelfSound>("LoadShelfSound")
        .Method<&E::onStartAnimationEnded>("onStartAnimationEnded")
        .Method<&E::onBannerShown>("onBannerShown")
        .Method<&E::onBannerFailed>("onBannerFailed")
        .Method<&E::onBannerConfigurationUpdate>("onBannerConfigurationUpdate")
        .Method<&E::onBannerWillDisplay>("onBannerWillDisplay")
        .Method<&E::onBannerClose>("onBannerClose")
        .Method<&E::onBannerHidden>("onBannerHidden")
        .Method<&E::OnLocationLoaded>("OnLocationLoaded")
        .Method<&E::OnLocationFailed>("OnLocationFailed")
        .Method<&E::OnShown>("OnShown")
        .Method<&E::OnClosed>("OnClosed")
        .Method<&E::OnConfigurationLoaded>("OnConfigurationLoaded")
        .Method<&E::OnRewardedAdIsReady>("OnRewardedAdIsReady")
        .Method<&E::OnRewardedAdIsNotReady>("OnRewardedAdIsNotReady")
        .Method<&E::OnRewardedAdWillShow>("OnRewardedAdWillShow")
        .Method<&E::OnRewardedAdShouldReward>("OnRewardedAdShouldReward")
        .Method<&E::OnRewardedAdShouldNotReward>("OnRewardedAdShouldNotReward")
        .Method<&E::OnRewardedAdDidClose>("OnRewardedAdDidClose")
        .Method<&E::OnRewardedAdDidCloseWithResult>("OnRewardedAdDidCloseWithResult")
        .Method<&E::OnYouTubeLoad>("OnYouTubeLoad")
        .Method<&E::OnYouTubeClose>("OnYouTubeClose")
        .Method<&E::OnYouTubeError>("OnYouTubeError")
        .Method<&E::OnYouTubeImageDownload>("OnYouTubeImageDownload")
        .Method<&E::BlockTouches>("BlockTouches")
        .Method<&E::UnblockTouches>("UnblockTouches");
}
} // namespace Brenvik::Plugins::ZOLT
