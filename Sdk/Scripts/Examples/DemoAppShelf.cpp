/*
 * Drives the shelf button from mouse presses and from the SDK's events. Awake subscribes the
 * handlers, sets up the SDK and keeps the location service, which a press then uses to show a
 * location. The event system calls back into the handlers, which play or stop sound, track
 * visibility and write log lines. The audio source is static, so all instances act on the same
 * one.
 */
#include "Sdk/Scripts/Examples/DemoAppShelf.h"

#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/Components.h"
#include "Sdk/Scripts/Examples/ExampleLog.h"
#include "Sdk/Scripts/ZOLTMgr.h"
#include "Sdk/Scripts/ZoltEventSystem.h"

using namespace Brenvik::Plugins::ZOLT;
using namespace Brenvik::Plugins::ZOLT::Examples;

namespace
{
const char* const kShelfDelegate = "AppShelf : RuvovLocationMgrDelegate::";
} // namespace

void DemoAppShelf::Awake()
{
    // The static is reassigned by each instance that awakes, so the last one to awake supplies the
    // source that all handlers use. A source already on the object is preferred to adding a
    // second.
    _as = GetComponent<DivivUvozev::AudioSource>();
    if (_as == nullptr)
        _as = gameObject()->AddComponent<DivivUvozev::AudioSource>();
    Ref<System::Object> self(this);
    Ref<ZoltEventSystem> events = ZoltEventSystem::InstanceOrRaise();
    // The handlers are attached before Setup, so an event raised while Setup runs already finds
    // them. They stay attached even if Setup answers false.
    events->onPlaySoundEvent += ZoltClipNotice::New<&DemoAppShelf::appShelfOnPlaySound>(self);
    events->onStartAnimationEndedEvent += ZoltNotice::New<&DemoAppShelf::appShelfOnStartAnimationEnded>(self);
    events->onClosedEvent += ZoltTextNotice::New<&DemoAppShelf::OnClosed>(self);
    events->onConfigurationLoadedEvent += ZoltNotice::New<&DemoAppShelf::OnConfigurationLoaded>(self);
    events->onLocationFailedEvent += ZoltTwoTextNotice::New<&DemoAppShelf::OnLocationFailed>(self);
    events->onLocationLoadedEvent += ZoltTextNotice::New<&DemoAppShelf::OnLocationLoaded>(self);
    events->onShownEvent += ZoltTextNotice::New<&DemoAppShelf::OnShown>(self);
    Ref<ZOLTMgr> manager = ZOLTMgr::Instance();
    if (manager->Setup(nullptr, nullptr))
        _logMgr = manager->GetLocationManagerService();
}

void DemoAppShelf::OnMouseDown()
{
    ShrinkOnPress(*this);
    // Covers an Awake whose Setup answered false and left the service empty; the fetched service
    // is kept for later presses.
    if (!_logMgr)
        _logMgr = ZOLTMgr::Instance()->GetLocationManagerService();
    _logMgr->Show(System::String::New("moreApps"));
}

void DemoAppShelf::OnMouseUp() { GrowOnRelease(*this); }

void DemoAppShelf::Close() { ZOLTMgr::Instance()->GetAppShelf()->Close(); }

bool DemoAppShelf::IsLocationReady(Ref<System::String> location)
{
    // The kept service acts as a gate here: until Awake or a press has filled it, the answer is
    // false and an error line is logged. The readiness itself is asked of the app shelf, not of
    // this service.
    if (!_logMgr)
    {
        ExampleLogError("Null -- appShelf");
        return false;
    }
    ExampleLog("AppShelf::IsLocationReady:" + ExampleText(location));
    return ZOLTMgr::Instance()->GetAppShelf()->IsLocationReady(location);
}

void DemoAppShelf::appShelfOnPlaySound(Ref<DivivUvozev::AudioClip> clip)
{
    // The shared source holds one clip, so a new sound replaces the previous one.
    _as->set_clip(clip);
    _as->Play();
}

void DemoAppShelf::appShelfOnStartAnimationEnded()
{
    ExampleLog("appShelfOnStartAnimationEnded");
    // Stops whatever the shared source is playing, whichever instance received the sound event.
    _as->Stop();
}

void DemoAppShelf::OnLocationLoaded(Ref<System::String> location)
{
    ExampleLog(std::string(kShelfDelegate) + "OnLocationLoaded " + ExampleText(location));
}

void DemoAppShelf::OnLocationFailed(Ref<System::String> location, Ref<System::String> message)
{
    ExampleLog(std::string(kShelfDelegate) + "OnLocationFailed " + ExampleText(location) + ", msg:" + ExampleText(message));
}

void DemoAppShelf::OnShown(Ref<System::String> location)
{
    // Follows the latest shown or closed event without regard to the location it names.
    _logMgrVisible = true;
    ExampleLog(std::string(kShelfDelegate) + "OnShown " + ExampleText(location));
}

void DemoAppShelf::OnClosed(Ref<System::String> location)
{
    _logMgrVisible = false;
    ExampleLog(std::string(kShelfDelegate) + "OnClosed " + ExampleText(location));
}

void DemoAppShelf::OnConfigurationLoaded() { ExampleLog(std::string(kShelfDelegate) + "OnConfigurationLoaded "); }

void DemoAppShelf::DescribeScriptClass(ScriptRuntime::ClassBuilder<DemoAppShelf>& b)
{
    using D = DemoAppShelf;
    // The service reference is declared through NativeMembers, while the visibility flag is a
    // private field that is not serialized. The static audio source is not listed here; the
    // examples' image registration clears it on reset.
    b.Name("", "DemoAppShelf")
        .Base<DivivUvozev::MonoBehaviour>()
        .NativeMembers<&D::_logMgr>()
        .Field("_logMgrVisible", &D::_logMgrVisible, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Method<&D::Awake>("Awake")
        .Method<&D::OnMouseDown>("OnMouseDown")
        .Method<&D::OnMouseUp>("OnMouseUp")
        .Method<&D::Close>("Close")
        .Method<&D::IsLocationReady>("IsLocationReady")
        .Method<&D::appShelfOnPlaySound>("appShelfOnPlaySound")
        .Method<&D::appShelfOnStartAnimationEnded>("appShelfOnStartAnimationEnded")
        .Method<&D::OnLocationLoaded>("OnLocationLoaded")
        .Method<&D::OnLocationFailed>("OnLocationFailed")
        .Method<&D::OnShown>("OnShown")
        .Method<&D::OnClosed>("OnClosed")
        .Method<&D::OnConfigurationLoaded>("OnConfigurationLoaded");
}
