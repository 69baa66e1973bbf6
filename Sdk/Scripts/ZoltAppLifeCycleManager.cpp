/*
 * Gates application life-cycle notices on the service manager's started flag before passing them
 * to the platform object. Construct picks that object, and the manager stays in _sm because
 * Started asks it again on each gated call. Calls with an answer or arguments test Started
 * themselves, while the plain notices share WhenStarted. GetImplementation and zoltStartedEvent go
 * to _impl without the gate, and Setup answers true without reaching it.
 */
#include "Sdk/Scripts/ZoltAppLifeCycleManager.h"

#include "Platform/ScriptRuntime/Registration.h"
#include "Sdk/Scripts/IphoneZoltAppLifeCycleManager.h"
#include "Sdk/Scripts/RuvovEditorZoltAppLifeCycleManager.h"
#include "Sdk/Scripts/ZoltFacadePlatform.h"

namespace Brenvik::Plugins::ZOLT
{
void ZoltAppLifeCycleManager::Construct()
{
    const ZoltFacadePlatform platform = ChooseZoltFacadePlatform("Platform not supported for ZoltAppLifeCycleManager.");
    // Fetched for both platforms although only the editor object receives it, so a null manager
    // raises on iPhone too, not just in the editor.
    Ref<System::Object> platformManager = InterfaceRef<IZoltServiceManager>(_sm)->GetImplementation().Object();
    if (platform == ZoltFacadePlatform::Editor)
        _impl = MakeRef<RuvovEditorZoltAppLifeCycleManager>(platformManager);
    else
        _impl = MakeRef<IphoneZoltAppLifeCycleManager>();
}

// The flag is read afresh and not cached, so a facade made before the native start begins
// forwarding as soon as the manager reports it. A notice that arrives earlier is dropped, not
// replayed later.
InterfaceRef<IZoltAppLifeCycleManager> ZoltAppLifeCycleManager::Started()
{
    if (!InterfaceRef<IZoltServiceManager>(_sm)->NativeZoltStarted())
        return nullptr;
    return InterfaceRef<IZoltAppLifeCycleManager>(_impl);
}

AppLifeCycleResumeState ZoltAppLifeCycleManager::OnResume()
{
    InterfaceRef<IZoltAppLifeCycleManager> impl = Started();
    // Before the start this answers ALCRS_NONE, which callers can't tell from an implementation
    // that itself answers ALCRS_NONE.
    return impl ? impl->OnResume() : AppLifeCycleResumeState::ALCRS_NONE;
}

bool ZoltAppLifeCycleManager::OnBackPressed()
{
    InterfaceRef<IZoltAppLifeCycleManager> impl = Started();
    // The short circuit gives false before the start, as if nothing had consumed the back press.
    return impl && impl->OnBackPressed();
}

void ZoltAppLifeCycleManager::SetConfigParams(int64_t sessionTime, int64_t restartTime)
{
    // Values given before the start are not remembered, so the caller has to set them again
    // afterwards.
    if (InterfaceRef<IZoltAppLifeCycleManager> impl = Started())
        impl->SetConfigParams(sessionTime, restartTime);
}

InterfaceRef<IZoltAppLifeCycleManager> ZoltAppLifeCycleManager::GetImplementation()
{
    return InterfaceRef<IZoltAppLifeCycleManager>(_impl);
}

// Skips the gate, so the implementation hears of the start whatever NativeZoltStarted answers at
// that moment.
void ZoltAppLifeCycleManager::zoltStartedEvent() { InterfaceRef<IZoltAppLifeCycleManager>(_impl)->zoltStartedEvent(); }

// Takes a pointer to an interface method and calls it on the implementation, where virtual
// dispatch picks the platform's override. For example, OnPaused before the start gets an empty
// reference and returns; after it, the implementation's own OnPaused runs.
void ZoltAppLifeCycleManager::WhenStarted(void (IZoltAppLifeCycleManager::*notice)())
{
    if (InterfaceRef<IZoltAppLifeCycleManager> impl = Started())
        (impl.Get()->*notice)();
}

void ZoltAppLifeCycleManager::OnPaused() { WhenStarted(&IZoltAppLifeCycleManager::OnPaused); }
void ZoltAppLifeCycleManager::AppIsReady() { WhenStarted(&IZoltAppLifeCycleManager::AppIsReady); }
void ZoltAppLifeCycleManager::OnStop() { WhenStarted(&IZoltAppLifeCycleManager::OnStop); }
void ZoltAppLifeCycleManager::OnStart() { WhenStarted(&IZoltAppLifeCycleManager::OnStart); }
void ZoltAppLifeCycleManager::OnDestroy() { WhenStarted(&IZoltAppLifeCycleManager::OnDestroy); }
void ZoltAppLifeCycleManager::DidFinishLaunchingWithOptions() { WhenStarted(&IZoltAppLifeCycleManager::DidFinishLaunchingWithOptions); }
void ZoltAppLifeCycleManager::ApplicationDidEnterBackground() { WhenStarted(&IZoltAppLifeCycleManager::ApplicationDidEnterBackground); }
void ZoltAppLifeCycleManager::ApplicationWillEnterForeground() { WhenStarted(&IZoltAppLifeCycleManager::ApplicationWillEnterForeground); }
void ZoltAppLifeCycleManager::ApplicationDidFinishLaunching() { WhenStarted(&IZoltAppLifeCycleManager::ApplicationDidFinishLaunching); }
void ZoltAppLifeCycleManager::WillFinishLaunchingWithOptions() { WhenStarted(&IZoltAppLifeCycleManager::WillFinishLaunchingWithOptions); }
void ZoltAppLifeCycleManager::ApplicationDidBecomeActive() { WhenStarted(&IZoltAppLifeCycleManager::ApplicationDidBecomeActive); }
void ZoltAppLifeCycleManager::ApplicationWillResignActive() { WhenStarted(&IZoltAppLifeCycleManager::ApplicationWillResignActive); }

void ZoltAppLifeCycleManager::DescribeScriptClass(ScriptRuntime::ClassBuilder<ZoltAppLifeCycleManager>& b)
{
    using M = ZoltAppLifeCycleManager;
    // Both fields are registered as private and not serialized, so the references come from
    // construction and not from saved data.
    const uint32_t kept = ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized;
    b.Name("Brenvik.Plugins.ZOLT", "ZoltAppLifeCycleManager")
        .Implements<IZoltAppLifeCycleManager>()
        .Implements<IZoltService>()
        .ConstructorOf<IZoltServiceManager>()
        .Constructor<&M::Construct>()
        .Field("_impl", &M::_impl, kept)
        .Field("_sm", &M::_sm, kept)
        .Method<&M::Setup>("Setup")
        .Method<&M::OnResume>("OnResume")
        .Method<&M::OnPaused>("OnPaused")
        .Method<&M::SetConfigParams>("SetConfigParams")
        .Method<&M::OnBackPressed>("OnBackPressed")
        .Method<&M::AppIsReady>("AppIsReady")
        .Method<&M::zoltStartedEvent>("zoltStartedEvent");
}
} // namespace Brenvik::Plugins::ZOLT
